// How counts and waits are written on screen.
#pragma once

#include <cstdint>
#include <string>

#include <fmt/format.h>

// "x3"
inline std::string Times(int count) { return fmt::format("x{}", count); }

// "26:05:09": the hours do not wrap.
inline std::string ClockText(std::int64_t seconds) {
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}
