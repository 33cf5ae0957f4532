#include "engine/ui/widget_tween.h"

#include "engine/core/clock.h"
#include "engine/scene/node.h"
#include "engine/ui/panel.h"
#include "engine/ui/widget.h"

namespace engine {

void WidgetTween::ResetToBeginning() {
  progress_ = waited_ = 0;
  forward_ = true;
  Apply(0);
}

void WidgetTween::PlayForward() {
  forward_ = true;
  enabled(true);
}

void WidgetTween::PlayReverse() {
  forward_ = false;
  enabled(true);
}

void WidgetTween::Restart() {
  ResetToBeginning();
  PlayForward();
}

void WidgetTween::OnFrame() {
  float seconds = clock::UnscaledDelta();
  if (waited_ < delay) {
    waited_ += seconds;
    if (waited_ < delay) return;
    seconds = waited_ - delay;
  }
  const float step = duration > 0 ? seconds / duration : 1;
  progress_ += forward_ ? step : -step;
  const bool atEnd = forward_ ? progress_ >= 1 : progress_ <= 0;
  const bool finished = atEnd && (style == Style::Once || duration <= 0);
  if (atEnd && !finished) {
    if (style == Style::PingPong) {
      progress_ = forward_ ? 2 - progress_ : -progress_;
      forward_ = !forward_;
    } else {
      progress_ -= std::floor(progress_);
    }
  }
  progress_ = Clamp01(progress_);
  Apply(Eased(ease, progress_));
  if (!finished) return;
  waited_ = 0;
  enabled(false);
  onFinished();
}

void PositionTween::Apply(float factor) { node().localPosition = Lerp(from, to, factor); }
void ScaleTween::Apply(float factor) { node().localScale = Lerp(from, to, factor); }
void RotationTween::Apply(float factor) { node().localAngles.z = Lerp(from, to, factor); }

void ColorTween::Apply(float factor) {
  if (Widget* widget = node().Get<Widget>()) widget->color = Lerp(from, to, factor);
}

void AlphaTween::Apply(float factor) {
  if (Panel* panel = node().Get<Panel>()) {
    panel->alpha = Lerp(from, to, factor);
  } else if (Widget* widget = node().Get<Widget>()) {
    widget->color.a = Lerp(from, to, factor);
  }
}

}  // namespace engine
