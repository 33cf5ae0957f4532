/*
 * Maps between world and screen through one transform, View, which WorldToScreen applies and
 * ScreenToWorld inverts.
 */
#include "engine/ui/camera.h"

#include "engine/scene/node.h"

namespace engine {

Rect Camera::ScreenArea() const {
  const Vec2 screen(ScreenWidth, ScreenHeight);
  return {viewport.min * screen, viewport.max * screen};
}

Affine Camera::View() const {
  // A size of 0 counts as 1, which avoids a division by zero.
  const float zoom = viewport.size().y / (orthographicSize == 0 ? 1 : orthographicSize);
  // Puts the node's position at the viewport's centre.
  return {{zoom, 0}, {0, zoom}, ScreenArea().center() - Vec2(node().position()) * zoom};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const { return View().Inverse() * screen; }
Vec2 Camera::WorldToScreen(Vec2 world) const { return View() * world; }

}  // namespace engine
