/*
 * Keeps a value between 0 and 1 and shows it through the knob and the bar, whether it is set by
 * code or by the pointer.
 */
#include "engine/ui/slider.h"

#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/ui/sprite.h"
#include "engine/ui/survey.h"

namespace engine {

void Slider::value(float value) {
  // NaN becomes 0.
  const float before = std::exchange(value_, std::isnan(value) ? 0 : Clamp01(value));
  Show();
  if (value_ != before) onChange();
}

void Slider::Show() {
  if (knob) knob->localPosition.x = (value_ - 0.5f) * length;
  if (!bar) return;
  if (bar->fill == Fill::None) bar->fill = Fill::Horizontal;
  bar->fillAmount = value_;
}

void Slider::OnPress(bool) {
  if (running()) FollowPointer();
}

void Slider::OnDrag(Vec2) { FollowPointer(); }
// At length 100, a pointer 25 units right of the centre gives 0.75.
void Slider::FollowPointer() { value((NodeToScreen(node()).Inverse() * input::PointerPosition()).x / length + 0.5f); }

}  // namespace engine
