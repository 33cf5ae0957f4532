// Tells the player when the game cannot save, has found its save damaged, or could not use the settings file.
#pragma once

namespace app {

// Call between frames. Each notice is shown once in a run.
void ShowMishapNotices();

}  // namespace app
