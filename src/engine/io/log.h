// The log, on standard error. Only warnings and errors show unless the level is lowered (--verbose).
#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

void SetLogLevel(LogLevel lowestShown);
void Log(LogLevel level, std::string_view text);
// Also hears every line, of any level and on whichever thread wrote it. It must not log.
void SetLogListener(void (*listener)(LogLevel level, std::string_view text));

template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

// For tests: while it lives, lines of every level come here and not to standard error.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Contains(std::string_view part) const;

  std::vector<std::string> lines;

 private:
  LogCapture* outer_;
};

}  // namespace engine
