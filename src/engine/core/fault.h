// What goes wrong without stopping the game: an exception in one call, or an asset that is not there.
#pragma once

#include <string>
#include <string_view>

namespace engine {

void ReportFault(std::string_view what);
// Call inside a catch block.
void ReportCurrentException();
// The first fault since the last call, or "". A scripted run fails on one.
std::string TakeFault();

// Runs the call; an exception is reported and goes no further.
template <class Function>
void Guard(Function&& function) {
  try {
    function();
  } catch (...) {
    ReportCurrentException();
  }
}

// Writes "missing KIND NAME" to standard error, once for each.
void ReportMissing(std::string_view kind, std::string_view name);

}  // namespace engine
