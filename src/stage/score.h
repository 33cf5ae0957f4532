// The score of a play. The shown number halves its distance to the real one every frame.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class Label;
}

class Score : public engine::Component {
 public:
  void OnFrame() override;

  engine::Ref<engine::Label> numberLabel;
  int currentValue = 0;
  float workValue = 0;
};
