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
  // The same as Range(low, low + width), for a range that is drawn from many times.
  float Across(float low, float width);
  // Moves on as that many draws would.
  void Skip(std::uint64_t draws) { state_ += draws * Step; }

 private:
  static constexpr std::uint64_t Step = 0x9e3779b97f4a7c15;
  // Next, but for its last step.
  std::uint64_t Stir();
  std::uint64_t state_;
};

// Inline, since a blast on the board draws some thousands of these in one frame.

// SplitMix64: the standard library's distributions differ between implementations.
inline std::uint64_t RandomSource::Stir() {
  const std::uint64_t z = state_ += Step;
  const std::uint64_t y = (z ^ z >> 30) * 0xbf58476d1ce4e5b9;
  return (y ^ y >> 27) * 0x94d049bb133111eb;
}

inline std::uint64_t RandomSource::Next() {
  const std::uint64_t z = Stir();
  return z ^ z >> 31;
}

inline float RandomSource::Across(float low, float width) {
  constexpr float Largest = (1 << 24) - 1;
  // Next's top 24 bits: its last step, z ^ z >> 31, leaves them as they are.
  return low + width * (static_cast<float>(Stir() >> 40) / Largest);
}

inline float RandomSource::Range(float low, float high) { return Across(low, high - low); }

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
