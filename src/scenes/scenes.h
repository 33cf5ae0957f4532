// The game's scenes.
#pragma once

namespace scenes {

// Tells the engine how each scene is built. The app calls this once, and then loads "Start".
void RegisterScenes();

}  // namespace scenes
