// The banner that praises a long cascade.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class ColorTween;
class Sprite;
}  // namespace engine

class Effect : public engine::Component {
 public:
  struct EffectLevel {
    int combo = 0;
    std::string spriteName;
  };
  static constexpr float TIME = 0.3f;

  // Shows the highest level that the count reaches, if any.
  void TweenEffect(int combo);
  void Receive(engine::Message& message) override;

  std::vector<EffectLevel> effectLevel;  // rising; at least two
  engine::Ref<engine::Sprite> sprite;
  engine::Ref<engine::ColorTween> color;  // plays once the banner has grown

 private:
  void FinishScale();
};
