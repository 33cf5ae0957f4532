/*
 * Builds the paw print and the sparks of a touch and hands them to one TouchParticle, on a panel
 * ten above the Tutorial layer. Mark lies inside Effect, so moving Mark carries the paw and its
 * burst of seven, while the single spark stays with Effect.
 */
#include "engine/ui/particles.h"
#include "engine/ui/widget_tween.h"
#include "progression/touch_particle.h"
#include "scenes/map/map.h"

namespace scenes {
namespace {

engine::Particles& Sparks(kit::View parent, int count, kit::Vec2 speed) {
  auto& sparks = parent.Group("Sparks").Add<engine::Particles>();
  sparks.spriteName = "sparkle";
  sparks.burst = count;
  sparks.speed = speed;
  sparks.lifetime = {0.4f, 0.5f};
  sparks.startSize = {10, 20};
  sparks.endScale = 0.3f;
  return sparks;
}

}  // namespace

void BuildTouchTrail(engine::Node& parent) {
  const kit::View root = kit::View(parent).Panel("TouchTrail", kit::Layer::Tutorial + 10);
  auto& trail = root.Add<TouchParticle>();
  const kit::View effect = root.Group("Effect");
  const kit::View mark = effect.Group("Mark");
  trail.activeFalse = effect;
  trail.move = mark;
  trail.particle = Sparks(mark, 7, {60, 110});
  trail.particleBase = Sparks(effect, 1, {5, 25});

  trail.sprite = mark.Sprite("particle_paw", {0, 0}, {44, 44});
  trail.sprite->color.a = 0;
  auto& grow = trail.sprite->node().Add<engine::ScaleTween>();
  grow.from = engine::Vec3(0.4f);
  grow.duration = 0.25f;
  grow.ease = engine::Ease::OutBack;
  // The end of the growth reaches trail by this name, so the string must follow any renaming
  // there.
  grow.onFinished += kit::Bind(trail, "EndTween");
  trail.tweenScale = grow;
}

}  // namespace scenes
