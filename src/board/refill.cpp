// Fills the holes: a column collapses and takes a new block at its top, and where something blocks the way, blocks
// slide in from the columns beside it.
#include "board/block_manager.h"
#include "board/common.h"

using namespace engine;
using namespace board;

namespace {

// The tutorials' refill queue has rows as wide as the standard board, and this marks a place without a colour.
constexpr int NoColor = 9;

bool OpenHole(const Block& cell) { return cell.attribute().emptyFlag && cell.resting() && cell.fallFlagCustom; }

void Become(Block& block, BlockType type) {
  block.releaseFlag = false;
  block.changeType = BlockType::Normal;
  block.SetType(type);
  block.ResetPose();
}

}  // namespace

void BlockManager::FallScan() {
  bool anyHole = false;
  for (int x = 0; x < blockTotalX; ++x) {
    for (int y = blockTotalY - 1; y >= 0; --y) {
      if (!OpenHole(*blocks[y][x])) continue;
      anyHole = true;
      BlockReleaseAndCreate(x, y);
    }
  }
  if (!anyHole) return;

  for (int y = blockTotalY - 1; y >= 0; --y) {
    for (Block* cell : blocks[y]) {
      cell->nadareMoveList.clear();
      if (cell->Falls() && cell->resting()) Nadare(cell->indexX, y, *cell);
    }
  }
}

void BlockManager::BlockReleaseAndCreate(int idxX, int idxY, bool wholeWave) {
  Block* hole = blocks[idxY][idxX];
  const Block::Attribute& rules = hole->attribute();
  SendAll(rules.releaseFinishMethodList);
  if (hole->changeType != Type::Normal) return Become(*hole, hole->changeType);
  if (!rules.releaseChangeType.empty()) return Become(*hole, PickRandom(rules.releaseChangeType));
  if (hole->Matches() && hole->blockColor < std::ssize(colorReleaseCounts)) ++colorReleaseCounts[hole->blockColor];
  // Nothing falls into a hole under a locked door.
  if (rules.emptyFlag && !hole->fallFlagCustom) return Become(*hole, Type::Empty);

  for (int y = idxY - 1; y >= 0; --y) {
    Block* above = blocks[y][idxX];
    if (above->attribute().throughFlag) continue;
    if (!above->Falls() || above->status() == Block::Status::Swap) return Become(*hole, Type::Empty);
    LowerInto(*hole, *above, blockOffsetY * (hole->indexY - y), wholeWave);
    hole = above;
  }
  DropNewBlock(*hole);
}

// A hole rises through its column a block at a time, and the next block down, or the new one at the top, takes its
// place at once: on its way it only passes, so that no overlay or life bar is hidden and shown again in one frame.
// When the whole wave is refilled, a released block that comes down is refilled later in the same pass, so it only
// passes too, and its fall is only carried on.
void BlockManager::LowerInto(Block& hole, Block& above, float height, bool wholeWave) {
  ExchangeContents(hole, above, true);
  if (wholeWave && hole.releaseFlag) {
    hole.ShowPassing();
    hole.CarryFall(height);
  } else {
    hole.SetType(hole.type, true, false);
    hole.StartFall(height);
  }
  above.ShowPassing();
}

void BlockManager::DropNewBlock(Block& block) {
  block.releaseFlag = false;
  block.blockColor = NextColor(block.indexX);
  block.TypeRandom();
  // A cat has been counted by now, so a key that is due waits for the next block.
  if (!MakeClearBlock(block) && keyCreateNum > 0) {
    --keyCreateNum;
    block.SetType(Type::LockDoorKey);
  }

  // The new blocks of one column queue up above its top, however deep their own cells lie.
  float height = blockOffsetY * (block.indexY - TopRow(block.indexX) + 1) + blockCreateHeight;
  for (int y = block.indexY + 1; const Block* below = GetBlock(block.indexX, y); ++y) {
    if (below->attribute().throughFlag) continue;
    height = std::max(height, below->blockPos().y - blockOffsetY * (y - block.indexY - 1));
    break;
  }
  block.blockPos(Vec3(0));
  block.StartFall(height);
}

int BlockManager::NextColor(int x) {
  std::vector<int>& queue = tutorialNextColor;
  if (tutorialIndex == -1 || x >= std::ssize(queue) || queue[x] == NoColor) return random::Range(0, blockColorTotal);

  const int color = std::exchange(queue[x], NoColor);
  for (int later = x + blockTotalX; later < std::ssize(queue); later += blockTotalX) {
    if (queue[later] != NoColor) queue[later - blockTotalX] = std::exchange(queue[later], NoColor);
  }
  return color;
}

bool BlockManager::MakeClearBlock(Block& block) {
  if (clearBlockExist >= clearBlockExistMax) return false;
  ++clearBlockExist;  // even when no cat is due
  std::vector<int> due = Numbers(std::ssize(plan->clearBlockTotals));
  std::erase_if(due, [this](int kind) { return ClearBlockExist(kind) >= ClearBlockTotal(kind); });
  if (due.empty()) return false;

  block.blockColor = PickRandom(due);
  ++ClearBlockExist(block.blockColor);
  block.SetType(Type::Clear);
  return true;
}

// Slides a resting block on from (x, y), as far as open holes lead. It gives way to a block that is falling into one.
bool BlockManager::Nadare(int x, int y, Block& changeBlock) {
  for (const int dx : {-1, 0, 1}) {
    Block* target = GetBlock(x + dx, y + 1);
    if (!target || !OpenHole(*target) || blocks[y][x + dx]->status() == Block::Status::Fall) continue;

    changeBlock.nadareMoveList.push_back(target->node().localPosition);
    if (Nadare(x + dx, y + 1, changeBlock)) return true;
    BlockSwap(&changeBlock, target);
    target->SwapStart(&changeBlock, true, Ease::Linear, false, false, {}, true, changeBlock.nadareMoveList);
    return true;
  }
  return false;
}
