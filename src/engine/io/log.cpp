/*
 * Passes each line to the listener, then to the innermost LogCapture or, if there is none and the
 * level is high enough, to stderr through spdlog. One mutex guards the settings, the captures and
 * the output.
 */
#include "engine/io/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>
#include <utility>

namespace engine {
namespace {

// The local server logs from its own threads.
std::mutex mutex;
LogLevel lowest = LogLevel::Warning;
LogCapture* capture = nullptr;
void (*currentListener)(LogLevel, std::string_view) = nullptr;

spdlog::logger& Logger() {
  // Never destroyed: static objects may still log as they go.
  static spdlog::logger& logger = *[] {
    // The "_st" sink does no locking of its own and relies on Log holding the mutex.
    auto* made = new spdlog::logger("felimoor", std::make_shared<spdlog::sinks::stderr_color_sink_st>());
    made->set_pattern("%^%l%$: %v");
    return made;
  }();
  return logger;
}

}  // namespace

void SetLogLevel(LogLevel lowestShown) {
  std::scoped_lock lock(mutex);
  lowest = lowestShown;
}

void SetLogListener(void (*listener)(LogLevel, std::string_view)) {
  std::scoped_lock lock(mutex);
  currentListener = listener;
}

void Log(LogLevel level, std::string_view text) {
  static constexpr spdlog::level::level_enum Levels[] = {spdlog::level::info, spdlog::level::warn, spdlog::level::err};
  std::scoped_lock lock(mutex);
  // Called for every level, with the mutex held, so a listener that logs would deadlock.
  if (currentListener) currentListener(level, text);
  if (capture) {
    capture->lines.emplace_back(text);
  } else if (level >= lowest) {
    Logger().log(Levels[static_cast<int>(level)], spdlog::string_view_t(text.data(), text.size()));
  }
}

LogCapture::LogCapture() {
  std::scoped_lock lock(mutex);
  // Captures nest: each remembers the one before it and puts it back, so they must end in reverse
  // order.
  outer_ = std::exchange(capture, this);
}

LogCapture::~LogCapture() {
  std::scoped_lock lock(mutex);
  capture = outer_;
}

bool LogCapture::Contains(std::string_view part) const {
  std::scoped_lock lock(mutex);
  return std::ranges::any_of(lines, [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

}  // namespace engine
