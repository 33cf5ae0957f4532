// The player's level and the stars gathered towards the next. On the result it fills by the stars just won.
#pragma once

#include "engine/scene/component.h"
#include "foundation/call_method.h"

namespace engine {
class Label;
class Particles;
class Sprite;
}  // namespace engine

class LevelMeter : public engine::Component {
 public:
  static constexpr int RatioFrame = 45;

  void OnStart() override;
  void OnFrame() override;

  void Init();
  void AddHaveStar(int add);
  // At the top level: shows the full bar and reports the end.
  bool LevelMaxCheck();

  engine::Ref<engine::Label> levelNumLabel, levelMaxLabel;
  engine::Ref<engine::Sprite> levelMeter;
  engine::Ref<engine::Particles> heartParticle;
  Halv::CallMethod callMethod;  // sent when the bar has arrived
  bool notStart = false;        // the caller initialises it, before the new stars are stored

 private:
  bool maxStart = false;
  int haveStar = -1, haveStarPlus = -1, needStar = -1;
  float ratio = 0, ratioPlus = 0, ratioSpeed = 0;
};
