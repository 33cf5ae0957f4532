// Wobbles its node around where it rests: each axis that has a speed swings by its radius. The phase starts afresh
// every 2π seconds, so a speed that is no whole number jumps there.
#pragma once

#include "engine/scene/node.h"

class BreathMove : public engine::Component {
 public:
  void OnStart() override;
  void OnFrame() override;

  float startTime = 0;  // seconds before it begins
  engine::Vec3 posMoveRadius{0}, posMoveSpeed{0};
  engine::Vec3 sclMoveRadius{0}, sclMoveSpeed{0};
  engine::Vec3 rotMoveRadius{0}, rotMoveSpeed{0};
  engine::Vec3 posDef{0}, sclDef{1}, rotDef{0};  // taken at the start

 private:
  void Swing(engine::Vec3& value, engine::Vec3 rest, engine::Vec3 radius, engine::Vec3 speed) const;

  float curve = 0, timer = 0;
};
