// Tells whatever lies under the first finger what that finger is doing, in every frame, by the messages
// "TouchEventDown", "TouchEventStationary", "TouchEventMove" and "TouchEventUp".
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class BoxCollider;
class Camera;
class Node;
struct Touch;
}  // namespace engine

class TouchEventCamera : public engine::Component {
 public:
  enum class Event { None, Wait, Down, Stationary, Move, Up };

  // A finger is still resting until it has strayed by this share of the screen's height.
  static constexpr float StationaryAdjust = 0.05f;

  engine::Ref<engine::Camera> targetCamera;  // its node's; without one, the screen's own
  // What a lesson asks the player to tap: a touch that lands on it goes to it, whatever walks in front.
  engine::Ref<engine::Node> first;
  Event event = Event::None;

  void OnStart() override;
  void OnFrame() override;

 private:
  Event GetEvent(const engine::Touch& touch);
  engine::BoxCollider* Hit(engine::Vec2 screen) const;

  engine::Vec2 oldScreenPosition{0};
};
