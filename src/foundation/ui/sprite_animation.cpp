/*
 * Steps sprites through numbered pictures or a list of them as frame time adds up. In the first
 * component OnFrame counts frames, EndPattern decides whether a finished pattern repeats, gives
 * way to the next or holds its last picture, and Show writes the name. In the second, Reset
 * restarts the picture's time and shows it.
 */
#include "foundation/ui/sprite_animation.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/ui/sprite.h"

namespace Halv {

int WidgetSpriteAnimation::ChangeAnimation(std::string_view name) {
  const auto found = std::ranges::find(patternList, name, &Pattern::patternName);
  if (found == patternList.end()) return 0;
  ChangeAnimation(static_cast<int>(found - patternList.begin()));
  return current;
}

void WidgetSpriteAnimation::ChangeAnimation(int index) {
  if (index < 0 || index >= std::ssize(patternList)) return;
  current = index;
  frame = 0;
  time = 0;
  Show();
}

void WidgetSpriteAnimation::Play() {
  play = true;
  stop = pause = false;
}

void WidgetSpriteAnimation::Stop() {
  frame = 0;
  time = 0;
  stop = true;
}

void WidgetSpriteAnimation::SetRandomAnimationSpeed() {
  // Shifts the start within the present frame and leaves the speed alone.
  if (current >= 0) time = engine::random::Decoration().Range(0.0f, patternList.at(current).animationSpeed);
}

void WidgetSpriteAnimation::OnFrame() {
  if (!play || pause || stop || current < 0) return;
  time += engine::clock::Delta();
  if (time < patternList.at(current).animationSpeed) return;
  // The excess is dropped, so one call advances one frame at most: at 0.1 seconds a frame and
  // calls 0.03 apart, each picture lasts 0.12.
  time = 0;
  if (++frame >= patternList[current].animationCount) EndPattern();
  Show();
}

void WidgetSpriteAnimation::EndPattern() {
  const Pattern& pattern = patternList[current];
  // A repeating pattern never lets the order move on.
  if (pattern.roop) {
    frame = 0;
  } else if (order && orderCount + 1 < std::ssize(patternList)) {
    ++orderCount;
    pattern.finishTarget.Call();
    ChangeAnimation(orderCount);
  } else if (order && roop) {
    // The last pattern plays again in the first one's turn, so the first shows only once.
    orderCount = frame = 0;
  } else {
    // Back to the last valid frame, so that Show repeats the last picture.
    --frame;
    if (!order) return;
    // Cleared before the callbacks, so that a Play called from them holds.
    play = false;
    if (finish) finish();
    finishTarget.Call();
  }
}

void WidgetSpriteAnimation::Show() {
  if (sprite) sprite->spriteName(patternList.at(current).spriteName + std::to_string(frame + 1));
}

void WidgetSpriteAnimation::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, ChangeAnimation, Play, Pause, Stop, SetRandomAnimationSpeed);
}

void WidgetSpriteSimpleAnimation::Init() {
  currentIndex = 0;
  Reset();
}

void WidgetSpriteSimpleAnimation::Reset() {
  elapsed = 0;
  if (!Showing()) return;
  sprite->spriteName(statusList[currentIndex].spriteName);
  if (makePixelPerfect) sprite->UseNaturalSize();
}

void WidgetSpriteSimpleAnimation::OnFrame() {
  if (!play || !Showing()) return;
  elapsed += engine::clock::Delta();
  const bool last = currentIndex + 1 == std::ssize(statusList);
  if (elapsed < statusList[currentIndex].time || (last && !roop)) return;
  currentIndex = last ? 0 : currentIndex + 1;
  Reset();
}

}  // namespace Halv
