// How a block starts to leave its cell. The board finishes the job when the wave ends (release.cpp).
#include "board/block_manager.h"
#include "board/common.h"
#include "board/effects/board_effects.h"

using namespace board;

namespace {

void PlayBirthSound(BlockType type) {
  if (type == BlockType::SameColorRelease || type == BlockType::AutoReleaseSameColorRelease) {
    PlayUnlessPlaying(Sound::RainbowBlockCreate);
  } else if (type == BlockType::CrossRelease || type == BlockType::AutoReleaseCrossRelease) {
    PlayUnlessPlaying(Sound::SpecialMixLine);
  } else if (type >= BlockType::Bomb && type <= BlockType::AutoReleaseLineYRelease) {
    PlayUnlessPlaying(Sound::SpecialBlockCreate);
  }
}

}  // namespace

void Block::ReleaseTweenStart(bool specialReleaseFlag, bool forcing) {
  const Attribute& rules = attribute();
  if (releaseFlag || clover) return;
  if (!forcing && (!rules.releasePossible || releasePossibleStop || !resting())) return;

  AddLife(-1);
  if (lifePoint > 0) {
    // A fall of no height: the block takes no second hit from this wave, and its landing asks for a judge.
    blockManager->damageEffect->Create(*this);
    StartFall(0);
    return;
  }

  JoinWave();
  ReleaseEffect::Create(*this);
  SendAll(rules.releaseTweenStartMethodList);
  if (rules.slowTime > 0.1f) blockManager->SlowStart(rules.slowScale, rules.slowTime);
  BreakPlateAndLock();

  if (!rules.specialBlockToHinderList.empty()) {
    for (Block* cell : blockManager->cells()) {
      if (!Contains(rules.specialBlockToHinderList, cell->type)) continue;
      cell->particleFlag = false;
      cell->TypeChangeTweenStart(BlockType::Hinder, false);
    }
  }
  if (specialReleaseFlag) SpecialRelease();
}

void Block::TypeChangeTweenStart(BlockType newType, bool specialReleaseFlag) {
  const Attribute& rules = attribute();
  if (releaseFlag || !rules.releasePossible || releasePossibleStop || rules.enemyFlag || !resting()) {
    changeTypeTemp = newType;
    return;
  }

  PlayBirthSound(newType);
  changeType = newType;
  changeTypeTemp = BlockType::Normal;
  JoinWave();
  engine::tween::Stop(this);
  TypeChangeEffect::Create(*this);
  BreakPlateAndLock();
  if (specialReleaseFlag) SpecialRelease();
}

// Nothing waits for an effect to play out, so a release counts as finished as soon as it starts.
void Block::JoinWave() {
  releaseFlag = blockManager->releaseFlag = true;
  ++blockManager->releaseTotal;
  ++blockManager->releaseFinish;
  blockManager->AddReleaseScore(*this);
}

void Block::BreakPlateAndLock() {
  if (attribute().releaseChangeType.empty()) AddPlateLife(-1);
  if (rebornCount == RebornLockFull) RebornCount(0);
}

void Block::ReleaseTweenEnd() {
  if (const auto& finish = attribute().releaseTweenFinishMethodListBlock) finish(*this);
}

void Block::ClearBlockTweenStart() {
  if (!resting() || !OnBottom()) return;
  blockManager->rainbowBlockEffect->Create(*this);
  --blockManager->ClearBlockTotal(blockColor);
  --blockManager->ClearBlockExist(blockColor);
  --blockManager->clearBlockExist;
  blockManager->BlockReleaseAndCreate(indexX, indexY);
  Play(Sound::ClearBlock);
}

// A key that can fall no further comes back in at the top.
void Block::CheckKeyBottom() {
  if (type != BlockType::LockDoorKey || releaseFlag || !OnBottom()) return;
  ++blockManager->keyCreateNum;
  ReleaseTweenStart(false, true);
}
