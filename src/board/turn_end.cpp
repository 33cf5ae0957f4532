// When a cascade has settled the board takes its own turn: enemies move, bombs count down, eaters eat, vines grow,
// conveyors run and black holes swallow.
#include "board/block_manager.h"
#include "board/common.h"
#include "board/effects/board_effects.h"

using namespace engine;
using namespace board;

namespace {

constexpr int Tries = 10;

// The first of a few random picks that will do, if any.
template <class Pick, class Accept>
Block* TryPicks(Pick pick, Accept accept) {
  for (int i = 0; i < Tries; ++i) {
    Block* cell = pick();
    if (cell && cell->resting() && cell->Swappable() && accept(*cell)) return cell;
  }
  return nullptr;
}

// A bomb must be at rest to go off, so one that is about to is left where it is.
bool Displaceable(const Block& cell) { return cell.timeBombCount != 1; }

bool Edible(const Block& cell) {
  const Block::Attribute& rules = cell.attribute();
  return !rules.enemyFlag && !rules.clearBlockFlag && !rules.inedibleFlag;
}

void Exchange(Block& mover, Block& partner) {
  mover.blockManager->BlockSwap(&mover, &partner);
  mover.SwapStart(&partner, true);
  partner.SwapStart(&mover, true);
}

}  // namespace

void BlockManager::UpdateCombo() {
  if (comboCount == 0 || fallTotal != 0 || releaseTotal != 0 || swapTotal != 0) return;
  comboCount = 0;
  for (Block* cell : columns()) MoveByItself(*cell);

  Cells eaters;
  if (userSwapFlag && !changeFlag) {
    bool wentOff = false;
    for (Block* cell : columns()) {
      wentOff |= CountDown(*cell);
      if (cell->attribute().eatFlag) eaters.push_back(cell);
      cell->RebornCount(cell->RebornCount() + 1);
    }
    if (wentOff) timeBlockBreakFlag = 2;
  }
  if (EatBlockCheck(std::move(eaters), false)) userSwapFlag = false;
  CheckEatBlockBreakFlag();

  LineMove();
  BlackHoleMove();
  SendHooks(comboFinishCallMethodList);
  SendHooks(judgeTimingCallMethodList);
}

Block* BlockManager::RandomNeighbor(const Block& block) const {
  const Step step = PickRandom(Sides);
  return GetBlock(block.indexX + step.dx, block.indexY + step.dy);
}

void BlockManager::MoveByItself(Block& block) {
  const Block::Attribute& rules = block.attribute();
  if (!block.resting()) return;

  if (rules.autoMoveFlag) {
    if (Block* partner = TryPicks([&] { return RandomNeighbor(block); }, Displaceable)) Exchange(block, *partner);
  } else if (rules.autoColorChangeFlag) {
    block.ChangeBlockColor(RandomIndex(rules.spriteNames));
    block.UpdateParticle();
    block.particle->Play();
    judgeFlag = true;
  } else if (rules.autoLongSwapFlag) {
    const auto anywhere = [this] { return PickRandom(PickRandom(blocks)).get(); };
    Block* partner = TryPicks(anywhere, [&](const Block& cell) { return &cell != &block && Displaceable(cell); });
    if (!partner) return;
    block.UpdateParticle();
    block.particle->Play();
    Exchange(block, *partner);
  }
}

// True when a time bomb went off.
bool BlockManager::CountDown(Block& block) {
  if (timeBlockBreakFlag > 0 || block.releasePossibleStop || block.timeBombCount <= 0) return false;
  const Block::Attribute& rules = block.attribute();
  const bool ranOut = --block.timeBombCount == 0;
  if (ranOut) {
    for (const CallMethod& hook : std::vector(restTouchTimeBombCallMethodList)) hook.Send("1");
    if (rules.restTouchTimeBombFlag) {
      timeBombBlockEffect->Create(block, block);
      timeBombBlockEffect->CreateRestTouch(block);
      block.ReleaseTweenStart();
    } else if (rules.restTouchEnemyFlag) {
      block.timeBombCount = rules.timeBombCount;
    }
    Play(Sound::TimeBomb);
  }
  block.ShowTimeBombCount();
  return ranOut && rules.restTouchTimeBombFlag;
}

// One eater eats one neighbour. False when the eaters have no turn now.
bool BlockManager::EatBlockCheck(Cells eatBlockList, bool eatCreateFrag) {
  if (eatCreateFrag || eatBlockBreakFlag || !userSwapFlag) return false;
  while (!eatBlockList.empty()) {
    const Block& eater = *TakeRandom(eatBlockList);
    if (eater.releasePossibleStop) continue;
    if (Block* meal = TryPicks([&] { return RandomNeighbor(eater); }, Edible)) {
      meal->SetType(Type::EatBlock);
      ReleaseEffect::Create(*meal);
      Play(Sound::MouseCrush);
      break;
    }
  }
  return true;
}

// After a bomb goes off, the next turn's end neither counts down nor lets the eaters eat.
void BlockManager::CheckEatBlockBreakFlag() {
  if (timeBlockBreakFlag > 0) --timeBlockBreakFlag;
  eatBlockBreakFlag = timeBlockBreakFlag > 0;
}
