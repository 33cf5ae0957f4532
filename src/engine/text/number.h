// Numbers from and to text, the same in every locale.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole text must be the number, but for white space around it and a leading "+". Absent when it is not, when the
// number does not fit, and for infinities and NaN.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// The shortest plain decimal text that parses back to the same value: "5", "0.1", never an exponent.
std::string FormatNumber(float value);
std::string FormatNumber(double value);
template <std::integral T>
std::string FormatNumber(T value) {
  return std::to_string(value);
}

}  // namespace engine
