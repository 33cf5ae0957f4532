#include "engine/core/random.h"

#include <random>

namespace engine {

// SplitMix64: the standard library's distributions differ between implementations.
std::uint64_t RandomSource::Next() {
  std::uint64_t z = state_ += 0x9e3779b97f4a7c15;
  z = (z ^ z >> 30) * 0xbf58476d1ce4e5b9;
  z = (z ^ z >> 27) * 0x94d049bb133111eb;
  return z ^ z >> 31;
}

int RandomSource::Range(int low, int high) {
  if (high <= low) return low;
  const auto span = static_cast<std::uint64_t>(std::int64_t{high} - low);
  return static_cast<int>(low + static_cast<std::int64_t>(Next() % span));
}

float RandomSource::Range(float low, float high) {
  constexpr float Largest = (1 << 24) - 1;
  return low + (high - low) * (static_cast<float>(Next() >> 40) / Largest);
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
