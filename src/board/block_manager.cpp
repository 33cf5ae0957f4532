// The board's frame, and what the stage asks of it.
#include "board/block_manager.h"

#include "board/common.h"
#include "board/effects/board_effects.h"
#include "engine/ui/camera.h"
#include "engine/ui/widget_tween.h"

using namespace engine;
using namespace board;

namespace {

template <class Predicate>
Refs<Block> Select(const Refs<Block>& cells, Predicate wanted) {
  // Keeps the order of the list it is given, so the getters built on cells() answer row by row.
  Refs<Block> selected;
  for (Block* cell : cells) {
    if (wanted(*cell)) selected.emplace_back(cell);
  }
  return selected;
}

}  // namespace

// The grid comes first; the steps after it clear the turn's state, so a swap, judge, fall or combo
// under way does not outlive a second call.
void BlockManager::Init() {
  CreateBlocks();
  InitStop();
  InitSwap();
  InitJudge();
  InitBlockRelease();
  InitCombo();
  InitHint();
  InitSlow();
  InitBossGauge();
}

void BlockManager::InitJudge() {
  judgeFlag = false;
  fallTotal = 0;
}

void BlockManager::OnFrame() {
  // Stands above the stop check, so a halted board still declares its stalemate. The flag is
  // cleared before the call, which keeps it to one declaration.
  if (std::exchange(stalemateUnseen, false)) DeclareStalemate();
  if (stopFlag || blocks.empty()) return;
  UpdateSwap();
  UpdateJudge();
  UpdateBlockRelease();
  UpdateCombo();
  UpdateHint();
  UpdateSlow();
  UpdateBlackHole();
}

void BlockManager::Receive(Message& message) {
  ENGINE_ANSWER(message, SetChangeFlagTrue, AddTimeBlockBonus, FinishMoves5Left);
}

// The grid

Block* BlockManager::GetBlock(int x, int y) const {
  // Rows are bounded by those present, so a board without cells gives null everywhere. Columns are
  // bounded by blockTotalX, so each row must hold that many.
  return x >= 0 && x < blockTotalX && y >= 0 && y < std::ssize(blocks) ? blocks[y][x].get() : nullptr;
}

Vec2 BlockManager::CellPosition(int x, int y) const {
  // Centres the grid on the origin, with y negated because rows count downwards. With 9 columns
  // and an offset of 10, column 0 lies at -40, column 4 at 0 and column 8 at 40.
  return {blockOffsetX * (x - (blockTotalX - 1) * 0.5f), -blockOffsetY * (y - (blockTotalY - 1) * 0.5f)};
}

Vec2 BlockManager::ScreenPosition(const Block& block) const {
  return eyeCamera->WorldToScreen(block.node().position());
}

int& BlockManager::ClearBlockTotal(int kind) {
  // The array holds pointers to the members, so the reference stays good after it is gone. A kind
  // outside 0 to 2 throws.
  return *std::array{&clearBlockATotal, &clearBlockBTotal, &clearBlockCTotal}.at(kind);
}

int& BlockManager::ClearBlockExist(int kind) {
  return *std::array{&clearBlockAExist, &clearBlockBExist, &clearBlockCExist}.at(kind);
}

Refs<Block> BlockManager::GetNotExplosionSpecialBlock() const {
  return Select(cells(), [](const Block& cell) {
    const Block::Attribute& rules = cell.attribute();
    return !rules.swapReleaseTypeSameColorList.empty() || rules.lineXReleaseFlag || rules.lineYReleaseFlag ||
           rules.nineReleaseFlag;
  });
}

Refs<Block> BlockManager::GetColorBlock() const {
  return Select(cells(), [](const Block& cell) { return cell.Matches(); });
}

Refs<Block> BlockManager::GetFlowerBlock() const {
  return Select(cells(), [](const Block& cell) { return cell.type == Type::Flower; });
}

Refs<Block> BlockManager::GetNormalBlock() const {
  return Select(cells(), [](const Block& cell) { return cell.type == Type::Normal; });
}

Refs<Block> BlockManager::GetNormalBlock(int num, bool xCheck, bool yCheck) const {
  Refs<Block> candidates = GetNormalBlock(), picked;
  // May end short of `num`: with both checks on a board of 9 by 11, no more than 9 picks fit.
  while (std::ssize(picked) < num && !candidates.empty()) {
    const Block& pick = *picked.emplace_back(TakeRandom(candidates));
    std::erase_if(candidates, [&](const Ref<Block>& cell) {
      return (xCheck && cell->indexX == pick.indexX) || (yCheck && cell->indexY == pick.indexY);
    });
  }
  return picked;
}

// For the stage

bool BlockManager::CheckFree(bool typeChangeCheck) const {
  if (releaseFlag || fallTotal > 0 || releaseTotal > 0 || swapTotal > 0) return false;
  return !typeChangeCheck || !TypeChangeEffect::CheckActive();
}

void BlockManager::ResultAction(bool resultFlag) {
  Block::Attribute& flower = attribute(Type::Flower);
  // A type has one record, so this reaches every flower at once.
  flower.releasePossible = flower.sideReleaseFlag = plateChangeFlag = !resultFlag;
}

void BlockManager::SetMoves5Left() {
  // While the notice is up, further calls do nothing; FinishMoves5Left arms it again.
  if (std::exchange(moves5LeftFlag, true)) return;
  Moves5Left->SetActive(true);
  for (WidgetTween* tween : Moves5Left->GetAllInChildren<WidgetTween>()) tween->Restart();
}

void BlockManager::FinishMoves5Left() {
  Moves5Left->SetActive(false);
  moves5LeftFlag = false;
}

bool BlockManager::SetSpecialBlock() {
  static constexpr std::array Specials{Type::Bomb, Type::LineXRelease, Type::LineYRelease, Type::SameColorRelease};
  const Refs<Block> plain = Select(cells(), [](const Block& cell) {
    return cell.type == Type::Normal && !cell.releaseFlag && !cell.releasePossibleStop;
  });
  // Leaves before either draw. The kind is drawn before the cell, and changing that order would
  // change what a seed replays.
  if (plain.empty()) return false;
  const Type special = PickRandom(Specials);
  PickRandom(plain)->TypeChangeTweenStart(special, false);
  return true;
}
