// Small tools that the board's sources share.
#pragma once

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include "core/call_method.h"
#include "core/main_manager.h"
#include "core/random_pick.h"
#include "engine/core/random.h"

namespace board {

struct Step {
  int dx, dy;  // rows count downwards
};
// Up, down, left, right.
inline constexpr std::array<Step, 4> Sides{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};

template <class List, class T>
bool Contains(const List& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// `count` numbers in a row, to be taken in random order.
inline std::vector<int> Numbers(int count, int first = 0) {
  std::vector<int> numbers(count);
  std::iota(numbers.begin(), numbers.end(), first);
  return numbers;
}

// Sends a copy of the list, since a tutorial's handlers add and remove records.
inline void SendHooks(std::vector<CallMethod> hooks) { SendAll(hooks); }

// A board also runs where there is no MainManager, and is silent there.
using Sound = MainManager::SoundType;
void Play(Sound sound);
void PlayUnlessPlaying(Sound sound);
// A wave's chime, which climbs with the combo.
void PlayClash(int comboCount);

}  // namespace board
