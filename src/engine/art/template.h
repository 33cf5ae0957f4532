// A parsed art template: text with {{expressions}}, #if, #for, #set, #part and {{> includes}}. Variables set inside
// an include stay there; parts it defines remain usable for the rest of the expansion.
#pragma once

#include <memory>

#include "engine/art/expression.h"

namespace engine::art {

class Template {
 public:
  struct Step;
  struct Expansion;

  // Where includes that are not #parts come from.
  class Includes {
   public:
    virtual ~Includes() = default;
    virtual const Template* FindPart(const std::string& name, const Template& from) = 0;
    // The contents of a whole sprite. Throws if there is none.
    virtual std::string Embed(const std::string& name, const Variables& variables) = 0;
  };

  Template(std::string_view source, std::string file);
  ~Template();

  std::string Expand(Variables variables, Includes* includes = nullptr) const;
  // Only as far as the end of the opening <svg> tag.
  std::string ExpandRootTag(Variables variables, Includes* includes) const;
  const std::string& file() const { return file_; }

 private:
  std::string file_;
  std::vector<Step> steps_;
};

}  // namespace engine::art
