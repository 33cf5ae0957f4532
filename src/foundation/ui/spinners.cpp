/*
 * Turns nodes about z, one in proportion to the frame's time and one in fixed steps timed by the
 * unscaled clock.
 */
#include "foundation/ui/spinners.h"

#include "engine/core/clock.h"

namespace {

void Turn(engine::Node& node, float degrees) { node.angles({0, 0, std::fmod(node.angles().z + degrees, 360.0f)}); }

}  // namespace

void ProgressBar::OnFrame() {
  if (start) Turn(node(), 360 * SPEED * engine::clock::Delta());
}

void ProgressBar::Receive(engine::Message& message) { ENGINE_ANSWER(message, ReStart, InitStart, Stop, Finish); }

void RotateLoadingEffect::OnFrame() {
  rotateTimer -= engine::clock::UnscaledDelta();
  if (rotateTimer >= 0) return;
  // Set, not added to, so a long frame still makes a single step.
  rotateTimer = 0.05f;
  Turn(*loadingImage, angle);
}
