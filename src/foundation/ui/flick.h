// Makes its node trail the finger, held where it was grabbed.
#pragma once

#include "engine/scene/node.h"

namespace engine {
class Camera;
}

class Flick : public engine::Component {
 public:
  engine::Ref<engine::Camera> mainCamera;  // unset: the screen's own
  float speed = 10;                        // how much of the gap it closes in a second
  engine::Vec3 finishPosition;

  // The same by the pointer's button, for a caller that runs it in place of the frame.
  void MouseFlick();

  void OnFrame() override;

 private:
  void Follow(bool began, bool held, engine::Vec2 screen);

  engine::Ref<engine::Node> pivot;  // under the finger, while the node follows it
};
