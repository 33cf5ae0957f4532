/*
 * Turns touches in the room into double taps, panning, dragging and throwing. RoomTouchTarget
 * counts taps and marks what is held, EmptyCollision pans the room's panels, and StationaryMove
 * moves a single thing. A long enough press catches the thing, UpdateCatch moves it with the
 * finger, and Release turns the last movements into a velocity and a flight time. UpdateThrow then
 * flies it between the walls until the time is up. Owners follow along through the catch, throw
 * and stop actions.
 */
#include "room/stationary_move.h"

#include <numeric>

#include "core/main_manager.h"
#include "core/scene_names.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/collider.h"
#include "engine/ui/sprite.h"
#include "room/cage_manager.h"
#include "room/finger.h"
#include "room/furniture_manager.h"
#include "room/visit_manager.h"

using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;
using Hit = StationaryMove::CollisionType;

namespace {

constexpr float DoubleTouchForgiveTime = 0.5f;
// The number of latest movements that make up a swipe.
constexpr size_t DeltaPositionNum = 10;
constexpr float Speed = 4;  // of the panning, against the finger's

// Gives the bound that the value was at or beyond.
Hit Confine(float& value, float low, float high, Hit lowSide, Hit highSide) {
  // A value exactly on a bound counts as a hit. With bounds of -100 and 100, both 100 and 120 give
  // 100 and the high side.
  if (value > low && value < high) return Hit::None;
  const bool under = value <= low;
  value = under ? low : high;
  return under ? lowSide : highSide;
}

}  // namespace

void RoomTouchTarget::Init(bool flag) {
  touchFlag = flag;
  noneTouchTime = 0;
}

void RoomTouchTarget::TouchEventDown() {
  count = 0;  // or a run of taps on the bowl would add up to a hold
  if (cageManager->CheckWindowOpen()) return;
  if (touchFlag) cageManager->DoubleTouch({PlaceInRoom(engine::input::PointerPosition()), 0});
  // The first tap arms the flag and a second within half a second uses it up, so a third tap
  // counts as a first one again.
  Init(!touchFlag);
}

void RoomTouchTarget::SetStationary() {
  Hold(true);
  const auto touches = engine::input::Touches();
  // Both positions start at the finger, so the first panning step is measured from where the hold
  // began.
  catchPos = touchPos = touches.empty() ? Vec2(0) : touches.front().position;
}

void RoomTouchTarget::InitStationary() { Hold(false); }

void RoomTouchTarget::Hold(bool held) {
  count = 0;
  catchFlag = held;
  // An empty bowl's food is invisible, and stays so.
  for (const auto& sprite : stationarySpriteList) {
    if (sprite->color.a > 0) sprite->color.a = held ? 0.5f : 1;
  }
}

void RoomTouchTarget::OnFrame() {
  noneTouchTime += engine::clock::Delta();
  if (noneTouchTime >= DoubleTouchForgiveTime) touchFlag = false;
}

Vec2 EmptyCollision::PlaceInRoom(Vec2 screen) const {
  // Taking off the panel's shift turns a point on the screen into one in the panned room: with the
  // panel at 50, a finger at 120 is at 70 in the room.
  return FingerToWorld(camera, screen) - (panelList.empty() ? Vec2(0) : Vec2(panelList.front()->localPosition));
}

void EmptyCollision::OnFrame() {
  RoomTouchTarget::OnFrame();
  if (!catchFlag) return;
  const auto touches = engine::input::Touches();
  // A finger lifted over a cat sends the floor nothing.
  if (touches.empty()) return InitStationary();
  touchPos = touches.front().position;
  // The exchange stores the new position and gives back the old one, so each frame adds only its
  // own movement: 10 to the right moves the panels by 40.
  const float step = (touchPos.x - std::exchange(catchPos, touchPos).x) * Speed;
  for (const auto& panel : panelList) {
    panel->localPosition.x = std::clamp(panel->localPosition.x + step, -CatManager::WallX, CatManager::WallX);
  }
}

void EmptyCollision::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, TouchEventDown, TouchEventUp, SetStationary);
}

void StationaryMove::OnStart() {
  InitWall();
  cageManager->moveItemList.emplace_back(this);
}

void StationaryMove::InitWall() {
  // InRoom is asked first, so that a call elsewhere does not use up the single initialisation.
  // Both the furniture's start and this one's come here, and whichever is first sets the bounds.
  if (InRoom() && !std::exchange(init, true)) InitWallReset();
}

void StationaryMove::InitWallReset() { InitWall(CatManager::WallX, CatManager::WallY, WallYTopGap, WallYUnderGap); }

void StationaryMove::InitWall(float halfWidth, float halfHeight, float topGap, float underGap) {
  wallX = halfWidth;
  wallY = halfHeight;
  wallYTopGap = topGap;
  wallYUnderGap = underGap;
  // Half of the longer side serves for both axes, so a long, flat piece keeps the same distance
  // from all walls.
  if (boxCollider) scaleHalf = std::max(boxCollider->size.x, boxCollider->size.y) / 2;
}

Hit StationaryMove::CheckCollisionWall() {
  if (nonWall) return Hit::None;
  // With a wall at 200, a half size of 50 and gaps of 10, x may run from -140 to 140. In a corner
  // the result holds both sides.
  const Vec2 reach = Vec2(wallX, wallY) - scaleHalf;
  Vec3& at = node().localPosition;
  return Confine(at.x, wallXLeftGap - reach.x, reach.x - wallXRightGap, Hit::Left, Hit::Right) |
         Confine(at.y, wallYUnderGap - reach.y, reach.y - wallYTopGap, Hit::Down, Hit::Up);
}

// A toy stays movable on a visit; its new place is not stored, as FurnitureManager refuses to
// write then.
bool StationaryMove::VisitMode() const {
  return VisitManager::VisitMode && !(furnitureManager && furnitureManager->itemType == ItemCategory::Toy);
}

Vec2 StationaryMove::PlaceInRoom(Vec2 screen) const { return FingerToWorld(cageManager->catCamera, screen); }

void StationaryMove::TouchEventStationary() {
  const bool free = !VisitMode() && !cageManager->CheckWindowOpen() && !cageManager->CheckCatsCatch() &&
                    !cageManager->CheckItemCatch();
  // Any obstacle sets the count back to zero, so the press has to last 0.6 seconds without a
  // break.
  count = free ? count + engine::clock::Delta() : 0;
  constexpr float CatchLimit = 0.6f;
  if (count < CatchLimit) return;
  deltaPositionList.clear();
  SetStationary();
}

void StationaryMove::OnFrame() {
  RoomTouchTarget::OnFrame();
  // The catch comes before the throw: while a finger holds the thing, the timer is zeroed and no
  // flight can move it.
  if (catchFlag && !VisitMode()) UpdateCatch();
  if (throwFlag && throwTimer > 0) UpdateThrow();
}

void StationaryMove::UpdateCatch() {
  const auto touches = engine::input::Touches();
  // With no touch left the hold just ends, without a throw or a save.
  if (touches.empty()) return InitStationary();
  const engine::Touch& touch = touches.front();
  if (touch.phase == TouchPhase::Began) deltaPositionList.clear();

  Vec3& at = node().localPosition;
  const Vec3 before = at;
  node().position({FingerToWorld(camera, touch.position), node().position().z});
  // Measured before the wall check, so a swipe against a wall keeps its force.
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
  // What can be thrown reports its position; anything else reports how far it really moved after
  // the wall check.
  if (catchAction) catchAction(throwFlag ? at : at - before);
}

void StationaryMove::Release(Vec2 lastMovement) {
  const Vec2 swipe = std::accumulate(deltaPositionList.begin(), deltaPositionList.end(), lastMovement);
  const Vec2 limit{ThrowVelocityMaxX, ThrowVelocityMaxY};
  velocity = glm::clamp(swipe, -limit, limit);
  // Each axis gives a share from 0 to 1 of its limit, and their mean scales the flight time. With
  // limits of 100, a swipe of (150, -50) becomes (100, -50), with shares of 1 and 0.5 and a mean
  // of 0.75.
  const Vec2 strength = glm::abs(velocity) / limit;
  throwTimer = std::clamp(ThrowTimeRatio * (strength.x + strength.y) / 2, ThrowTimeMin, ThrowTimeMax);
  UpdatePositionDatabase();
}

void StationaryMove::UpdatePositionDatabase() {
  // Only a held piece of furniture is saved. Release leaves catchFlag set, so its call gets
  // through.
  if (!furnitureManager || !catchFlag) return;
  MainManager::instance->updateUserOuchiInfo = true;
  CheckCollisionWall();
  furnitureManager->UpdatePositionDatabase();
}

void StationaryMove::UpdateThrow() {
  const float delta = engine::clock::Delta();
  Vec3& at = node().localPosition;
  throwTimer -= delta;
  at += Vec3(velocity * delta * ThrowPower, 0);
  const CollisionType hit = CheckCollisionWall();
  // The wall check has already put the thing back on the bound, so turning the velocity sends it
  // inwards.
  if (hit & (Hit::Left | Hit::Right)) velocity.x = -velocity.x;
  if (hit & (Hit::Up | Hit::Down)) velocity.y = -velocity.y;
  // Slowing and gravity apply once a frame and are not scaled by the time passed, unlike the
  // movement above.
  velocity = velocity * ThrowInertia - Vec2(0, ThrowGravity);

  if (throwTimer > 0) {
    if (throwAction) throwAction({at.x, at.y, velocity.x});
    return;
  }
  throwTimer = 0;
  // The flight is cleared before the action runs, so whatever the action sets is kept.
  velocity = Vec2(0);
  if (stopAction) stopAction(at);
}

void StationaryMove::Receive(engine::Message& message) { ENGINE_ANSWER(message, TouchEventDown, TouchEventStationary); }
