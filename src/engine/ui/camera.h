// A camera looks at the world from its node's position and shows the panels that name it. Everything else is seen by
// the screen's own camera, which stands at the origin with size 1 and depth 0.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Camera : public Component {
 public:
  float orthographicSize = 1;     // 1 shows 800 units from top to bottom; larger shows more
  int depth = 0;                  // higher is drawn later
  Rect viewport{{0, 0}, {1, 1}};  // as shares of the screen, from the bottom left

  // Screen points are touch positions: units from the bottom left.
  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec2 world) const;
  Affine View() const;  // from the world to the screen
  Rect ScreenArea() const;
};

// The same for the screen's own camera.
inline Vec2 ScreenToWorld(Vec2 screen) { return screen - Vec2(ScreenWidth, ScreenHeight) / 2.0f; }
inline Vec2 WorldToScreen(Vec2 world) { return world + Vec2(ScreenWidth, ScreenHeight) / 2.0f; }

}  // namespace engine
