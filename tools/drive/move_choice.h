// Picks a move as a fair player would: by what the swap itself clears, and how much of that serves the stage's goals.
// It goes by what the screen shows. It draws no random number, and foresees neither cascades nor new blocks.
#pragma once

#include <optional>

#include "board/block_manager.h"

namespace drive {

// Absent when the player may make no swap just now.
std::optional<BlockManager::Pair> ChooseMove(const StageModeManager& play);

}  // namespace drive
