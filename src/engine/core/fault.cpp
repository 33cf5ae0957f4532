/*
 * Logs faults and writes missing assets to standard error. The first fault is kept until TakeFault
 * returns and empties it; later ones are only logged meanwhile. Missing assets do not count as
 * faults here.
 */
#include "engine/core/fault.h"

#include <cstdio>
#include <exception>
#include <mutex>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "engine/io/log.h"

namespace engine {
namespace {

std::string firstFault;

}  // namespace

void ReportFault(std::string_view what) {
  Log(LogLevel::Error, what);
  if (firstFault.empty()) firstFault = what;
}

void ReportCurrentException() {
  try {
    // Throws the exception being handled once more to learn its type; with none in flight this
    // would terminate the program.
    throw;
  } catch (const std::exception& error) {
    ReportFault(fmt::format("exception: {}", error.what()));
  } catch (...) {
    ReportFault("exception of an unknown type");
  }
}

std::string TakeFault() { return std::exchange(firstFault, {}); }

void ReportMissing(std::string_view kind, std::string_view name) {
  static std::mutex mutex;
  const std::scoped_lock lock(mutex);
  static std::set<std::string> reported;
  const auto [line, isNew] = reported.insert(fmt::format("missing {} {}\n", kind, name));
  if (isNew) std::fputs(line->c_str(), stderr);
}

}  // namespace engine
