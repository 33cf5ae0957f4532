// Gets about the game as a player does, by real touches, whatever the boards deal and whichever notices come up on the
// way. Each of these fails after a minute of game time without progress.
#pragma once

#include <string_view>

namespace drive {

class Driver;

// Taps a button as soon as a touch can reach it, answering OK to the notices that are in the way.
void Choose(Driver& game, std::string_view path);

// Taps where a tour's finger points.
void FollowFinger(Driver& game);

// Closes every window that has an OK or a Close button, until no more come.
void DismissWindows(Driver& game);

// From a ready window through one play, won or lost, to the map.
void PlayReadyStage(Driver& game);

// Wins the map's stages up to that one. A lost stage is tried again, after a rest if the hearts have run out; a shut
// gate is a failure. Gives the number of plays, and leaves the map clear of windows.
int ClearStages(Driver& game, int last);

}  // namespace drive
