// Records (see record.h) from and to JSON. A field is a bool, a number, an enumeration, a std::string, another record,
// or a std::vector or std::optional of those.
//
// Reading goes by exact key and never throws: unknown keys are ignored, and a key that is missing, null or of the wrong
// kind leaves the field as it was. Use std::optional where absent must differ from empty, and Strict where a mistyped
// value must not pass for an absent one. Writing leaves absent fields out.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/io/record.h"

namespace engine {

// A place in a parsed document. Asking for what is not there gives a view that reads as nothing.
class JsonView {
 public:
  // Absent when the text is not JSON.
  static std::optional<JsonView> Parse(std::string_view text);

  bool IsObject() const;
  bool IsArray() const;
  size_t size() const;
  JsonView operator[](std::string_view key) const;
  JsonView operator[](size_t index) const;

  // Absent, or a JSON null.
  bool IsNull() const;

  // False, with `out` untouched, when the value here is of another kind, or is a record with a mistyped Strict field.
  template <class T>
  bool Read(T& out) const {
    if constexpr (Record<T>) {
      if (!IsObject()) return false;
      T record = out;
      bool whole = true;
      record.VisitFields([this, &whole](std::string_view key, auto& field) {
        const JsonView value = (*this)[key];
        if (!value.Read(field) && detail::IsStrict<std::remove_cvref_t<decltype(field)>> && !value.IsNull()) {
          whole = false;
        }
      });
      if (!whole) return false;
      out = std::move(record);
    } else if constexpr (detail::IsStrict<T>) {
      return Read(out.value);
    } else if constexpr (detail::IsVector<T>) {
      if (!IsArray()) return false;
      out.clear();
      for (size_t i = 0; i < size(); ++i) out.push_back((*this)[i].As<typename T::value_type>());
    } else if constexpr (detail::IsOptional<T>) {
      typename T::value_type value{};
      if (!Read(value)) return false;
      out = std::move(value);
    } else if constexpr (std::is_enum_v<T>) {
      std::underlying_type_t<T> number{};
      if (!Read(number)) return false;
      out = static_cast<T>(number);
    } else {
      return ReadValue(out);
    }
    return true;
  }

  template <class T>
  T As(T fallback = {}) const {
    Read(fallback);
    return fallback;
  }

 private:
  explicit JsonView(std::shared_ptr<const nlohmann::json> node) : node_(std::move(node)) {}

  bool ReadValue(bool& out) const;
  bool ReadValue(int& out) const;
  bool ReadValue(int64_t& out) const;
  bool ReadValue(float& out) const;
  bool ReadValue(double& out) const;
  bool ReadValue(std::string& out) const;

  std::shared_ptr<const nlohmann::json> node_;  // Shares ownership of the whole document.
};

// A JSON value to be written: made from anything a field can be, or put together by hand where a record would be used
// only once: Json::Object({{"status", 1}, {"list", rows}}).
class Json {
 public:
  struct Member;

  Json();  // null
  Json(const Json& other);
  Json(Json&& other) noexcept;
  Json& operator=(Json other);
  ~Json();

  template <class T>
  Json(const T& value) : Json() {
    if constexpr (Record<T>) {
      *this = Object();
      value.VisitFields([this](std::string_view key, const auto& field) { Set(key, field); });
    } else if constexpr (detail::IsVector<T>) {
      *this = Array();
      for (const auto& element : value) Append(element);
    } else if constexpr (detail::IsOptional<T>) {
      if (value) *this = Json(*value);
    } else if constexpr (detail::IsStrict<T>) {
      *this = Json(value.value);
    } else if constexpr (std::is_same_v<T, bool> || std::is_floating_point_v<T>) {
      Assign(value);
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
      Assign(static_cast<int64_t>(value));
    } else {
      Assign(std::string_view(value));
    }
  }

  static Json Object();
  static Json Object(std::initializer_list<Member> members);
  static Json Array();

  // Members keep their order. A null value leaves the key out.
  Json& Set(std::string_view key, Json value);
  Json& Append(Json value);

  // On one line, with no line break at the end.
  std::string Text() const;

 private:
  void Assign(bool value);
  void Assign(int64_t value);
  void Assign(float value);
  void Assign(double value);
  void Assign(std::string_view value);

  std::unique_ptr<nlohmann::ordered_json> node_;
};

struct Json::Member {
  std::string_view key;
  Json value;
};

// Absent when the text is not JSON, or not of T's kind (an object for a record, an array for a vector).
template <class T>
std::optional<T> FromJson(std::string_view text) {
  std::optional<T> value;
  if (auto document = JsonView::Parse(text)) document->Read(value);
  return value;
}

template <class T>
std::string ToJson(const T& value) {
  return Json(value).Text();
}

}  // namespace engine
