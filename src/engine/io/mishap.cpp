/*
 * Keeps reports in order of arrival behind one mutex until a take swaps the whole list for an
 * empty one; an equal report is then accepted again.
 */
#include "engine/io/mishap.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace engine {
namespace {

std::mutex mishapMutex;
std::vector<Mishap> mishaps;

}  // namespace

void ReportMishap(Mishap mishap) {
  std::scoped_lock lock(mishapMutex);
  if (std::ranges::find(mishaps, mishap) == mishaps.end()) mishaps.push_back(std::move(mishap));
}

std::vector<Mishap> TakeMishaps() {
  std::scoped_lock lock(mishapMutex);
  return std::exchange(mishaps, {});
}

}  // namespace engine
