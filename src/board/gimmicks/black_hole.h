// A hole that drifts over the board. After each move it swallows a plain block and gives back one of its own kind.
#pragma once

#include "board/block_type.h"
#include "engine/ui/sprite.h"

class BlackHole : public engine::Component {
 public:
  void Drift();

  engine::Ref<engine::Sprite> sprite;
  engine::Vec3 move;             // units a second, before the wobble
  float timerX = 0, timerY = 0;  // until each speed is drawn anew
  BlockType changeType = BlockType::Normal;
};
