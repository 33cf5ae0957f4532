#include "engine/ui/button.h"

#include "engine/core/clock.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

constexpr float SunkScale = 0.94f, SunkDrop = 2, RiseSeconds = 0.08f;

}  // namespace

void Button::OnPress(bool pressed) {
  held_ = pressed;
  if (pressed) Sink(1);
}

void Button::OnDrag(Vec2) { held_ = false; }
void Button::OnClick() { onClick(); }

void Button::OnFrame() {
  if (!held_ && sunk_ > 0) Sink(std::max(0.0f, sunk_ - clock::UnscaledDelta() / RiseSeconds));
}

void Button::OnDisable() {
  held_ = false;
  Sink(0);
}

// Applies only the change, so that the face may be moved or scaled by others meanwhile.
void Button::Sink(float depth) {
  const float before = std::exchange(sunk_, depth);
  if (!face) return;
  const float factor = std::pow(SunkScale, depth - before);
  face->localScale *= Vec3(factor, factor, 1);
  face->localPosition.y -= SunkDrop * (depth - before);
}

}  // namespace engine
