// Scrolls the children of its node, which needs a clipping Panel, by dragging anything inside it or by the wheel, with
// momentum and a spring at the ends. It moves the node and moves the clip centre the opposite way, so the window onto
// the content stays where it is. The content is whatever active widgets lie below; if it is short it stays at the
// start.
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Panel;
class Sprite;

class ScrollView final : public Component {
 public:
  bool horizontal = false;
  float padding = 4;  // beyond the content, at both ends
  Ref<Sprite> thumb;  // outside the scrolled node; sized, moved and hidden to show the position

  // How far it is scrolled from the top or the left, in units.
  float offset() const;
  void offset(float value);
  void ResetPosition();
  void StopSpring();

  // For the pointer. Grab tells whether it caught the content in a fast glide; Drag takes screen units.
  bool Grab();
  void Drag(Vec2 delta);
  void Release() { held_ = false; }
  void TurnWheel(float notches);

  void OnLateFrame() override;
  void OnDisable() override;

 private:
  struct Range {
    float low = 0, high = 0;

    float Clamp(float value) const { return std::clamp(value, low, high); }
  };

  Panel& panel() const;
  Vec2 Forward() const { return horizontal ? Vec2(1, 0) : Vec2(0, -1); }
  Range Limits() const;
  void MoveTo(float value);
  void Glide(Range limits, float seconds);
  void PlaceThumb(Range limits);

  mutable std::optional<Vec2> home_;  // the clip centre before any scrolling
  bool held_ = false;
  float speed_ = 0;
  float dragged_ = 0;    // in this frame
  float wheelLeft_ = 0;  // still to be scrolled
};

}  // namespace engine
