// The bounds of whatever the player has so many of. Amounts come from the server too, and may be anything.
#pragma once

#include <algorithm>
#include <cstdint>

// Far enough below the largest integer that the game's own small additions need no check.
inline constexpr int LargestCount = 999'999'999;

inline bool IsCount(int value) { return value >= 0 && value <= LargestCount; }

// Gives the new count.
inline int AddTo(int& count, std::int64_t amount) {
  return count = static_cast<int>(std::clamp<std::int64_t>(count + amount, 0, LargestCount));
}
