// Frame time, real time and the wall clock. Real time is the sum of the steps plus the time spent paused, and the wall
// clock can be tied to it, so that a scripted run repeats exactly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Local wall time in units of 100 ns since the start of year 1.
using Ticks = std::int64_t;
inline constexpr Ticks TicksPerSecond = 10'000'000;
inline constexpr Ticks TicksPerDay = 86'400 * TicksPerSecond;
inline constexpr Ticks UnixEpoch = 719'162 * TicksPerDay;

struct DateTime {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;

  static DateTime FromTicks(Ticks ticks);
  // Reads "yyyy-MM-dd", optionally followed by " HH:mm" or " HH:mm:ss"; "/" and "T" serve as separators too.
  static std::optional<DateTime> Parse(std::string_view text);

  Ticks ToTicks() const;
  int Weekday() const;  // 0 is Sunday
  // Replaces yyyy, MM, dd, HH, mm and ss.
  std::string Format(std::string_view pattern = "yyyy-MM-dd HH:mm:ss") const;
};

namespace clock {

inline constexpr float FrameSeconds = 1.0f / 60;
inline constexpr float FixedSeconds = 0.02f;

float Delta();  // this frame's seconds, times the time scale
float UnscaledDelta();
float SmoothDelta();
float TimeScale();
void SetTimeScale(float scale);
double GameTime();  // the sum of Delta()
double RealTime();  // seconds since the start
std::int64_t FrameCount();

Ticks Now();  // may be called from any thread
inline DateTime Today() { return DateTime::FromTicks(Now()); }

// For whoever runs the loop.
void Advance(float seconds);
void Skip(double seconds);  // time passed without frames, as during a pause
void UseVirtualWallClock(Ticks now);

}  // namespace clock
}  // namespace engine
