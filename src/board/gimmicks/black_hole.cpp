/*
 * Lets holes drift until BlackHoleMove pairs them with random cells, then runs each swallow as a
 * chain of tweens on the block, every step started by name when the one before it ends.
 * blackHoleAnimeNum ties the two halves together: it counts the running swallows, and
 * UpdateBlackHole leaves that many holes at the front of the list alone. The chain ends in
 * EndBlackHoleTween, which lowers the count and hands over to SwapFinish.
 */
#include "board/gimmicks/black_hole.h"

#include "board/block_manager.h"
#include "board/common.h"

using namespace engine;
using namespace board;

namespace {

constexpr float BlackHoleMoveTimeMin = 1, BlackHoleMoveTimeAdd = 9;
constexpr float BlackHoleMoveSpeed = 100;
constexpr float BlackHoleRotSpeed = 2.5f;  // degrees a frame
constexpr float WallX = 240, WallY = 400;

constexpr float blackHoleScaleTime = 0.5f;  // of each of a swallow's three acts
constexpr float blackHoleRotValue = 180;

// Where a hole drifts decides nothing, so it draws from the decorative stream.
void DriftAlong(float& position, float& speed, float& timer, float wobble, float limit) {
  timer -= clock::Delta();
  if (timer <= 0) {
    timer = BlackHoleMoveTimeMin + random::Decoration().Range(0.0f, BlackHoleMoveTimeAdd);
    // Up to 50 units a second either way. The wobble, between -1 and 1, then scales it and turns
    // it round from time to time.
    speed = random::Decoration().Range(-0.5f, 0.5f) * BlackHoleMoveSpeed;
  }
  position += speed * wobble * clock::Delta();
  if (std::abs(position) < limit) return;
  position = std::copysign(limit, position);
  speed = -speed;
}

tween::Options Act(Ease ease, Action onComplete = {}) {
  return {.time = blackHoleScaleTime, .ease = ease, .onComplete = std::move(onComplete)};
}

}  // namespace

void BlackHole::Drift() {
  Node& picture = sprite->node();
  // Half the drawn width is taken off the walls so that the rim, not the centre, stops there: a
  // picture 80 wide at scale 1 may move 200 sideways and 360 up or down.
  const float half = sprite->size.x * picture.localScale.x / 2;
  Vec3& position = node().localPosition;
  DriftAlong(position.x, move.x, timerX, std::sin(clock::GameTime()), WallX - half);
  // Sine on one axis and cosine on the other are never zero together, so the wobble alone does not
  // bring a hole to a halt.
  DriftAlong(position.y, move.y, timerY, std::cos(clock::GameTime()), WallY - half);
  picture.localAngles.z = std::fmod(picture.localAngles.z + BlackHoleRotSpeed, 360.0f);
}

void BlockManager::SetBlackHole(int num, Type changeType, std::string_view spriteName) {
  const Vec3 corner = blockBase->node().localPosition;
  for (int i = 0; i < num; ++i) {
    Node& copy = blackHoleSpriteBase->node().Copy();
    // The range is symmetric, so it does not matter which corner the template block sits in.
    copy.localPosition.x = corner.x * random::Decoration().Range(-1.0f, 1.0f);
    copy.localPosition.y = corner.y * random::Decoration().Range(-1.0f, 1.0f);
    copy.SetActive(true);
    BlackHole& hole = *blackHoleList.emplace_back(copy.Get<BlackHole>());
    hole.changeType = changeType;
    hole.sprite->spriteName(spriteName);
  }
}

// The holes that are swallowing are the first of the list.
void BlockManager::UpdateBlackHole() {
  for (std::size_t i = blackHoleAnimeNum; i < blackHoleList.size(); ++i) blackHoleList[i]->Drift();
}

void BlockManager::BlackHoleMove() {
  if (blackHoleList.empty() || !blackHoleFlag || changeFlag) return;
  blackHoleFlag = false;
  // Reset before the swallows start, because StartBlackHoleTween counts itself in.
  blackHoleAnimeNum = 0;

  Cells candidates, chosen;
  for (Block* cell : cells()) {
    if (cell->resting() && cell->attribute().inBlackHoleFlag && cell->RebornCount() != Block::RebornLockFull &&
        !cell->releasePossibleStop) {
      candidates.push_back(cell);
    }
  }
  for (const BlackHole* hole : blackHoleList) {
    // A refused lock stays among the candidates and may be drawn again, so the number of draws is
    // capped. A pick is erased, so no two holes share a cell.
    for (std::size_t tries = 0; tries < candidates.size(); ++tries) {
      Block* pick = PickRandom(candidates);
      if (pick->type == Type::Lock && hole->changeType != Type::Normal) continue;
      chosen.push_back(pick);
      std::erase(candidates, pick);
      break;
    }
  }
  // Cells go to the holes from index 0 on. With two cells and five holes, holes 0 and 1 swallow
  // while Drift goes on from index 2.
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    chosen[i]->StartBlackHoleTween(blackHoleList[i]->node(), blackHoleList[i]->changeType);
  }
}

// A swallow: the hole flies here, the block whirls away, and another whirls out. To the board it is one long swap.

void Block::InitBlackHole() { defaultScaleMoveObject = moveObject->localScale; }

void Block::StartBlackHoleTween(Node& hole, BlockType holeType) {
  // A second call during a swallow must not raise the counters again, since the chain lowers
  // blackHoleAnimeNum only once.
  if (std::exchange(blackHoleAnimeFlag, true)) return;
  ++blockManager->swapTotal;
  ++blockManager->blackHoleAnimeNum;
  statusValue = Status::Swap;
  blackHoleObject = hole;
  blackHoleChangeType = holeType;
  hole.SetActive(true);
  tween::MoveTo(hole, node().localPosition, Act(Ease::OutBack, Call(this, "BlackHoleTweenFirst")));
}

// Three tweens of equal length run together: the block shrinks and spins one way while the hole
// turns the other. The hole's turn and return carry the chain to its end, so a swallow lasts 3 x
// 0.5 = 1.5 seconds.
void Block::BlackHoleTweenFirst() {
  tween::ScaleTo(moveObject, Vec3(0), Act(Ease::OutQuad, Call(this, "MoveObjectTweenScaleEnd")));
  tween::RotateTo(blackHoleObject, tween::Z(blackHoleRotValue),
                  Act(Ease::Linear, Call(this, "BlackHoleTweenRotateEnd")));
  tween::RotateTo(moveObject, tween::Z(-blackHoleRotValue), Act(Ease::Linear, Call(this, "MoveObjectTweenRotateEnd")));
}

void Block::MoveObjectTweenScaleEnd() {
  // The type changes while the block is scaled to zero, so the switch is not seen.
  ChangeOtherColorType();
  tween::ScaleTo(moveObject, defaultScaleMoveObject, Act(Ease::OutBack));
}

void Block::BlackHoleTweenRotateEnd() {
  tween::RotateTo(blackHoleObject, tween::Z(0), Act(Ease::Linear, Call(this, "EndBlackHoleTween")));
}

void Block::MoveObjectTweenRotateEnd() { tween::RotateTo(moveObject, tween::Z(0), Act(Ease::Linear)); }

void Block::EndBlackHoleTween() {
  blackHoleAnimeFlag = false;
  --blockManager->blackHoleAnimeNum;
  SwapFinish();
}

void Block::ChangeOtherColorType() {
  releaseFlag = false;
  changeType = BlockType::Normal;
  // The colour decides play, so it does not come from the decorative stream.
  blockColor = random::Range(0, blockManager->blockColorTotal);
  // A lock stays a lock and only its colour is drawn anew.
  SetType(type == BlockType::Lock ? type : blackHoleChangeType);
  ResetPose();
}
