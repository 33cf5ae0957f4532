// Up to four coloured leaves on a cell. A release beside it, in a leaf's colour, breaks that leaf; with all of them
// broken the clover counts toward the mission and its cell empties.
#pragma once

#include <vector>

#include "engine/ui/particles.h"
#include "engine/ui/sprite.h"

class Block;

class Clover : public engine::Component {
 public:
  struct Leaf {
    engine::Ref<engine::Sprite> sprite;
    int color = 0;           // a block colour plus 1
    bool breakFlag = false;  // marked by ColorCheck
    bool broken = false;
  };

  void InitClover(int cloverNum, int blockColorNum, Block& block);
  // Marks the first whole leaf of that colour, or all of them. False when there is none.
  bool ColorCheck(int color, bool allBreak);
  void ColorBreak();
  void OnFrame() override;

  std::vector<Leaf> leafList;  // four
  engine::Ref<engine::Particles> parfectParticle;
  engine::Ref<Block> blockRef;
  bool broken = false;
};
