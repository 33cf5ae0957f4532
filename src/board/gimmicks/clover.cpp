/*
 * Breaks leaves in two steps, so that a caller can ask whether a colour hits before anything
 * changes: ColorCheck marks leaves and ColorBreak breaks the marked ones. Clover's OnFrame notices
 * when no whole leaf is left and gives the cell back to the board.
 */
#include "board/gimmicks/clover.h"

#include "board/block_manager.h"
#include "board/effects/board_effects.h"
#include "board/sprite_names.h"

using namespace engine;
using namespace board;

void Clover::InitClover(int cloverNum, int blockColorNum, Block& block) {
  for (int position = 0; Leaf & leaf : leafList) {
    leaf.color = random::Range(0, blockColorNum) + 1;
    // With cloverNum at 3, the first three leaves are whole and the fourth starts out broken.
    leaf.broken = position++ >= cloverNum;
    leaf.sprite->spriteName(leaf.broken ? spriteNameBrokenLeaf : spriteNameCloverLeaf + std::to_string(leaf.color));
  }
  blockRef = block;
  block.sprite->node().SetActive(false);
  parfectParticle->node().SetActive(false);
}

bool Clover::ColorCheck(int color, bool allBreak) {
  bool marked = false;
  for (Leaf& leaf : leafList) {
    // Leaves store the block colour plus 1, so block colour 2 matches a leaf of 3.
    if (leaf.broken || leaf.color != color + 1) continue;
    marked = leaf.breakFlag = true;
    if (!allBreak) break;
  }
  return marked;
}

void Clover::ColorBreak() {
  for (Leaf& leaf : leafList) {
    // Marks are not cleared after a break, so the second test keeps a broken leaf from bouncing
    // again.
    if (!leaf.breakFlag || leaf.broken) continue;
    leaf.broken = true;
    leaf.sprite->spriteName(spriteNameBrokenLeaf);
    tween::ScaleFrom(leaf.sprite, Vec3(1.8f), {.time = 0.3f, .ease = Ease::OutBounce});
  }
}

void Clover::OnFrame() {
  // The flag lets the finish run once, so the mission counts this clover once.
  if (!blockRef || broken || !std::ranges::all_of(leafList, &Leaf::broken)) return;
  broken = true;
  for (const Leaf& leaf : leafList) leaf.sprite->node().SetActive(false);
  parfectParticle->node().SetActive(true);

  Block& block = *blockRef;
  ++block.blockManager->cloverCurrent;
  block.blockManager->rainbowBlockEffect->Create(block);
  block.sprite->node().SetActive(true);
  block.SetType(BlockType::Empty);
  // From here on the block's clover checks return false.
  block.clover = nullptr;
}

void BlockManager::SetClover(Block& block, int cloverNum) {
  if (!_cloverBase) return;
  ++cloverNeed;
  block.SetType(Type::Clover);
  Node& copy = _cloverBase->node().Copy(block.sprite->node().parent());
  copy.SetActive(true);
  block.clover = copy.Get<Clover>();
  block.clover->InitClover(cloverNum, blockColorTotal, block);
}

bool Block::CloverColorCheck(int color, bool allBreak) { return clover && clover->ColorCheck(color, allBreak); }

bool Block::CloverColorBreak() {
  if (!clover) return false;
  clover->ColorBreak();
  return true;
}

// A blast carries the colour of whatever its special was last swapped with.
bool Block::CheckCloverAndBreak(Block& block, const Block* swapBlock, bool allBreak) {
  // The order matters: a cell that a locked door covers has sameCheckFlagStop set, and its leaves
  // must not even be marked. Without a swapped block the blast counts as colour 0.
  return !block.sameCheckFlagStop && block.CloverColorCheck(swapBlock ? swapBlock->blockColor : 0, allBreak) &&
         block.CloverColorBreak();
}
