/*
 * Keeps two separate streams of draws and restarts both from one number, so each then depends only
 * on that seed and on the order of its own calls.
 */
#include "engine/core/random.h"

#include <random>

namespace engine {

int RandomSource::Range(int low, int high) {
  if (high <= low) return low;
  // Subtracts in 64 bits, as -2000000000 to 2000000000 spans more than an int holds.
  const auto span = static_cast<std::uint64_t>(std::int64_t{high} - low);
  return static_cast<int>(low + static_cast<std::int64_t>(Next() % span));
}

namespace random {
namespace {

RandomSource rules(std::random_device{}());
RandomSource decoration(std::random_device{}());

}  // namespace

void Seed(std::uint64_t seed) {
  rules = RandomSource(seed);
  decoration = RandomSource(~seed);
}

int Range(int low, int high) { return rules.Range(low, high); }
float Range(float low, float high) { return rules.Range(low, high); }
RandomSource& Decoration() { return decoration; }

}  // namespace random
}  // namespace engine
