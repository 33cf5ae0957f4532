// Even draws from a list, which must not be empty.
#pragma once

#include <vector>

#include "engine/core/random.h"

template <class List>
int RandomIndex(const List& list) {
  return engine::random::Range(0, static_cast<int>(list.size()));
}

template <class List>
const auto& PickRandom(const List& list) {
  return list[RandomIndex(list)];
}

template <class T>
T TakeRandom(std::vector<T>& list) {
  const auto picked = list.begin() + RandomIndex(list);
  T value = *picked;
  list.erase(picked);
  return value;
}
