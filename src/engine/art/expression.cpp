/*
 * Compiles an expression's text into nested closures, which can then run many times with different
 * variables. Parser descends from Conditional through Binary and Unary to Primary, and each level
 * wraps the closures of the one below. Unknown functions and wrong argument counts fail while
 * parsing, but a text that is no number or colour fails only when a closure runs. The closures
 * copy names and constants and point into the constant tables, so they do not need the source text
 * afterwards.
 */
#include "engine/art/expression.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine::art {

const Value::List* Value::AsList() const {
  const auto* list = std::get_if<std::shared_ptr<const List>>(&data);
  return list ? list->get() : nullptr;
}

// Only an empty text is false, so "0" is true although the number 0 is not.
bool Value::Truth() const {
  if (auto* number = std::get_if<double>(&data)) return *number != 0;
  if (auto* text = std::get_if<std::string>(&data)) return !text->empty();
  return AsList() && !AsList()->empty();
}

// Whatever is false counts as 0, so an empty text does not throw. The rest must be a number to its
// last character: "12px" throws, while the list [5] goes by its joined text and gives 5.
double Value::Number() const {
  if (auto* number = std::get_if<double>(&data)) return *number;
  if (!Truth()) return 0;
  const std::string text = Text();
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc{} || end != text.data() + text.size()) throw Error("'" + text + "' is not a number");
  return number;
}

std::string Value::Text() const {
  // Four decimals hide the noise of binary fractions: 0.1 + 0.2 gives "0.3". Adding 0.0 turns a
  // negative zero into a plain one, so -0.00001 gives "0", not "-0".
  if (auto* number = std::get_if<double>(&data)) return fmt::format("{:.10g}", std::round(*number * 1e4) / 1e4 + 0.0);
  if (auto* text = std::get_if<std::string>(&data)) return *text;
  std::string joined;
  if (auto* list = AsList()) {
    for (const Value& item : *list) joined += (joined.empty() ? "" : " ") + item.Text();
  }
  return joined;
}

namespace {

using Arguments = const Value::List&;
using Operand = const Value&;

// Gives red, green and blue from 0 to 255. The factor 17 doubles a short colour's digit: the a in
// "#1af" is 10, and 10 * 17 = 170 = 0xaa.
std::array<double, 3> Channels(const std::string& colour) {
  uint32_t rgb = 0;
  const char* end = colour.data() + colour.size();
  const bool brief = colour.size() == 4;
  if ((!brief && colour.size() != 7) || colour[0] != '#' || std::from_chars(colour.data() + 1, end, rgb, 16).ptr != end)
    throw Error("'" + colour + "' is not a hex colour");
  if (brief) return {(rgb >> 8) * 17.0, (rgb >> 4 & 15) * 17.0, (rgb & 15) * 17.0};
  return {double(rgb >> 16), double(rgb >> 8 & 255), double(rgb & 255)};
}

// If either side is a text, both must be hex colours. A t outside 0 to 1 goes past the ends, hence
// the clamp to two digits. "#000" and "#fff" mixed by 0.5 give 127.5, rounded to 128, in each
// channel: "#808080".
Value Mix(Operand a, Operand b, double t) {
  if (!a.IsText() && !b.IsText()) return std::lerp(a.Number(), b.Number(), t);
  const auto from = Channels(a.Text()), to = Channels(b.Text());
  std::string mixed = "#";
  for (int i = 0; i < 3; ++i)
    mixed += fmt::format("{:02x}", std::clamp(std::lround(std::lerp(from[i], to[i], t)), 0L, 255L));
  return mixed;
}

// Repeatable: equal seed texts give equal results. The top 53 bits of the hash fit a double
// exactly, so the result is at least 0 and below 1.
double Noise(Operand seed) {
  uint64_t hash = 0x9e3779b97f4a7c15;
  for (unsigned char c : seed.Text()) {
    hash = (hash ^ c) * 0xbf58476d1ce4e5b9;
    hash = (hash ^ hash >> 29) * 0x94d049bb133111eb;
  }
  return double(hash >> 11) / double(1ULL << 53);
}

constexpr double Degree = std::numbers::pi / 180;

struct Function {
  std::string_view name;
  size_t arity;
  Value (*call)(Arguments);
};

// The lambdas index their arguments without a check, because Named has compared the count with the
// arity. For instance, pad(7, 3) gives "007"; len counts a text's bytes, not its characters.
constexpr Function Functions[] = {
    {"sin", 1, [](Arguments a) -> Value { return std::sin(a[0].Number() * Degree); }},
    {"cos", 1, [](Arguments a) -> Value { return std::cos(a[0].Number() * Degree); }},
    {"min", 2, [](Arguments a) -> Value { return std::min(a[0].Number(), a[1].Number()); }},
    {"max", 2, [](Arguments a) -> Value { return std::max(a[0].Number(), a[1].Number()); }},
    {"abs", 1, [](Arguments a) -> Value { return std::abs(a[0].Number()); }},
    {"floor", 1, [](Arguments a) -> Value { return std::floor(a[0].Number()); }},
    {"pad", 2, [](Arguments a) -> Value { return fmt::format("{:0>{}}", a[0].Text(), int(a[1].Number())); }},
    {"lighten", 2, [](Arguments a) { return Mix(a[0], std::string("#fff"), a[1].Number()); }},
    {"darken", 2, [](Arguments a) { return Mix(a[0], std::string("#000"), a[1].Number()); }},
    {"mix", 3, [](Arguments a) { return Mix(a[0], a[1], a[2].Number()); }},
    {"rand", 1, [](Arguments a) -> Value { return Noise(a[0]); }},
    {"len", 1, [](Arguments a) -> Value { return double(a[0].AsList() ? a[0].AsList()->size() : a[0].Text().size()); }},
};

bool Equal(Operand a, Operand b) { return a.IsText() || b.IsText() ? a.Text() == b.Text() : a.Number() == b.Number(); }

// One text is enough to concatenate. Since + groups from the left, 1 + 2 + "px" gives "3px".
Value Add(Operand a, Operand b) {
  if (a.IsText() || b.IsText()) return a.Text() + b.Text();
  return a.Number() + b.Number();
}

struct Operator {
  std::string_view symbol;
  int precedence;
  Value (*apply)(Operand, Operand);  // Null for the two that may skip their right side.
};

// Longer symbols come before their prefixes.
constexpr Operator Operators[] = {
    {"||", 1, nullptr},
    {"&&", 2, nullptr},
    {"==", 3, [](Operand a, Operand b) -> Value { return Equal(a, b); }},
    {"!=", 3, [](Operand a, Operand b) -> Value { return !Equal(a, b); }},
    {"<=", 4, [](Operand a, Operand b) -> Value { return a.Number() <= b.Number(); }},
    {">=", 4, [](Operand a, Operand b) -> Value { return a.Number() >= b.Number(); }},
    {"<", 4, [](Operand a, Operand b) -> Value { return a.Number() < b.Number(); }},
    {">", 4, [](Operand a, Operand b) -> Value { return a.Number() > b.Number(); }},
    {"+", 5, Add},
    {"-", 5, [](Operand a, Operand b) -> Value { return a.Number() - b.Number(); }},
    {"*", 6, [](Operand a, Operand b) -> Value { return a.Number() * b.Number(); }},
    {"/", 6, [](Operand a, Operand b) -> Value { return a.Number() / b.Number(); }},
    {"%", 6, [](Operand a, Operand b) -> Value { return std::fmod(a.Number(), b.Number()); }},
};

Expression Constant(Value value) {
  return [value = std::move(value)](const Variables&) { return value; };
}

Value::List Evaluate(const std::vector<Expression>& items, const Variables& variables) {
  Value::List values;
  for (const Expression& item : items) values.push_back(item(variables));
  return values;
}

class Parser {
 public:
  explicit Parser(std::string_view source) : source_(source), rest_(source) {}

  Expression Whole() {
    Expression whole = Conditional();
    if (Peek()) Fail("unexpected text");
    return whole;
  }

 private:
  [[noreturn]] void Fail(std::string_view what) const { throw Error(fmt::format("{} in `{}`", what, source_)); }

  // Skips spaces and gives the next character without taking it, or 0 at the end. Code that reads
  // rest_ directly relies on this skip.
  unsigned char Peek() {
    while (!rest_.empty() && std::isspace(static_cast<unsigned char>(rest_[0]))) rest_.remove_prefix(1);
    return rest_.empty() ? 0 : rest_[0];
  }

  bool Take(std::string_view symbol) {
    if (!Peek() || !rest_.starts_with(symbol)) return false;
    rest_.remove_prefix(symbol.size());
    return true;
  }

  void Expect(std::string_view symbol) {
    if (!Take(symbol)) Fail(fmt::format("expected {}", symbol));
  }

  Expression Conditional() {
    Expression test = Binary(1);
    if (!Take("?")) return test;
    Expression yes = Conditional();
    Expect(":");
    // The last branch is parsed here, after the colon, and may be a conditional itself, so chains
    // group to the right. Only the chosen branch is evaluated.
    return [test, yes, no = Conditional()](const Variables& v) { return test(v).Truth() ? yes(v) : no(v); };
  }

  // Takes operators of at least this precedence, and lets the right side take only tighter ones.
  // In 1 - 2 - 3 the right side starts from 6 and stops before the second minus, which gives (1 -
  // 2) - 3 = -4.
  Expression Binary(int lowest) {
    Expression left = Unary();
    while (true) {
      Peek();
      auto* op = std::ranges::find_if(Operators, [&](const Operator& o) { return rest_.starts_with(o.symbol); });
      if (op == std::end(Operators) || op->precedence < lowest) return left;
      Take(op->symbol);
      left = [op, left, right = Binary(op->precedence + 1)](const Variables& v) {
        Value first = left(v);
        if (op->apply) return op->apply(first, right(v));
        // Gives one of the operands, not 1 or 0: || stops at a true left side, && at a false one.
        // With x unset, x || 5 gives 5.
        return first.Truth() == (op->symbol == "||") ? first : right(v);
      };
    }
  }

  Expression Unary() {
    if (Take("!")) return [inner = Unary()](const Variables& v) -> Value { return !inner(v).Truth(); };
    if (Take("-")) return [inner = Unary()](const Variables& v) -> Value { return -inner(v).Number(); };
    Expression value = Primary();
    while (Take("[")) {
      value = [value, index = Conditional()](const Variables& v) {
        const Value list = value(v);
        const double i = index(v).Number();
        // A fraction is cut off, so 1.9 reads item 1. An index out of range, or a value that is no
        // list, gives an unset value instead of an error.
        return list.AsList() && i >= 0 && i < double(list.AsList()->size()) ? (*list.AsList())[size_t(i)] : Value{};
      };
      Expect("]");
    }
    return value;
  }

  std::vector<Expression> Items(std::string_view closer) {
    std::vector<Expression> items;
    if (Take(closer)) return items;
    do items.push_back(Conditional());
    while (Take(","));
    Expect(closer);
    return items;
  }

  Expression Primary() {
    if (Take("(")) {
      Expression inner = Conditional();
      Expect(")");
      return inner;
    }
    if (Take("[")) return [items = Items("]")](const Variables& v) -> Value { return Evaluate(items, v); };
    const unsigned char first = Peek();
    if (first == '\'' || first == '"') {
      // The text ends at the next quote of the same kind; there are no escapes.
      const size_t end = rest_.find(char(first), 1);
      if (end == rest_.npos) Fail("unclosed text");
      std::string text(rest_.substr(1, end - 1));
      rest_.remove_prefix(end + 1);
      return Constant(std::move(text));
    }
    if (std::isdigit(first) || first == '.') {
      double number = 0;
      const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), number);
      if (error != std::errc{}) Fail("bad number");
      rest_.remove_prefix(end - rest_.data());
      return Constant(number);
    }
    return Named();
  }

  Expression Named() {
    std::string name(rest_.begin(),
                     std::ranges::find_if(rest_, [](unsigned char c) { return !std::isalnum(c) && c != '_'; }));
    if (name.empty()) Fail("expected a value");
    rest_.remove_prefix(name.size());
    if (name == "true" || name == "false") return Constant(name == "true");
    if (!Take("(")) {
      return [name](const Variables& v) {
        const auto found = v.find(name);
        return found == v.end() ? Value{} : found->second;
      };
    }
    auto* function = std::ranges::find(Functions, name, &Function::name);
    if (function == std::end(Functions)) Fail("unknown function " + name);
    auto arguments = Items(")");
    if (arguments.size() != function->arity) Fail(fmt::format("{} takes {} arguments", name, function->arity));
    return [function, arguments](const Variables& v) { return function->call(Evaluate(arguments, v)); };
  }

  std::string_view source_, rest_;
};

}  // namespace

Expression ParseExpression(std::string_view source) { return Parser(source).Whole(); }

}  // namespace engine::art
