// A record is a plain struct that lists its fields once, and can then be read from JSON, written as JSON and filled
// from a database row:
//
//   struct Gift {
//     int item_id = 0;
//     std::optional<std::string> title;
//     RECORD_FIELDS(item_id, title)
//   };
//
// A field's name is its key or column. One trailing underscore is dropped, so `default_` stands for "default".
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#define RECORD_FIELDS(...)                                           \
  template <class Visitor>                                           \
  void VisitFields(Visitor&& visitor) {                              \
    ::engine::detail::VisitEach(visitor, #__VA_ARGS__, __VA_ARGS__); \
  }                                                                  \
  template <class Visitor>                                           \
  void VisitFields(Visitor&& visitor) const {                        \
    ::engine::detail::VisitEach(visitor, #__VA_ARGS__, __VA_ARGS__); \
  }

// For a record that derives from another: the base's fields come first.
#define RECORD_FIELDS_AFTER(Base, ...)                               \
  template <class Visitor>                                           \
  void VisitFields(Visitor&& visitor) {                              \
    Base::VisitFields(visitor);                                      \
    ::engine::detail::VisitEach(visitor, #__VA_ARGS__, __VA_ARGS__); \
  }                                                                  \
  template <class Visitor>                                           \
  void VisitFields(Visitor&& visitor) const {                        \
    Base::VisitFields(visitor);                                      \
    ::engine::detail::VisitEach(visitor, #__VA_ARGS__, __VA_ARGS__); \
  }

namespace engine {

// A field whose value, when present, must be of its kind: a mistyped one makes the whole record unreadable, where
// another field would keep its default. For a word that a reader must never guess at. Absent or null is still absent.
template <class T>
struct Strict {
  T value{};
};

namespace detail {

// Takes the first name off a list such as "id, name".
std::string_view TakeFieldName(std::string_view& names);

template <class Visitor, class... Fields>
void VisitEach(Visitor& visitor, std::string_view names, Fields&... fields) {
  (visitor(TakeFieldName(names), fields), ...);
}

struct IgnoreField {
  template <class T>
  void operator()(std::string_view, const T&) const {}
};

template <class T>
inline constexpr bool IsOptional = false;
template <class T>
inline constexpr bool IsOptional<std::optional<T>> = true;

template <class T>
inline constexpr bool IsStrict = false;
template <class T>
inline constexpr bool IsStrict<Strict<T>> = true;

template <class T>
inline constexpr bool IsVector = false;
template <class T>
inline constexpr bool IsVector<std::vector<T>> = true;

}  // namespace detail

template <class T>
concept Record = requires(T& record) {
  record.VisitFields(detail::IgnoreField{});
};

}  // namespace engine
