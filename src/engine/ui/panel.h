// A panel groups the widgets and colliders below it: it orders them against other panels, fades and clips them, and
// says which camera sees them. What lies under no panel has depth 0 on the screen's own camera.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Camera;

class Panel final : public Component {
 public:
  Panel() = default;
  explicit Panel(int depth) : depth(depth) {}

  bool clips() const { return clipSize != Vec2(0); }

  int depth = 0;    // added to the depth of the panel above it
  float alpha = 1;  // multiplied by that of the panel above it
  // In the node's own units; a size of (0, 0) clips nothing.
  Vec2 clipSize{0, 0};
  Vec2 clipCenter{0, 0};
  Ref<Camera> camera;  // unset: that of the panel above it
};

}  // namespace engine
