// What the board's builders share: its depths, and a short way to add pictures and sprays.
#pragma once

#include <string>

#include "engine/scene/node.h"
#include "engine/ui/particles.h"
#include "engine/ui/sprite.h"

class Block;
class BlockManager;

namespace scenes::board {

inline constexpr float Pitch = 52;
inline const engine::Vec2 CellSize{Pitch, Pitch};
inline const engine::Vec2 PieceSize{48, 48};  // leaves the plate under it in sight

// Widget depths. A running conveyor takes the six from Bed on.
struct Depth {
  static constexpr int Floor = -6, Rim = -5, Bed = -2, Plate = -1, Piece = 0, Overlay = 1, Arrow = 4, Lock = 5,
                       Door = 6, Life = 7, Glitter = 8, Hole = 9, Hint = 10, Flash = 12, Effect = 13, Beam = 14,
                       Sparks = 15;
};

// On a node of its own.
engine::Sprite& AddSprite(engine::Node& parent, std::string name, std::string_view spriteName, int depth,
                          engine::Vec2 size = CellSize, engine::Vec2 at = {0, 0});

// Bits that are flung out and fall, on a node of its own or, for a pooled effect, on one it has: every node more is
// more to wake when a blast shows dozens of effects at once.
engine::Particles& AddBurst(engine::Node& parent, std::string name, int count, float speed, float size);
engine::Particles& ShapeBurst(engine::Particles& burst, int count, float speed, float size);

// The hidden templates.
Block& BuildCell(engine::Node& parent, BlockManager& manager);
void BuildEffects(engine::Node& parent, BlockManager& manager);

}  // namespace scenes::board
