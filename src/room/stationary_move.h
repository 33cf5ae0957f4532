// What a finger can do to the floor and to the furniture on it.
#pragma once

#include <deque>
#include <functional>

#include "engine/core/math.h"
#include "engine/scene/component.h"

class CageManager;
class FurnitureManager;

namespace engine {
class BoxCollider;
class Sprite;
}  // namespace engine

// The bare floor: a double tap calls a cat to the spot.
class EmptyCollision : public engine::Component {
 public:
  engine::Ref<CageManager> cageManager;

  void TouchEventDown();

  void OnFrame() override;
  void Receive(engine::Message& message) override;

 private:
  bool touchFlag = false;  // a first tap waits for its second
  float noneTouchTime = 0;
};

// A movable piece takes double taps as the floor does. A finger resting on it picks it up, and some can be thrown.
class StationaryMove : public EmptyCollision {
 public:
  struct CollisionType {
    bool side = false;  // the left or the right wall
    bool end = false;   // the top or the bottom
  };

  engine::Ref<FurnitureManager> furnitureManager;
  engine::Ref<engine::BoxCollider> boxCollider;
  engine::Refs<engine::Sprite> stationarySpriteList;  // faded while it is held
  bool throwFlag = false;
  float WallYTopGap = 100, WallYUnderGap = 100, wallXLeftGap = 0, wallXRightGap = 0;

  // While it is held: this frame's movement or, if it can be thrown, its position.
  std::function<void(engine::Vec3)> catchAction;
  // In flight: its x, its y and its horizontal speed.
  std::function<void(engine::Vec3)> throwAction;
  std::function<void(engine::Vec3)> stopAction;

  bool catchFlag = false;
  float throwTimer = 0;
  engine::Vec2 velocity{0};

  // Pushes it inside the room.
  CollisionType CheckCollisionWall();
  void TouchEventDown();
  void TouchEventStationary();

  void OnStart() override;
  void OnFrame() override;
  void Receive(engine::Message& message) override;

 private:
  void Hold(bool held);
  void UpdateCatch();
  void Release(engine::Vec2 lastMovement);
  void UpdateThrow();

  float count = 0;  // seconds that the finger has rested on it
  std::deque<engine::Vec2> deltaPositionList;
};
