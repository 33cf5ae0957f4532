// A text that is made again only when what it is made from changes: for texts that a component shows every frame.
#pragma once

#include <optional>
#include <string>
#include <tuple>

namespace shop {

template <class... From>
class KeptText {
 public:
  template <class Make>
  const std::string& Get(const From&... from, const Make& make) {
    if (!from_ || *from_ != std::tie(from...)) {
      text_ = make();
      from_.emplace(from...);
    }
    return text_;
  }

 private:
  std::optional<std::tuple<From...>> from_;
  std::string text_;
};

}  // namespace shop
