// The values and expressions of the art templates: numbers, texts and lists, with C-like operators and a few
// functions for angles and colours. An unset variable is empty: false, zero and "" at once.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine::art {

// A fault in an art source. The message names the place.
struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Value {
  using List = std::vector<Value>;

  Value() = default;
  Value(double number) : data(number) {}
  Value(std::string text) : data(std::move(text)) {}
  Value(List list) : data(std::make_shared<const List>(std::move(list))) {}

  bool IsText() const { return std::holds_alternative<std::string>(data); }
  const List* AsList() const;
  bool Truth() const;
  double Number() const;
  std::string Text() const;

  // A list is shared, since each include copies every variable.
  std::variant<std::monostate, double, std::string, std::shared_ptr<const List>> data;
};

using Variables = std::unordered_map<std::string, Value>;
using Expression = std::function<Value(const Variables&)>;

Expression ParseExpression(std::string_view source);

}  // namespace engine::art
