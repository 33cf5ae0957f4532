// Animations that sit on a node as components. One plays while it is enabled and disables itself at its end, so
// ResetToBeginning and enabling plays it again. They run on unscaled time; a duration of 0 ends on the next step.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"

namespace engine {

class WidgetTween : public Component {
 public:
  enum class Style { Once, Loop, PingPong };

  float duration = 1;
  float delay = 0;
  Ease ease = Ease::Linear;
  Style style = Style::Once;
  Event<> onFinished;

  void ResetToBeginning();
  void PlayForward();
  void PlayReverse();
  void Restart();

  void OnFrame() override;

 protected:
  virtual void Apply(float factor) = 0;

 private:
  float progress_ = 0, waited_ = 0;
  bool forward_ = true;
};

class PositionTween : public WidgetTween {
 public:
  Vec3 from, to;

 protected:
  void Apply(float factor) override;
};

class ScaleTween : public WidgetTween {
 public:
  Vec3 from{1, 1, 1}, to{1, 1, 1};

 protected:
  void Apply(float factor) override;
};

class RotationTween : public WidgetTween {
 public:
  float from = 0, to = 0;  // degrees about z

 protected:
  void Apply(float factor) override;
};

// Tints the node's widget.
class ColorTween : public WidgetTween {
 public:
  Color from, to;

 protected:
  void Apply(float factor) override;
};

// Fades the node's panel, or else its widget.
class AlphaTween : public WidgetTween {
 public:
  float from = 1, to = 1;

 protected:
  void Apply(float factor) override;
};

}  // namespace engine
