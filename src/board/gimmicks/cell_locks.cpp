// Two locks that belong to the cell and not to its block: rails that allow swaps along one axis only, and vines that
// hold the block until it is released and then grow back over three moves.
#include "board/block_manager.h"
#include "board/sprite_names.h"

namespace {

constexpr float Lock2TurnShare = 0.2f;  // of the angle still to go, each fixed step

}  // namespace

void Block::InitLock2() { lock2Sprite->node().SetActive(lock2FlagValue); }

void Block::lock2Flag(bool locked) {
  lock2FlagValue = locked;
  InitLock2();
}

void Block::lock2IsXFlag(bool value) {
  if (value != lock2IsXFlag()) lock2AngleType(lock2AngleTypeValue + 1);
}

bool Block::Lock2SwapSuccessCheck(const Block& partner) const {
  return !lock2FlagValue || (lock2IsXFlag() ? partner.indexX == indexX : partner.indexY == indexY);
}

bool Block::Lock2SwapSuccessCheck(const Block& blockA, const Block& blockB) {
  return blockA.Lock2SwapSuccessCheck(blockB) && blockB.Lock2SwapSuccessCheck(blockA);
}

void Block::UpdateLock2() {
  if (!lock2FlagValue) return;
  const float goal = 90.0f * lock2AngleTypeValue;
  float& angle = lock2Sprite->node().localAngles.z;
  if (std::abs(goal - angle) > 180) angle -= 360;
  angle = engine::Lerp(angle, goal, Lock2TurnShare);
}

void Block::InitRebornCount() {
  if (rebornLockFlag) rebornLockSprite->node().SetActive(true);
}

void Block::RebornCount(int value) {
  if (!rebornLockFlag || !rebornLockSprite) return;
  if (value > rebornCount && !attribute().inRebornLockFlag) return;
  rebornCount = std::clamp(value, 0, RebornLockFull);
  rebornLockSprite->spriteName(board::spriteNamesRebornLock[rebornCount]);
  fallFlagCustom = swapPossibleCustom = rebornCount != RebornLockFull;
}
