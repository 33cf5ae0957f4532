// Gets through stages as a player does, by real touches from the map and back to it, whatever the boards deal and
// whichever notices come up on the way.
#pragma once

namespace drive {

class Driver;

// Closes every window that has an OK or a Close button, until no more come.
void DismissWindows(Driver& game);

// From a ready window through one play, won or lost, to the map.
void PlayReadyStage(Driver& game);

// Wins the map's stages up to that one. A lost stage is tried again, after a rest if the hearts have run out; a shut
// gate is a failure. Gives the number of plays, and leaves the map clear of windows.
int ClearStages(Driver& game, int last);

}  // namespace drive
