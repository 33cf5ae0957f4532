// Scrolls the children of its node, which needs a clipping Panel, by dragging anything inside it or by the wheel, with
// momentum and a spring at the ends. It moves the node and moves the clip centre the opposite way, so the window onto
// the content stays where it is. The content is whatever active widgets lie below; if it is short it stays at the
// start.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Sprite;

class ScrollView : public Component {
 public:
  bool horizontal = false;
  float padding = 4;  // beyond the content, at both ends
  Ref<Sprite> thumb;  // outside the scrolled node; sized, moved and hidden to show the position

  // How far it is scrolled from the top or the left, in units.
  float offset() const;
  void offset(float value);
  void ResetPosition();
  void StopSpring();
};

}  // namespace engine
