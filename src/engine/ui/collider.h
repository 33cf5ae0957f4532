// A box that touches can hit.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Camera;

class BoxCollider final : public Component {
 public:
  BoxCollider() = default;
  explicit BoxCollider(Vec2 size, Vec2 center = {0, 0}) : size(size), center(center) {}

  // In the node's own units.
  Vec2 size{0, 0};
  Vec2 center{0, 0};
};

// The nearest enabled box under a screen point among those that the camera sees (null: the screen's own camera),
// clipped-out ones excepted. Nearest means the highest panel, then the smallest z, then the last in the tree.
BoxCollider* Raycast(Vec2 screen, const Camera* camera = nullptr);

// The box that a press there would reach: the one that is drawn last, of any camera. A box sorts as its node's widget
// does, or with widget depth 0 when it has none.
BoxCollider* TopmostCollider(Vec2 screen);

}  // namespace engine
