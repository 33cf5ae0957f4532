// Random draws that come out the same for one seed on every machine.
#pragma once

#include <cstdint>

namespace engine {

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next();
  int Range(int low, int high);        // excludes high; gives low when the range is empty
  float Range(float low, float high);  // includes high

 private:
  std::uint64_t state_;
};

namespace random {

void Seed(std::uint64_t seed);

// The draws that decide what happens in the game.
int Range(int low, int high);
float Range(float low, float high);
inline float Value() { return Range(0.0f, 1.0f); }

// A stream of its own for sparks and dust, so that a change of looks never changes a seeded play.
RandomSource& Decoration();

}  // namespace random
}  // namespace engine
