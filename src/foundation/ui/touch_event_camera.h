// Tells whatever lies under the first finger what that finger is doing, in every frame, by the messages
// "TouchEventDown", "TouchEventStationary", "TouchEventMove" and "TouchEventUp".
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
struct Touch;
}  // namespace engine

class TouchEventCamera : public engine::Component {
 public:
  enum class Event { None, Wait, Down, Stationary, Move, Up };

  // A finger is still resting until it has strayed by this share of the screen's height.
  static constexpr float StationaryAdjust = 0.05f;

  engine::Ref<engine::Camera> targetCamera;  // its node's; without one, the screen's own
  Event event = Event::None;

  void OnStart() override;
  void OnFrame() override;

 private:
  Event GetEvent(const engine::Touch& touch);

  engine::Vec2 oldScreenPosition{0};
};
