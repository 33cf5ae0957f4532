// The board's share of the scene "Stage".
#pragma once

class BlockManager;
class Effect;
namespace engine {
class Node;
}

namespace scenes {

// The board with its cells, gimmicks, effects, five-moves banner and stalemate popup, centred on the parent: 9 x 11
// cells of 52 units. Cells and effects lie in the parent's panel at widget depths -6 to 15 (plate -1, block 0, overlay
// 1), so a shade at 16 to 19 dims them and a cell raised to 20 stands out. The caller fills the hook lists, sets
// stageModeManager, missionWindowWindow and restTouch, and binds the close of stalemateTextWindow.
BlockManager& BuildBoard(engine::Node& parent);

// The praise for a cascade, over the middle of the board.
Effect& BuildComboBanner(engine::Node& parent);

}  // namespace scenes
