/*
 * Keeps the time of the frame loop and converts between ticks and calendar dates. Advance sets the
 * deltas and adds to game time, then passes the unscaled seconds to Skip, which moves real time
 * and, if one is set, the virtual wall clock. The frame values are plain variables without a lock;
 * only the virtual time is atomic, as Now may be called from any thread.
 */
#include "engine/core/clock.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

namespace engine {

namespace chrono = std::chrono;

DateTime DateTime::FromTicks(Ticks ticks) {
  // Negative ticks would give negative remainders below, so they count as the first midnight of
  // year 1.
  ticks = std::max<Ticks>(ticks, 0);
  const chrono::year_month_day date{chrono::sys_days{chrono::days{ticks / TicksPerDay - UnixEpoch / TicksPerDay}}};
  const int seconds = static_cast<int>(ticks % TicksPerDay / TicksPerSecond);
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          seconds / 3600,
          seconds / 60 % 60,
          seconds % 60};
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  DateTime t;
  int* const fields[] = {&t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second};
  // What may stand before each field; nothing precedes the year.
  constexpr std::string_view separators[] = {"", "-/", "-/", " T", ":", ":"};
  int count = 0;
  for (; count < 6 && !text.empty(); ++count) {
    if (count > 0) {
      if (separators[count].find(text.front()) == std::string_view::npos) return std::nullopt;
      text.remove_prefix(1);
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *fields[count]);
    if (error != std::errc{} || *fields[count] < 0) return std::nullopt;
    text.remove_prefix(end - text.data());
  }
  // The ranges come first, because chrono's month and day hold only small numbers. A date such as
  // 2023-02-29 passes them and fails at ok().
  const bool inRange = t.year >= 1 && t.year <= 9999 && t.month <= 12 && t.day <= 31 && t.hour < 24 && t.minute < 60 &&
                       t.second < 60 && (chrono::year{t.year} / t.month / t.day).ok();
  // Four fields would be an hour without minutes. Text can be left over only after the sixth
  // field, as the loop rejects a wrong separator before that.
  if (!text.empty() || count < 3 || count == 4 || !inRange) return std::nullopt;
  return t;
}

Ticks DateTime::ToTicks() const {
  const Ticks days = chrono::sys_days{chrono::year{year} / month / day}.time_since_epoch().count();
  return UnixEpoch + days * TicksPerDay + (hour * 3600 + minute * 60 + second) * TicksPerSecond;
}

// Day 0 is a Monday, hence the 1. For 1970-01-01, (719162 + 1) % 7 is 4, a Thursday.
int DateTime::Weekday() const { return static_cast<int>((ToTicks() / TicksPerDay + 1) % 7); }

std::string DateTime::Format(std::string_view pattern) const {
  const std::pair<std::string_view, int> fields[] = {{"yyyy", year}, {"MM", month},  {"dd", day},
                                                     {"HH", hour},   {"mm", minute}, {"ss", second}};
  std::string text(pattern);
  for (const auto& [key, value] : fields) {
    if (const auto at = text.find(key); at != std::string::npos) {
      // The key's length is the width to pad to, so month 7 becomes "07". Only the first
      // occurrence of a key is replaced.
      text.replace(at, key.size(), fmt::format("{:0{}}", value, key.size()));
    }
  }
  return text;
}

namespace clock {
namespace {

float unscaledDelta = FrameSeconds;
float delta = FrameSeconds;
float smoothDelta = FrameSeconds;
float timeScale = 1;
double gameTime = 0;
double realTime = 0;
std::int64_t frameCount = 0;
std::atomic<Ticks> virtualNow = 0;  // 0 while the machine's clock is used

}  // namespace

float Delta() { return delta; }
float UnscaledDelta() { return unscaledDelta; }
float SmoothDelta() { return smoothDelta; }
float TimeScale() { return timeScale; }
// A negative scale counts as 0, which stops game time and leaves real time running.
void SetTimeScale(float scale) { timeScale = std::max(scale, 0.0f); }
double GameTime() { return gameTime; }
double RealTime() { return realTime; }
std::int64_t FrameCount() { return frameCount; }

Ticks Now() {
  if (const Ticks now = virtualNow) return now;
  timespec utc{};
  std::timespec_get(&utc, TIME_UTC);
  std::tm local{};
  localtime_r(&utc.tv_sec, &local);
  // Ticks are local time, so the zone's offset, daylight saving included, is added to the UTC
  // seconds.
  return UnixEpoch + (utc.tv_sec + local.tm_gmtoff) * TicksPerSecond + utc.tv_nsec / 100;
}

void Advance(float seconds) {
  unscaledDelta = seconds;
  delta = seconds * timeScale;
  // Goes a fifth of the way to the new delta: from 0.02 with a delta of 0.03 it becomes 0.022.
  smoothDelta += (delta - smoothDelta) * 0.2f;
  gameTime += delta;
  ++frameCount;
  Skip(seconds);
}

void Skip(double seconds) {
  realTime += seconds;
  // Rounded to whole ticks, so a step of 1/60 s adds 166,667.
  if (virtualNow != 0) virtualNow += std::llround(seconds * TicksPerSecond);
}

void UseVirtualWallClock(Ticks now) { virtualNow = now; }

}  // namespace clock
}  // namespace engine
