/*
 * Shows the picture for a cascade count, growing it from almost nothing, and holds the colour
 * tween rewound and off until FinishScale is called by name at the end of the growth.
 */
#include "board/effects/effect.h"

#include "engine/engine.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget_tween.h"

using namespace engine;

void Effect::TweenEffect(int combo) {
  if (effectLevel.size() < 2 || combo < effectLevel.front().combo || !sprite) return;
  // The early return guarantees a level at or below the count. With levels at 3, 5 and 8, a count
  // of 6 finds 8 and steps back to 5.
  const auto level = std::ranges::upper_bound(effectLevel, combo, {}, &EffectLevel::combo) - 1;
  if (color) {
    color->ResetToBeginning();
    color->enabled(false);
  }
  sprite->spriteName(level->spriteName);
  sprite->color.a = 1;
  node().localScale = Vec3(0.0001f);
  tween::ScaleTo(this, Vec3(1), {.time = TIME, .onComplete = Call(this, "FinishScale")});
}

void Effect::Receive(Message& message) { ENGINE_ANSWER(message, FinishScale); }

void Effect::FinishScale() {
  if (color) color->enabled(true);
}
