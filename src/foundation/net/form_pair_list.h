// The parameters of a server call: name, value, name, value...
//
//   FormPairList{Post::DeviceID, Global::deviceId, Post::ItemId, 3}
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// A name or a value. Whole numbers and enumerations go as decimal text.
struct FormText {
  FormText(std::string text) : text(std::move(text)) {}
  FormText(std::string_view text) : text(text) {}
  FormText(const char* text) : text(text) {}
  FormText(std::nullopt_t) {}
  FormText(std::optional<std::string> text) : text(std::move(text)) {}
  template <class Number, class = std::enable_if_t<std::is_integral_v<Number> || std::is_enum_v<Number>>>
  FormText(Number number) : text(std::to_string(static_cast<long long>(number))) {}

  std::optional<std::string> text;
};

using FormPairList = std::vector<FormText>;

inline void AddPair(FormPairList& list, FormText name, FormText value) {
  list.push_back(std::move(name));
  list.push_back(std::move(value));
}
