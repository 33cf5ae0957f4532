#include "engine/io/mishap.h"

#include <mutex>
#include <utility>

namespace engine {
namespace {

std::mutex mutex;
std::vector<Mishap> mishaps;

}  // namespace

void ReportMishap(Mishap mishap) {
  std::scoped_lock lock(mutex);
  mishaps.push_back(std::move(mishap));
}

std::vector<Mishap> TakeMishaps() {
  std::scoped_lock lock(mutex);
  return std::exchange(mishaps, {});
}

}  // namespace engine
