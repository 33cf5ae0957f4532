/*
 * Places a burst where a lone finger lands and then drops sparks from a fixed pool under the first
 * touch. The sparks wait until the burst has had half its lifetime.
 */
#include "progression/touch_particle.h"

#include "core/scene_names.h"
#include "engine/input/input.h"
#include "engine/ui/camera.h"
#include "engine/ui/particles.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget_tween.h"

void TouchParticle::Receive(engine::Message& message) { ENGINE_ANSWER(message, EndTween); }

void TouchParticle::EndTween() { sprite->color.a = 0; }

void TouchParticle::OnStart() {
  particleBase->node().SetActive(true);
  for (int i = 0; i < ParticleMax; ++i) {
    // The original fills the first slot, so 19 copies make up the 20.
    engine::Node& spark = i == 0 ? particleBase->node() : particleBase->node().Copy();
    spark.name = "Particle_" + std::to_string(i);
    particleList.emplace_back(spark.Get<engine::Particles>());
  }
}

void TouchParticle::OnFrame() {
  if (!InStageSelect()) return;
  const auto touches = engine::input::Touches();
  if (touches.empty()) {
    const auto playing = [](const auto& spray) { return spray && spray->isPlaying(); };
    // The holder stays active until the last spray has ended, or lifting the finger would cut the
    // effect short.
    activeFalse->SetActive(playing(particle) || std::ranges::any_of(particleList, playing));
    return;
  }
  const engine::Vec3 at(engine::ScreenToWorld(touches[0].position), 0);
  if (touches.size() == 1 && touches[0].phase == engine::TouchPhase::Began) Burst(at);
  burstAge += engine::clock::Delta();
  if (burstAge >= particle->lifetime.y / 2) Trail(at);
}

void TouchParticle::Burst(engine::Vec3 at) {
  move->position(at);
  activeFalse->SetActive(true);
  sprite->color.a = 0.75f;
  tweenScale->Restart();
  particle->Clear();
  particle->Play();
  burstAge = 0;
}

void TouchParticle::Trail(engine::Vec3 at) {
  timer += engine::clock::Delta();
  // One round of the pool lasts one lifetime: at 1 second a spark is due every 0.05 seconds, and
  // the first is reused after 20 of them.
  if (timer < particleBase->lifetime.y / ParticleMax) return;
  timer = 0;
  if (engine::Particles* spark = particleList[index]) {
    spark->node().position(at);
    spark->Clear();
    spark->Play();
  }
  index = (index + 1) % ParticleMax;
}
