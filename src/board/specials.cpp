// What a special clears when it goes off. The cells it hits go off in turn, so specials chain.
#include "board/block_manager.h"
#include "board/common.h"
#include "board/effects/board_effects.h"

using namespace board;

// The flags are not exclusive: a type with both line flags clears its row and its column in one
// call.
void Block::SpecialRelease() {
  const Attribute& rules = attribute();
  if (rules.lineXReleaseFlag) {
    // Each direction is its own run from this cell outward, so a stone on one side does not shield
    // the other.
    BlastLine(1, 0);
    BlastLine(-1, 0);
    blockManager->lineXReleaseEffect->Create(*this);
  }
  if (rules.lineYReleaseFlag) {
    BlastLine(0, 1);
    BlastLine(0, -1);
    blockManager->lineYReleaseEffect->Create(*this);
  }
  if (rules.sameColorReleaseFlag) {
    for (Block* cell : blockManager->cells()) {
      if (cell->blockColor == blockColor && cell->Matches()) cell->ReleaseTweenStart();
    }
  }
  if (!rules.swapReleaseTypeSameColorList.empty()) BlastPartnerColor();
  if (rules.nineReleaseFlag) BlastSquare();
  if (rules.randomReleaseFlag) BlastAtRandom();
  if (rules.plusReleaseFlag) {
    for (const Step step : {Step{1, 0}, Step{-1, 0}, Step{0, 1}, Step{0, -1}}) {
      Block* target = GetBlock(indexX + step.dx, indexY + step.dy);
      if (target && !Blast(*target)) break;
    }
  }
}

// A stone with releasePossibleStop set does not count here, so a blast treats it like an ordinary
// cell and goes on past it.
bool Block::CheckStone(const Block& block) { return block.type == BlockType::Stone && !block.releasePossibleStop; }

// False when the target stops the blast.
bool Block::Blast(Block& target) {
  if (CheckStone(target)) {
    target.ReleaseTweenStart(true, true);
    return false;
  }
  // When the clover check returns true the target has been dealt with there, and the plain release
  // is skipped.
  if (!CheckCloverAndBreak(target, swapBlock, true)) target.ReleaseTweenStart();
  return true;
}

void Block::BlastLine(int dx, int dy) {
  // Starting at 1 leaves out the special's own cell. The run ends where GetBlock finds no cell or
  // where Blast meets a stone.
  for (int far = 1; Block* target = GetBlock(indexX + dx * far, indexY + dy * far); ++far) {
    if (!Blast(*target)) return;
  }
}

void Block::BlastPartnerColor() {
  // Without a swap partner, as when another special sets this one off, its own colour is the one
  // cleared.
  const Block* partner = swapBlock ? swapBlock.get() : this;
  const int color = partner->blockColor;
  for (Block* cell : blockManager->cells()) {
    if (cell->blockColor == color && cell->Matches()) {
      cell->ReleaseTweenStart();
      RayEffect::Create(*this, *cell);
      if (cell->type == BlockType::Normal) blockManager->rainbowBlockEffect->Create(*cell);
    } else if (cell->colorFlower - 1 == color && !cell->sameCheckFlagStop) {
      cell->ReleaseTweenStart();
    } else {
      CheckCloverAndBreak(*cell, partner, true);
    }
  }
  blockManager->rainbowBlockEffect->Create(*this);
}

void Block::BlastSquare() {
  for (Block* target : Square()) {
    // The result is ignored on purpose of the shape: a stone shields nothing in a square, unlike
    // in a line.
    Blast(*target);
    // The mark lasts until ReleaseFinish clears it on the whole board at the end of the wave.
    if (releaseFlag) target->bombReleaseFlag = true;
  }
  blockManager->nineReleaseEffect->Create(*this);
}

void Block::BlastAtRandom() {
  using enum BlockType;
  static constexpr std::array Targets{Normal, SameColorRelease, Bomb, LineXRelease, LineYRelease, CrossRelease, Lock};
  std::vector<Block*> candidates;
  for (Block* cell : blockManager->cells()) {
    if (Contains(Targets, cell->type)) candidates.push_back(cell);
  }
  // Stops early when the candidates run out before RandomReleaseNum picks are made.
  for (int i = 0; i < RandomReleaseNum && !candidates.empty(); ++i) {
    Block& target = *TakeRandom(candidates);
    target.ReleaseTweenStart();
    blockManager->timeBombBlockEffect->Create(target, *this);
  }
  blockManager->timeBombBlockEffect->Create(*this, *this);
}

Block::Cells3x3 Block::Square() const {
  Cells3x3 square;
  for (int y = indexY - 1; y <= indexY + 1; ++y) {
    for (int x = indexX - 1; x <= indexX + 1; ++x) {
      // Cells off the board are left out, so a corner block gets 4 and an inner one 9; only the
      // first size entries are filled.
      if (Block* cell = GetBlock(x, y)) square.cells[square.size++] = cell;
    }
  }
  return square;
}
