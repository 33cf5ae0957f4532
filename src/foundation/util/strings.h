// Helpers for texts and for the names of enumerations. Lengths and positions count characters.
#pragma once

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/record.h"
#include "engine/text/number.h"

namespace Halvenor::Basic::String {

inline std::string TextOf(std::string_view text) { return std::string(text); }
inline std::string TextOf(const char* text) { return text ? text : ""; }
template <class Number>
requires std::is_arithmetic_v<Number> std::string TextOf(Number number) {
  if constexpr (std::is_same_v<Number, bool>) {
    return number ? "True" : "False";
  } else {
    return engine::FormatNumber(number);
  }
}
template <class T>
std::string TextOf(const std::optional<T>& value) {
  return value ? TextOf(*value) : "";
}

template <class... Values>
std::string Append(const Values&... values) {
  return (std::string() + ... + TextOf(values));
}

// Equal but for the case of Latin letters.
bool CompareLikeSize(std::string_view a, std::string_view b);
bool HasString(std::string_view target, std::string_view word);
std::string SubstringLeft(std::string_view text, std::size_t length);
// `start` counts from 1.
std::string SubstringMiddle(std::string_view text, std::size_t start, std::size_t length = std::string_view::npos);
std::string SubstringRight(std::string_view text, std::size_t length);

}  // namespace Halvenor::Basic::String

namespace Halv::StringCustom {

using Halvenor::Basic::String::Append;
using Halvenor::Basic::String::CompareLikeSize;
using Halvenor::Basic::String::HasString;
using Halvenor::Basic::String::SubstringLeft;
using Halvenor::Basic::String::SubstringMiddle;
using Halvenor::Basic::String::SubstringRight;

// Empty unless there is both a top and a list.
std::string Append(std::string_view top, const std::vector<std::string>& texts);
// Replaces "#0", then "#1" and so on; an empty text leaves its mark.
std::string OrderReplace(std::string before, const std::vector<std::string>& after);

// An XML element, read into a record by the names of its fields. A list is an element that holds one for each item.
struct XmlElement {
  // Throws on a document that is not XML.
  static XmlElement Parse(std::string_view document);

  template <class T>
  void Read(T& out) const {
    if constexpr (engine::Record<T>) {
      out.VisitFields([this](std::string_view key, auto& field) {
        if (const auto found = std::ranges::find(children, key, &XmlElement::name); found != children.end()) {
          found->Read(field);
        }
      });
    } else if constexpr (engine::detail::IsVector<T>) {
      out.clear();
      for (const XmlElement& child : children) child.Read(out.emplace_back());
    } else if constexpr (std::is_same_v<T, std::string>) {
      out = text;
    } else if constexpr (std::is_same_v<T, bool>) {
      out = text == "true" || text == "1";
    } else if constexpr (std::is_same_v<T, int>) {
      out = engine::ParseInt(text).value();
    } else {
      out = engine::ParseFloat(text).value();
    }
  }

  std::string name, text;
  std::vector<XmlElement> children;
};

template <engine::Record T>
T ToXmlObject(std::string_view text) {
  T object;
  XmlElement::Parse(text).Read(object);
  return object;
}

}  // namespace Halv::StringCustom

namespace Halv {

struct EnumLabelAttribute {
  std::string Label;
};

// An enumeration describes itself by a function beside it: `std::vector<Halv::EnumMember<Fruit>> EnumMembers(Fruit)`.
template <class T>
struct EnumMember {
  T value;
  std::string_view name;
  std::optional<EnumLabelAttribute> label;
};

namespace Ext {

template <class T, class Predicate, class Exception>
T ThrowIf(T value, Predicate predicate, const Exception& exception) {
  if (predicate(value)) throw exception;
  return value;
}

template <class T>
std::string ToLabel(T value) {
  const auto members = EnumMembers(value);
  const auto member = std::ranges::find(members, value, &EnumMember<T>::value);
  return ThrowIf(member == members.end() ? std::nullopt : member->label, std::logical_not(),
                 std::invalid_argument("属性が設定されていません。"))
      ->Label;
}

}  // namespace Ext
}  // namespace Halv

namespace Halvenor::Basic::Enum {

template <class T, class Value>
T Parse(const Value& value, T defaultValue = EnumMembers(T{}).front().value) {
  const auto members = EnumMembers(T{});
  const auto member = std::ranges::find(members, String::TextOf(value), &Halv::EnumMember<T>::name);
  return member == members.end() ? defaultValue : member->value;
}

}  // namespace Halvenor::Basic::Enum
