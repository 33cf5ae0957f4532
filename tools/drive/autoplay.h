// Plays the open stage by real touches, with no continue and no item but the one that a lesson insists on. It reads
// the talks, follows the lessons and closes the notices that stand in its way.
#pragma once

#include "engine/io/record.h"

namespace drive {

class Driver;

struct Outcome {
  bool won = false;
  int score = 0;      // of a win, with its bonus
  int movesLeft = 0;  // of a win, before the bonus used them up
  int stars = 0;
  bool stalemate = false;

  RECORD_FIELDS(won, score, movesLeft, stars, stalemate)
};

// Returns as the result or the continue offer opens. Fails when the play stops taking moves.
Outcome Autoplay(Driver& game);

}  // namespace drive
