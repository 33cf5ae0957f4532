// The clock of a timed stage, and its bar.
#pragma once

#include "engine/scene/component.h"

class StageModeManager;

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class TimeGauge : public engine::Component {
 public:
  static constexpr float TimeGaugeSpeed = 1.0f / 30;  // the most the bar moves in a frame

  void OnEnable() override { Init(); }
  void OnFrame() override;

  void Init() { restTime = maxTime; }
  // Only a continue adds time, unless `addTimeFlag` is set.
  void AddTime(float time, bool continueFlag);
  bool Timed() const { return maxTime > 0; }

  engine::Ref<StageModeManager> stageModeManager;
  float maxTime = 100;  // 0: no limit
  float restTime = 0;
  float speed = 0.01f;
  bool stop = false;
  engine::Ref<engine::Sprite> timeGaugeSprite;
  engine::Ref<engine::Label> addTimeLabel;
  float labelFadeSpeed = 0.5f;
  engine::Ref<engine::Label> restTimeLabel;
  float addTimeLabelAlpha = 0;
  float addTime = 0;
  bool addTimeFlag = false;

 private:
  void FadeAddTimeLabel();
};
