/*
 * Drains the back sprite by frame time and, at each empty dial, refills it and lowers the number.
 * Reaching zero sends every entry that has a target.
 */
#include "stage/count_down.h"

#include "engine/core/clock.h"
#include "engine/ui/sprite.h"

void CountDown::Receive(engine::Message& message) { ENGINE_ANSWER(message, Init, End, CountDownStop); }

void CountDown::Init() {
  node().SetActive(true);
  SetNumber(numberStart);
}

void CountDown::OnFrame() {
  const bool held = frontObject && frontObject->activeSelf();
  if (!held && countDownFlag) backSprite->fillAmount -= engine::clock::Delta();
  if (backSprite->fillAmount > 0) return;

  // Refilling to exactly 1 drops the frame's overshoot, so no step inherits time from the last.
  backSprite->fillAmount = 1;
  SetNumber(numberCurrent - 1);
  if (numberCurrent != 0) return;
  for (const SendObject& entry : sendObjects) {
    if (entry.sendObject) entry.sendObject->Send(entry.methodName, entry.stringParam);
  }
}

void CountDown::SetNumber(int number) {
  numberCurrent = number;
  numberSprite->spriteName("num_" + std::to_string(number));
}
