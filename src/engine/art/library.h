// Every sprite under an art folder, by name: SVG, PNG and JPEG files, and the members of the families that the TOML
// tables describe. Opening it only lists the names; a source is read and expanded when its sprite is first wanted.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/art/svg.h"
#include "engine/art/template.h"

namespace engine::art {

class Library : private Template::Includes {
 public:
  struct Source {
    std::filesystem::path file;
    std::string folder;                                  // Relative to the root.
    std::vector<std::shared_ptr<const Variables>> rows;  // Later rows override earlier ones.
  };

  // A file that cannot be indexed is skipped and listed in errors().
  explicit Library(std::filesystem::path root);

  const std::map<std::string, Source, std::less<>>& sources() const { return sources_; }
  const std::vector<std::string>& errors() const { return errors_; }

  // These throw Error for an unknown name or a faulty source. Several threads may call them at once.
  Metrics Measure(const std::string& name);
  Bands Prepare(const std::string& name, int width, int height);
  Image Rasterise(const std::string& name, int width, int height) { return Prepare(name, width, height)(0, height); }

 private:
  void Index(const std::filesystem::path& file);
  void IndexFamilies(const std::filesystem::path& file, const std::string& folder);
  void Add(const std::string& name, Source source);
  const Source& Find(const std::string& name) const;
  const Template& Load(const std::filesystem::path& file);
  std::optional<std::filesystem::path> Locate(const std::string& fileName, const std::filesystem::path& folder) const;
  std::string Expand(const Source& source, Variables variables = {});

  const Template* FindPart(const std::string& name, const Template& from) override;
  std::string Embed(const std::string& name, const Variables& variables) override;

  std::filesystem::path root_;
  std::map<std::string, Source, std::less<>> sources_;
  std::unordered_map<std::string, std::unique_ptr<Template>> templates_;  // By path; null until first read.
  std::vector<std::string> errors_;
  std::mutex loading_;
};

}  // namespace engine::art
