// Tells the player when the game cannot save, or has found its save damaged.
#pragma once

namespace app {

// Call between frames. Each of the two notices is shown once in a run.
void ShowMishapNotices();

}  // namespace app
