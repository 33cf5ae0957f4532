/*
 * Blends by a cosine, from the sprite's own colour at phase 0 to aimColor at π.
 */
#include "foundation/ui/breath_move_color.h"

#include "engine/core/clock.h"

using namespace engine;

void BreathMoveColor::OnStart() {
  if (spriteTarget) defaultColor = spriteTarget->color;
}

void BreathMoveColor::OnFrame() {
  if (!spriteTarget) return;
  constexpr float Wrap = 100 * Pi;
  animationCurve += speed * clock::Delta() * 2 * Pi;
  // Wrap is fifty whole turns, so the colour does not jump.
  if (animationCurve > Wrap) animationCurve -= Wrap;
  spriteTarget->color = Lerp(defaultColor, aimColor, 0.5f - 0.5f * std::cos(animationCurve));
}
