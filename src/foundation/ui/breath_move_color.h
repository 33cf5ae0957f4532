// Pulses a sprite between its own colour and another.
#pragma once

#include "engine/ui/sprite.h"

class BreathMoveColor : public engine::Component {
 public:
  void OnStart() override;
  void OnFrame() override;

  engine::Ref<engine::Sprite> spriteTarget;
  engine::Color aimColor;
  float speed = 1;           // pulses a second
  float animationCurve = 0;  // the phase in radians; copy it to pulse in step with another

 private:
  engine::Color defaultColor;
};
