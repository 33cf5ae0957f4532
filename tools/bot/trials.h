// Has the bot play stages on every core. A stage is played in a process forked from a game that has just started, so
// that a play depends on its stage and its seed alone, and a crash costs only that stage's plays.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "drive/autoplay.h"

namespace bot {

struct Trial {
  std::string table;
  int stage = 0;
  int seed = 0;
};

struct Result {
  drive::Outcome outcome;
  bool broken = false;  // the game threw, stuck or crashed; standard error says how
  double gameSeconds = 0;
};

// In the order of their world modes.
const std::vector<std::string>& TableNames();
int StageCount(std::string_view table);

// A result for each trial. The calling process must not have started a game of its own.
std::vector<Result> Play(const std::vector<Trial>& trials, int workers);

}  // namespace bot
