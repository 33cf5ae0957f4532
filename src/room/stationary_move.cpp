#include "room/stationary_move.h"

#include <numeric>

#include "core/main_manager.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/camera.h"
#include "engine/ui/collider.h"
#include "engine/ui/sprite.h"
#include "room/cage_manager.h"
#include "room/furniture_manager.h"
#include "room/visit_manager.h"

using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float DoubleTouchForgiveTime = 0.5f, CatchLimit = 0.6f;
constexpr size_t DeltaPositionNum = 10;
constexpr float ThrowTimeRatio = 5, ThrowTimeMin = 0.2f, ThrowTimeMax = 2;
constexpr float ThrowPower = 10, ThrowInertia = 0.95f, ThrowGravity = 0.98f, ThrowVelocityMax = 100;

// True when the value was at or beyond a bound.
bool Confine(float& value, float low, float high) {
  if (value > low && value < high) return false;
  value = value <= low ? low : high;
  return true;
}

}  // namespace

void EmptyCollision::TouchEventDown() {
  if (cageManager->CheckWindowOpen()) return;
  if (touchFlag) cageManager->DoubleTouch({engine::ScreenToWorld(engine::input::PointerPosition()), 0});
  touchFlag = !touchFlag;
  noneTouchTime = 0;
}

void EmptyCollision::OnFrame() {
  noneTouchTime += engine::clock::Delta();
  if (noneTouchTime >= DoubleTouchForgiveTime) touchFlag = false;
}

void EmptyCollision::Receive(engine::Message& message) { ENGINE_ANSWER(message, TouchEventDown); }

void StationaryMove::OnStart() { cageManager->moveItemList.emplace_back(this); }

StationaryMove::CollisionType StationaryMove::CheckCollisionWall() {
  const float scaleHalf = std::max(boxCollider->size.x, boxCollider->size.y) / 2;
  const Vec2 reach = Vec2(CatManager::WallX, CatManager::WallY) - scaleHalf;
  Vec3& at = node().localPosition;
  return {.side = Confine(at.x, wallXLeftGap - reach.x, reach.x - wallXRightGap),
          .end = Confine(at.y, WallYUnderGap - reach.y, reach.y - WallYTopGap)};
}

void StationaryMove::TouchEventDown() {
  count = 0;  // or a run of taps on the bowl would add up to a hold
  EmptyCollision::TouchEventDown();
}

void StationaryMove::TouchEventStationary() {
  const bool free = !VisitManager::VisitMode && !cageManager->CheckWindowOpen() && !cageManager->CheckCatsCatch() &&
                    !cageManager->CheckItemCatch();
  count = free ? count + engine::clock::Delta() : 0;
  if (count >= CatchLimit) Hold(true);
}

void StationaryMove::Hold(bool held) {
  count = 0;
  catchFlag = held;
  deltaPositionList.clear();
  // An empty bowl's food is invisible, and stays so.
  for (const auto& sprite : stationarySpriteList) {
    if (sprite->color.a > 0) sprite->color.a = held ? 0.5f : 1;
  }
}

void StationaryMove::OnFrame() {
  EmptyCollision::OnFrame();
  if (catchFlag) UpdateCatch();
  if (throwFlag && throwTimer > 0) UpdateThrow();
}

void StationaryMove::UpdateCatch() {
  const auto touches = engine::input::Touches();
  if (touches.empty()) return Hold(false);
  const engine::Touch& touch = touches.front();
  if (touch.phase == TouchPhase::Began) deltaPositionList.clear();

  Vec3& at = node().localPosition;
  const Vec3 before = at;
  node().position({engine::ScreenToWorld(touch.position), node().position().z});
  const Vec2 movement = at - before;
  if (deltaPositionList.size() == DeltaPositionNum) deltaPositionList.pop_front();
  deltaPositionList.push_back(movement);

  CheckCollisionWall();
  if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
    Release(movement);
  } else {
    throwTimer = 0;
    velocity = Vec2(0);
  }
  if (catchAction) catchAction(throwFlag ? at : at - before);
}

void StationaryMove::Release(Vec2 lastMovement) {
  const Vec2 swipe = std::accumulate(deltaPositionList.begin(), deltaPositionList.end(), lastMovement);
  velocity = glm::clamp(swipe, -ThrowVelocityMax, ThrowVelocityMax);
  const float strength = (std::abs(velocity.x) + std::abs(velocity.y)) / ThrowVelocityMax / 2;
  throwTimer = std::clamp(ThrowTimeRatio * strength, ThrowTimeMin, ThrowTimeMax);

  MainManager::instance->updateUserOuchiInfo = true;
  furnitureManager->UpdatePositionDatabase();
}

void StationaryMove::UpdateThrow() {
  const float delta = engine::clock::Delta();
  Vec3& at = node().localPosition;
  throwTimer -= delta;
  at += Vec3(velocity * delta * ThrowPower, 0);
  const CollisionType hit = CheckCollisionWall();
  if (hit.side) velocity.x = -velocity.x;
  if (hit.end) velocity.y = -velocity.y;
  velocity = velocity * ThrowInertia - Vec2(0, ThrowGravity);

  if (throwTimer > 0) {
    if (throwAction) throwAction({at.x, at.y, velocity.x});
    return;
  }
  throwTimer = 0;
  velocity = Vec2(0);
  if (stopAction) stopAction(at);
}

void StationaryMove::Receive(engine::Message& message) { ENGINE_ANSWER(message, TouchEventDown, TouchEventStationary); }
