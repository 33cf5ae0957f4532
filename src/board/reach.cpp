// The promise of a move. A board without one has a cell or two repainted; when even that fails, the play is over.
#include "board/block_manager.h"
#include "board/common.h"
#include "board/effects/board_effects.h"

using namespace board;

namespace {

// Offsets from a cell: two cells to paint in its colour, and the swap that then lines the three up.
struct Pattern {
  Step first, second, swapA, swapB;
};
constexpr Step Self{0, 0};
constexpr Pattern BentPatterns[] = {
    {{-1, -1}, {1, 0}, {-1, 0}, {-1, -1}}, {{-1, 1}, {1, 0}, {-1, 0}, {-1, 1}},   {{1, -1}, {-1, 0}, {1, 0}, {1, -1}},
    {{1, 1}, {-1, 0}, {1, 0}, {1, 1}},     {{-1, -1}, {0, 1}, {0, -1}, {-1, -1}}, {{-1, 1}, {0, -1}, {0, 1}, {-1, 1}},
    {{1, -1}, {0, 1}, {0, -1}, {1, -1}},   {{1, 1}, {0, -1}, {0, 1}, {1, 1}},     {{1, 1}, {-1, 1}, {0, 1}, Self},
    {{1, -1}, {-1, -1}, {0, -1}, Self},    {{1, 1}, {1, -1}, {1, 0}, Self},       {{-1, 1}, {-1, -1}, {-1, 0}, Self},
};
constexpr Pattern LinePatterns[] = {
    {{2, 0}, {3, 0}, {1, 0}, Self},
    {{-2, 0}, {-3, 0}, {-1, 0}, Self},
    {{0, 2}, {0, 3}, {0, 1}, Self},
    {{0, -2}, {0, -3}, {0, -1}, Self},
};

// A boss keeps its colour.
bool Paintable(const Block* cell) { return cell && cell->attribute().onlyColor == -1; }

}  // namespace

void BlockManager::Reset() {
  if (stalemateFlag || StageFinished()) return;
  for (Block* cell : GetNormalBlock()) TypeChangeEffect::Create(*cell);
  CreateBlocks();
  InitHint();
}

bool BlockManager::SameCheckAll() { return !PossibleSwaps().empty(); }

bool BlockManager::SetReach() {
  if (SameCheckAll()) return true;

  for (std::vector<int> untried = Numbers(std::ssize(reachBlockList)); !untried.empty();) {
    const int i = TakeRandom(untried);
    Block& cell = *reachBlockList[i];
    const int old = std::exchange(cell.blockColor, reachColorList[i]);
    // The candidates were noted without regard to direction locks.
    if (!SameCheck(cell) && SameCheckAll()) {
      cell.ChangeBlockColor(cell.blockColor);
      return true;
    }
    cell.blockColor = old;
  }

  if (SetReachAbsolute()) return true;
  // The first board is built before the stage's talk takes the board over, so the popup waits for a step of the
  // board's own, and none comes while the talk holds it.
  if (!std::exchange(stalemateFlag, true)) stalemateUnseen = true;
  return false;
}

Block* BlockManager::CheckswapPossible(int x, int y) const {
  Block* cell = GetBlock(x, y);
  return cell && cell->Swappable() ? cell : nullptr;
}

Block* BlockManager::CheckSameCheckBlock(int x, int y) const {
  Block* cell = GetBlock(x, y);
  return cell && cell->Matches() ? cell : nullptr;
}

void BlockManager::CheckSameCheckAndSwapPossibleBlockAdd(int color, int x, int y) {
  Block* cell = CheckSameCheckBlock(x, y);
  if (!Paintable(cell) || !cell->Swappable() || Contains(reachBlockList, cell)) return;
  reachBlockList.push_back(cell);
  reachColorList.push_back(color);
}

bool BlockManager::SetReachAbsolute() {
  Cells untried;
  for (Block* cell : cells()) {
    if (cell->Matches() && cell->Swappable()) untried.push_back(cell);
  }
  while (!untried.empty()) {
    const Block* cell = TakeRandom(untried);
    if (SetReachImmediate(cell->indexX, cell->indexY)) return true;
  }
  return false;
}

bool BlockManager::SetReachImmediate(int x, int y) {
  const auto tryAll = [&](const auto& patterns, bool exception) {
    for (std::vector<int> untried = Numbers(std::ssize(patterns)); !untried.empty();) {
      const auto& [first, second, swapA, swapB] = patterns[TakeRandom(untried)];
      if (CheckSlantingAndSide(*blocks[y][x], CheckSameCheckBlock(x + first.dx, y + first.dy),
                               CheckSameCheckBlock(x + second.dx, y + second.dy),
                               CheckswapPossible(x + swapA.dx, y + swapA.dy),
                               CheckswapPossible(x + swapB.dx, y + swapB.dy), exception)) {
        return true;
      }
    }
    return false;
  };
  return tryAll(BentPatterns, false) || tryAll(LinePatterns, true);
}

// Paints the two cells in the main block's colour, unless that makes a run which cannot be broken up again.
bool BlockManager::CheckSlantingAndSide(Block& mainBlock, Block* first, Block* second, const Block* swapA,
                                        const Block* swapB, bool exception) {
  if (!Paintable(first) || !Paintable(second) || !swapA || !swapB) return false;
  if (!Block::Lock2SwapSuccessCheck(*swapA, *swapB)) return false;
  const int color = mainBlock.blockColor;
  const int firstColor = std::exchange(first->blockColor, color);
  const int secondColor = std::exchange(second->blockColor, color);

  bool stuck = SameCheck(*first) && CheckNotExplosionColorAll(*first, mainBlock, exception ? second : nullptr);
  stuck |= SameCheck(*second) && CheckNotExplosionColorAll(*second, mainBlock, exception ? first : nullptr);
  first->ChangeBlockColor(stuck ? firstColor : color);
  second->ChangeBlockColor(stuck ? secondColor : color);
  return !stuck;
}

// Repaints the neighbours that share the centre's colour. True when one of them stays in a run in every colour.
bool BlockManager::CheckNotExplosionColorAll(const Block& centerBlock, const Block& mainBlock,
                                             const Block* exceptionBlock) {
  bool stuck = false;
  for (const auto [dx, dy] : {Step{0, -1}, Step{0, 1}, Step{1, 0}, Step{-1, 0}}) {
    Block* cell = CheckSameCheckBlock(centerBlock.indexX + dx, centerBlock.indexY + dy);
    if (cell == &mainBlock) cell = CheckSameCheckBlock(mainBlock.indexX + dx, mainBlock.indexY + dy);
    if (!cell || cell == exceptionBlock || cell->blockColor != centerBlock.blockColor) continue;
    stuck |= !Paintable(cell) || !CheckNotExplosionColor(*cell, mainBlock);
  }
  return stuck;
}

bool BlockManager::CheckNotExplosionColor(Block& blockBuff, const Block& mainBlock) {
  const int old = blockBuff.blockColor;
  for (std::vector<int> untried = Numbers(blockColorTotal); !untried.empty();) {
    const int color = TakeRandom(untried);
    if (color != mainBlock.blockColor) blockBuff.blockColor = color;
    if (!SameCheck(blockBuff)) {
      blockBuff.ChangeBlockColor(color);
      return true;
    }
  }
  blockBuff.blockColor = old;
  return false;
}
