// Once nothing moves, the judge finds the runs, chooses where specials are born and starts the releases.
#include <fmt/format.h>

#include "board/block_manager.h"
#include "board/common.h"
#include "foundation/debug.h"

using namespace engine;

namespace {

constexpr float PairComboDelay = 0.5f;
constexpr float JudgeWatchdogTime = 20;

// The first type in the table that the rule picks.
template <class Rule>
std::optional<BlockType> FirstType(const std::vector<Block::Attribute>& table, Rule rule) {
  const auto found = std::ranges::find_if(table, rule);
  return found == table.end() ? std::nullopt : std::optional(static_cast<BlockType>(found - table.begin()));
}

}  // namespace

void BlockManager::UpdateJudge() {
  judgeTimer += clock::Delta();
  const bool scanDue = judgeTimer >= judgeSpan;
  if (scanDue) judgeTimer = 0;
  if (scanDue || judgeFlag) FallScan();
  if (!judgeFlag) return;

  if (changeFlag) changeTime += clock::Delta();
  if (fallTotal > 0 || swapTotal > 0 || (changeFlag && changeTime <= PairComboDelay)) return WatchBlockedJudge();

  if (fallTotal < 0) Debug::Log(fmt::format("fallTotal = {}", fallTotal));
  if (swapTotal < 0) Debug::Log(fmt::format("swapTotal = {}", swapTotal));
  fallTotal = swapTotal = 0;
  changeTime = fallWaitTime = 0;
  changeFlag = judgeFlag = false;
  Judge();
  board::SendHooks(judgeTimingCallMethodList);
}

void BlockManager::WatchBlockedJudge() {
  fallWaitTime += clock::Delta();
  if (fallWaitTime <= JudgeWatchdogTime) return;
  Debug::Log(fmt::format("fallWaitTime > {}", JudgeWatchdogTime));
  ++watchdogCount;
  fallTotal = swapTotal = 0;
  for (Block* cell : cells()) {
    tween::Stop(cell);
    cell->status(Block::Status::Wait);
    cell->blockPos(Vec3(0));
  }
}

void BlockManager::Judge() {
  for (Block* cell : cells()) {
    if (cell->changeTypeTemp != Type::Normal) cell->TypeChangeTweenStart(cell->changeTypeTemp);
    if (cell->attribute().autoRelease) cell->ReleaseTweenStart();
  }

  // Rows are only marked at first, so that the columns can see where they cross one.
  FindRuns(true);
  FindRuns(false);
  for (Block* cell : cells()) {
    if (cell->specialCreateSameXType) {
      cell->TypeChangeTweenStart(*cell->specialCreateSameXType);
    } else if (cell->xReleaseFlag) {
      cell->ReleaseTweenStart();
    }
    cell->xReleaseFlag = false;
    cell->specialCreateSameXType.reset();
  }

  const int cats = clearBlockExist;
  for (Block* cell : cells()) {
    if (cell->attribute().clearBlockFlag) cell->ClearBlockTweenStart();
  }
  // A cat collected under an obstacle leaves a hole that no wave is coming to fill.
  if (clearBlockExist != cats && releaseTotal == 0) FallScan();
  judgeFlag = false;
}

void BlockManager::FindRuns(bool rows) {
  const int lines = rows ? blockTotalY : blockTotalX, length = rows ? blockTotalX : blockTotalY;
  for (int line = 0; line < lines; ++line) {
    int color = 0, same = 0;
    // One step past the edge, to end the last run.
    for (int i = 0; i <= length; ++i) {
      const int x = rows ? i : line, y = rows ? line : i;
      const Block* cell = CheckSameCheckBlock(x, y);
      if (cell && same > 0 && cell->blockColor == color && cell->resting()) {
        ++same;
        continue;
      }
      if (same >= blockReleaseCount) rows ? BlockReleaseStartX(x, y, same) : BlockReleaseStartY(x, y, same);
      same = cell ? 1 : 0;
      if (cell) color = cell->blockColor;
    }
  }
}

// A run's special is born where the player swapped, or else at its left or top end. None is before the first swap.
bool BlockManager::MayBearSpecial(const Block& block, bool lastOfRun) const {
  if (!catchBlockPrev || !swapBlockPrev || block.bombReleaseFlag) return false;
  return lastOfRun || swapBlockPrev == &block || catchBlockPrev == &block;
}

// The run ends just left of (x, y).
void BlockManager::BlockReleaseStartX(int x, int y, int same) {
  auto special = FirstType(blockAttributeList, [&](const auto& rules) { return rules.specialCreateSameX <= same; });
  for (int back = 1; back <= same; ++back) {
    Block& cell = *blocks[y][x - back];
    if (special && MayBearSpecial(cell, back == same)) cell.specialCreateSameXType = std::exchange(special, {});
    cell.xReleaseFlag = true;
  }
}

// The run ends just above (x, y).
void BlockManager::BlockReleaseStartY(int x, int y, int same) {
  bool chosen = false;
  for (int back = 1; back <= same; ++back) {
    Block& cell = *blocks[y - back][x];
    const bool crossing = cell.xReleaseFlag && !cell.bombReleaseFlag;
    const bool birthplace = !chosen && MayBearSpecial(cell, back == same);
    const auto special = FirstType(blockAttributeList, [&](const auto& rules) {
      return (crossing && rules.specialCreateCross) || (birthplace && rules.specialCreateSameY <= same);
    });
    if (special) {
      chosen = true;
      cell.TypeChangeTweenStart(*special);
      if (attribute(*special).specialCreateCross) cell.xReleaseFlag = false;
    } else {
      cell.ReleaseTweenStart();
      cell.specialCreateSameXType.reset();
    }
  }
}
