// The two scenes that the rest of the game leads back to, and keeps asking about.
#pragma once

#include "engine/scene/world.h"

inline constexpr char StageSelectScene[] = "StageSelect000";
inline constexpr char RoomScene[] = "Cage";

inline bool InStageSelect() { return engine::world::ActiveSceneName() == StageSelectScene; }
inline bool InRoom() { return engine::world::ActiveSceneName() == RoomScene; }
