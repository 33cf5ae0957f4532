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
class Camera;
class Sprite;
}  // namespace engine

// What the floor and the movable pieces share: a double tap calls a cat to the spot, and either can be held.
class RoomTouchTarget : public engine::Component {
 public:
  engine::Ref<CageManager> cageManager;
  engine::Ref<engine::Camera> camera;                 // unset: the screen's own
  engine::Refs<engine::Sprite> stationarySpriteList;  // faded while it is held
  bool catchFlag = false;

  // Whether a first tap waits for its second.
  void Init(bool flag);
  void SetStationary();
  void InitStationary();
  void TouchEventDown();

  void OnFrame() override;

 protected:
  // From the screen to the cats' space.
  virtual engine::Vec2 PlaceInRoom(engine::Vec2 screen) const = 0;

  float count = 0;                        // seconds that the finger has rested on it
  engine::Vec2 catchPos{0}, touchPos{0};  // on the screen

 private:
  void Hold(bool held);

  bool touchFlag = false;
  float noneTouchTime = 0;
};

// The bare floor. It is held only where a scene sends it SetStationary, and then pans its panels sideways.
class EmptyCollision : public RoomTouchTarget {
 public:
  engine::Refs<engine::Node> panelList;

  void TouchEventUp() { InitStationary(); }

  void OnFrame() override;
  void Receive(engine::Message& message) override;

 private:
  engine::Vec2 PlaceInRoom(engine::Vec2 screen) const override;
};

// A movable piece. A finger resting on it picks it up, and some can be thrown.
class StationaryMove : public RoomTouchTarget {
 public:
  // The walls that were hit, as bits.
  enum class CollisionType { None = 0, Up = 1, Down = 2, Left = 4, Right = 8 };
  friend constexpr CollisionType operator|(CollisionType a, CollisionType b) {
    return CollisionType(static_cast<int>(a) | static_cast<int>(b));
  }
  friend constexpr bool operator&(CollisionType a, CollisionType b) {
    return (static_cast<int>(a) & static_cast<int>(b)) != 0;
  }

  engine::Ref<FurnitureManager> furnitureManager;  // may be unset
  engine::Ref<engine::BoxCollider> boxCollider;
  float WallYTopGap = 100, WallYUnderGap = 100, wallXLeftGap = 0, wallXRightGap = 0;
  bool nonWall = false;

  bool throwFlag = false;
  float ThrowTimeRatio = 5, ThrowTimeMin = 0.2f, ThrowTimeMax = 2;
  float ThrowPower = 10, ThrowInertia = 0.95f, ThrowGravity = 0.98f;
  float ThrowVelocityMaxX = 100, ThrowVelocityMaxY = 100;

  // While it is held: this frame's movement or, if it can be thrown, its position.
  std::function<void(engine::Vec3)> catchAction;
  // In flight: its x, its y and its horizontal speed.
  std::function<void(engine::Vec3)> throwAction;
  std::function<void(engine::Vec3)> stopAction;

  float throwTimer = 0;
  engine::Vec2 velocity{0};

  // Takes the room's walls, the first time only.
  void InitWall();
  void InitWall(float halfWidth, float halfHeight, float topGap, float underGap);
  void InitWallReset();
  // Pushes it inside them.
  CollisionType CheckCollisionWall();
  void UpdatePositionDatabase();
  // Whether it is fixed because it is somebody else's. A guest may move a toy.
  bool VisitMode() const;
  void TouchEventStationary();

  void OnStart() override;
  void OnFrame() override;
  void Receive(engine::Message& message) override;

 private:
  engine::Vec2 PlaceInRoom(engine::Vec2 screen) const override;
  void UpdateCatch();
  void Release(engine::Vec2 lastMovement);
  void UpdateThrow();

  bool init = false;
  float wallX = 0, wallY = 0, wallYTopGap = 0, wallYUnderGap = 0, scaleHalf = 0;
  std::deque<engine::Vec2> deltaPositionList;
};
