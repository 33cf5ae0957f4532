/*
 * Wraps the standard character conversions, which ignore the locale, and tightens parsing so that
 * a text is either a finite number as a whole or nothing.
 */
#include "engine/text/number.h"

#include <charconv>
#include <cmath>

#include "engine/text/strings.h"

namespace engine {
namespace {

template <class T>
std::optional<T> Parse(std::string_view text) {
  text = Trim(text);
  // from_chars takes no leading plus. One is dropped, but "+-5" keeps its own and so fails, as
  // does "++5".
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  T value{};
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  // A stop before the end rejects "12px"; the last test is needed because from_chars accepts "inf"
  // and "nan".
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

template <class T>
std::string Format(T value) {
  char digits[400];  // The smallest double has 324 decimals.
  return {digits, std::to_chars(digits, std::end(digits), value, std::chars_format::fixed).ptr};
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) { return Parse<int>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return Parse<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return Parse<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return Parse<double>(text); }

std::string FormatNumber(float value) { return Format(value); }
std::string FormatNumber(double value) { return Format(value); }

}  // namespace engine
