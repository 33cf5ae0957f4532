// Marks a touch on the stage select with a burst, and leaves a trail of sparks while the finger stays down.
#pragma once

#include "engine/engine.h"

namespace engine {
class Particles;
class Sprite;
class WidgetTween;
}  // namespace engine

class TouchParticle : public engine::Component {
 public:
  static constexpr int ParticleMax = 20;

  void EndTween();

  void OnStart() override;
  void OnFrame() override;
  void Receive(engine::Message& message) override;

  engine::Ref<engine::Node> activeFalse;  // holds the effect; hidden while nothing plays
  engine::Ref<engine::Node> move;         // goes to where the finger came down
  engine::Ref<engine::Sprite> sprite;
  engine::Ref<engine::WidgetTween> tweenScale;
  engine::Ref<engine::Particles> particle;
  engine::Ref<engine::Particles> particleBase;  // copied into the trail's pool

 private:
  void Burst(engine::Vec3 at);
  void Trail(engine::Vec3 at);

  engine::Refs<engine::Particles> particleList;
  float burstAge = 0;
  float timer = 0;
  int index = 0;
};
