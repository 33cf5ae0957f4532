// Plays the stage as a player who always takes the board's hint, by real drags.
#pragma once

namespace drive {

class Driver;

// Makes that many moves, or fewer when the play ends, and lets the board settle after each.
void FollowHints(Driver& game, int moves);
// One move, for which the hinted pair is first made a rainbow and a bomb.
void PlayCombo(Driver& game);

}  // namespace drive
