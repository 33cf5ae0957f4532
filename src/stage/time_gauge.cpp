/*
 * Counts a stage's time down and shows it: each frame drains `restTime`, keeps it within 0 and
 * `maxTime`, then moves the bar and rewrites the number.
 */
#include "stage/time_gauge.h"

#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "stage/stage_mode_manager.h"
#include "stage/support.h"

using namespace stage;

namespace {

constexpr float WarningSeconds = 5;

}  // namespace

void TimeGauge::OnFrame() {
  const float before = restTime;
  if (!stop && stageModeManager && !stageModeManager->TimeGaugeStop()) restTime -= speed * engine::clock::SmoothDelta();
  // Time added past the limit is lost here: at 95 of 100, adding 10 gives 105, which the next
  // frame cuts to 100.
  restTime = std::max(0.0f, std::min(restTime, maxTime));
  // Comparing the time before and after the drain sounds the warning once per crossing, and again
  // if added time has lifted it above 5.
  if (before > WarningSeconds && restTime <= WarningSeconds)
    MainManager::instance->PlaySound(Sound::TimeCountDown, true);

  FadeAddTimeLabel();
  const float share = Timed() ? restTime / maxTime : 0;
  timeGaugeSprite->fillAmount = MoveTowards(timeGaugeSprite->fillAmount, share, TimeGaugeSpeed);
  // Rounded up, so that 0 shows only when no time is left.
  restTimeLabel->text(std::to_string(engine::Truncate(std::ceil(restTime))));
}

void TimeGauge::AddTime(float time, bool continueFlag) {
  if (time < 1 || !(addTimeFlag || continueFlag)) return;
  addTime = time;
  restTime += time;
  if (addTimeLabel) {
    addTimeLabel->text("+" + std::to_string(engine::Truncate(time)));
    addTimeLabel->color = engine::White.WithAlpha(addTimeLabelAlpha);
  }
  addTimeLabelAlpha = 1;
}

void TimeGauge::FadeAddTimeLabel() {
  if (!addTimeLabel) return;
  if (addTimeLabelAlpha > 0) {
    addTimeLabelAlpha -= labelFadeSpeed * engine::clock::Delta();
    addTimeLabel->color = engine::White.WithAlpha(addTimeLabelAlpha);
  } else {
    addTimeLabelAlpha = 0;
    addTimeLabel->text("");
    addTime = 0;
  }
}
