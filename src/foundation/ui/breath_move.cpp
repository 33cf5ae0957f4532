/*
 * Advances one phase by the frame time and sets each swinging axis from its rest value, so offsets
 * do not pile up over frames.
 */
#include "foundation/ui/breath_move.h"

#include "engine/core/clock.h"

void BreathMove::OnStart() {
  posDef = node().localPosition;
  sclDef = node().localScale;
  rotDef = node().localAngles;
}

void BreathMove::OnFrame() {
  if (timer < startTime) {
    timer += engine::clock::Delta();
    return;
  }
  curve = curve < engine::Pi ? curve + engine::clock::Delta() : -engine::Pi;
  Swing(node().localPosition, posDef, posMoveRadius, posMoveSpeed);
  Swing(node().localScale, sclDef, sclMoveRadius, sclMoveSpeed);
  Swing(node().localAngles, rotDef, rotMoveRadius, rotMoveSpeed);
}

void BreathMove::Swing(engine::Vec3& value, engine::Vec3 rest, engine::Vec3 radius, engine::Vec3 speed) const {
  for (int axis = 0; axis < 3; ++axis) {
    // With rest 10, radius 2 and speed 1, a phase of π/2 gives 12. An axis without speed is left
    // untouched.
    if (speed[axis] != 0) value[axis] = rest[axis] + radius[axis] * std::sin(curve * speed[axis]);
  }
}
