// Turns raw touches into presses, drags and clicks on the topmost collider.
#pragma once

#include "engine/core/math.h"

namespace engine {

// A running component that also derives from this hears what happens to its node's collider.
class PointerListener {
 public:
  virtual void OnPress(bool /*pressed*/) {}
  // In screen units, once the pointer has moved far enough to mean it. A scroll view above the node takes it too.
  virtual void OnDrag(Vec2 /*delta*/) {}
  // After OnPress(false), when released over the same collider; never after a drag.
  virtual void OnClick() {}

 protected:
  ~PointerListener() = default;
};

// Call once a frame, after input::BeginFrame and before the world's step.
void RoutePointer();

}  // namespace engine
