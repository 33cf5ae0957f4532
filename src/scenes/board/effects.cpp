// The templates of the board's pooled effects, and the combo banner.
#include <fmt/format.h>

#include "board/block_manager.h"
#include "board/effects/board_effects.h"
#include "board/effects/effect.h"
#include "core/main_manager.h"
#include "engine/ui/panel.h"
#include "engine/ui/widget_tween.h"
#include "scenes/board/board.h"
#include "scenes/board/parts.h"
#include "scenes/kit/style.h"

using namespace engine;

namespace scenes::board {
namespace {

// The node is switched off before anything is added to it, so the template stays hidden while its
// builder fills it. The picture goes on a node of its own under "Holder", which leaves a level in
// between for AddFlourish to scale. Call this first for each effect: AddFlourish, AddOverlay and
// BuildBeam all reach the picture through effect.sprite.
template <class Kind>
Kind& AddEffect(Node& parent, std::string name, int depth = Depth::Effect) {
  Node& node = parent.AddChild(std::move(name));
  node.SetActive(false);
  auto& effect = node.Add<Kind>();
  effect.sprite = AddSprite(node.AddChild("Holder"), "Sprite", "", depth, PieceSize);
  return effect;
}

// Scales the picture on top of whatever the effect does to it.
void AddFlourish(BoardEffect& effect, Vec2 from, Vec2 to, float seconds, Ease ease) {
  // The sprite's parent is the Holder from AddEffect, so this scale multiplies with one set on the
  // effect's node or on the picture itself.
  auto& scale = effect.sprite->node().parent()->Add<ScaleTween>();
  scale.from = Vec3(from, 1);
  scale.to = Vec3(to, 1);
  scale.duration = seconds;
  scale.ease = ease;
  effect.flourish = scale;
}

// The second sprite shares the picture's node and depth, so it follows the Holder's scale. It gets
// no sprite name here.
void AddOverlay(BoardEffect& effect) {
  auto& overlay = effect.sprite->node().Add<Sprite>();
  overlay.depth = effect.sprite->depth;
  effect.overlay = overlay;
}

// One picture that swells and fades whenever the effect is shown.
Particles& AddFlash(Component& on, std::string spriteName, float from, float to, float seconds) {
  // It goes on the node of the component passed in: for an effect that is the root, outside the
  // Holder and its flourish.
  auto& flash = on.node().Add<Particles>();
  flash.spriteName = std::move(spriteName);
  flash.depth = Depth::Flash;
  flash.playOnEnable = true;
  flash.burst = 1;
  flash.lifetime = Vec2(seconds);
  flash.startSize = Vec2(from);
  // The end size is kept as a ratio of the start size: 50 to 130 gives 2.6, and 96 to 70 gives
  // about 0.73, a flash that shrinks. So `from` must not be 0.
  flash.endScale = to / from;
  return flash;
}

// Weightless, whenever the effect is shown.
Particles& AddSparks(BoardEffect& effect, std::string spriteName, int count, float speed, float size) {
  // ShapeBurst sets gravity and drag too, so it has to run before the lines below replace them.
  // Callers in turn adjust the depth, speed or direction on the returned reference.
  Particles& sparks = ShapeBurst(effect.node().Add<Particles>(), count, speed, size);
  sparks.spriteName = std::move(spriteName);
  sparks.playOnEnable = true;
  sparks.gravity = 0;
  sparks.drag = 3;
  return sparks;
}

// The flourish keeps the length and takes the height from 1.3 to 0, so the beam thins out to a
// line. It is laid out horizontally, and the whole node is turned by `degrees`.
LineReleaseEffect& BuildBeam(Node& parent, std::string name, float degrees) {
  auto& beam = AddEffect<LineReleaseEffect>(parent, std::move(name), Depth::Beam);
  beam.node().localAngles.z = degrees;
  beam.sprite->spriteName("beam_x");
  beam.sprite->size = {60, Pitch};
  AddFlourish(beam, {1, 1.3f}, {1, 0}, 0.45f, Ease::InQuad);
  AddFlash(beam, "blast_ring", 50, 130, 0.3f);
  // Two narrow sprays leave in opposite directions, each 8 degrees wide: -4 to 4 and 176 to 184.
  // ShapeBurst would make the slowest spark 495; lowering that to 150 strings the sparks out along
  // the beam instead of sending them off in a clump.
  for (const float heading : {0, 180}) {
    Particles& sparks = AddSparks(beam, "particle_spark", 7, 1100, 26);
    sparks.speed.x = 150;
    sparks.direction = {heading - 4, heading + 4};
  }
  return beam;
}

// With the pivot at the left end, the stretch from 0.2 to 1.1 makes the ray shoot out from its
// origin to one side, not grow both ways from its middle.
void BuildRay(Node& parent) {
  auto& ray = AddEffect<RayEffect>(parent, "Ray", Depth::Beam);
  ray.sprite->spriteName("beam_x");
  ray.sprite->size = {240, 26};
  ray.sprite->pivot = Pivot::Left;
  AddFlourish(ray, {0.2f, 1.4f}, {1.1f, 0.7f}, 0.25f, Ease::OutExpo);
  AddSparks(ray, "particle_rainbow", 1, 520, 34).direction = {-15, 15};
}

}  // namespace

Particles& AddBurst(Node& parent, std::string name, int count, float speed, float size) {
  return ShapeBurst(parent.AddChild(std::move(name)).Add<Particles>(), count, speed, size);
}

// Overwrites every field listed here, so a caller's own values must be set afterwards. With speed
// 300 and size 26, the bits start at 135 to 300 and measure 15.6 to 26, then shrink to half. The
// sprite name is left alone.
Particles& ShapeBurst(Particles& burst, int count, float speed, float size) {
  burst.depth = Depth::Sparks;
  burst.burst = count;
  burst.radius = 12;
  burst.lifetime = {0.4f, 0.65f};
  burst.speed = {speed * 0.45f, speed};
  burst.startSize = {size * 0.6f, size};
  burst.spin = {-300, 300};
  burst.endScale = 0.5f;
  burst.gravity = 520;
  burst.drag = 1.5f;
  return burst;
}

// All templates hang under one "Effects" node, which also carries the BlockEffectManager. Those
// that the BlockManager refers to are handed over one by one; the ray and the enemy explosion are
// only placed under the node.
void BuildEffects(Node& parent, BlockManager& manager) {
  Node& effects = parent.AddChild("Effects");
  effects.Add<BlockEffectManager>().blockManager = manager;

  auto& release = AddEffect<ReleaseEffect>(effects, "Release");
  release.particle = ShapeBurst(release.node().Add<Particles>(), 6, 300, 26);
  AddOverlay(release);
  // Gone by the time the next block drops in.
  AddFlourish(release, Vec2(1.15f), Vec2(0), 0.2f, Ease::InBack);
  // The glow shrinks while the ring widens, and the ring outlasts the glow and the picture by 0.04
  // seconds.
  AddFlash(release, "particle_glow", 96, 70, 0.2f);
  AddFlash(release, "blast_ring", 40, 84, 0.24f);
  manager.releaseEffect = release;

  auto& change = AddEffect<TypeChangeEffect>(effects, "TypeChange");
  change.particle = ShapeBurst(change.node().Add<Particles>(), 4, 200, 18);
  AddOverlay(change);
  // Both flashes shrink, so the light draws in on the block that changes, where a release throws
  // it outwards.
  AddFlash(change, "particle_glow", 150, 80, 0.3f);
  AddFlash(change, "blast_ring", 130, 44, 0.3f);
  manager.typeChangeEffect = change;

  manager.lineXReleaseEffect = BuildBeam(effects, "LineX", 0);
  manager.lineYReleaseEffect = BuildBeam(effects, "LineY", 90);
  BuildRay(effects);

  auto& nine = AddEffect<NineReleaseEffect>(effects, "Nine");
  AddFlourish(nine, Vec2(0.8f), Vec2(0), 0.35f, Ease::InBack);
  // The blast is lifted from Flash to Beam, which puts it over the effect's picture at depth
  // Effect. The ring keeps Flash and stays beneath the picture.
  AddFlash(nine, "blast", 140, 250, 0.3f).depth = Depth::Beam;
  AddFlash(nine, "blast_ring", 120, 330, 0.4f);
  AddSparks(nine, "particle_smoke", 5, 330, 44).depth = Depth::Flash;
  AddSparks(nine, "particle_spark", 10, 520, 28);
  manager.nineReleaseEffect = nine;

  auto& rainbow = AddEffect<RainbowBlockEffect>(effects, "Rainbow");
  // On a glint, so that it is not taken for a block in play.
  AddFlourish(rainbow, Vec2(1.3f), Vec2(0.85f), 0.35f, Ease::OutQuad);
  // Attached to the picture's node instead of the effect's root, so the glint belongs to the
  // picture wherever that is moved. Its depth, Flash, still lies under the picture's.
  AddFlash(*rainbow.sprite, "particle_spark", 96, 80, 0.9f);
  AddSparks(rainbow, "particle_rainbow", 3, 160, 24);
  manager.rainbowBlockEffect = rainbow;

  auto& damage = AddEffect<DamageEffect>(effects, "Damage");
  damage.sprite->color = Color::Hex(0xff8a8a);
  AddSparks(damage, "particle_spark", 5, 240, 22);
  manager.damageEffect = damage;

  auto& timeBomb = AddEffect<TimeBombBlockEffect>(effects, "TimeBomb");
  // In a panel of its own, since it also goes off over the moves counter.
  timeBomb.node().Add<Panel>(kit::Layer::Hud + 1);
  AddFlash(timeBomb, "blast", 60, 120, 0.35f);
  // One below the blast, so that the smoke does not hide it, and still above Hint.
  AddSparks(timeBomb, "particle_smoke", 5, 220, 36).depth = Depth::Flash - 1;
  manager.timeBombBlockEffect = timeBomb;

  auto& enemy = AddEffect<EnemyExplosion>(effects, "EnemyExplosion", Depth::Beam);
  enemy.particle = ShapeBurst(enemy.node().Add<Particles>(), 12, 320, 26);
  // Keys are pairs of time and height: a small hop to 0.1, back to 0 at 0.6, then a fall that gets
  // steeper, 0.4 in the next 0.3 and a further 1.0 in the last 0.4.
  enemy.positionYCurve.keys = {{0, 0}, {0.3f, 0.1f}, {0.6f, 0}, {0.9f, -0.4f}, {1.3f, -1.4f}};
  AddFlash(enemy, "blast", 70, 130, 0.25f);
}

}  // namespace scenes::board

Effect& scenes::BuildComboBanner(Node& parent) {
  Node& node = parent.AddChild("ComboBanner", {0, 110});
  node.Add<Panel>(kit::Layer::Hud + 2);
  auto& banner = node.Add<Effect>();
  banner.sprite = node.Add<Sprite>();

  const char* language = MainManager::GetLanguageIsJapanese() ? "_jp" : "";
  // `level` numbers the pictures while `combo` is the count that each belongs to, so the two drift
  // apart: 5 takes combo_3, 7 takes combo_4 and 9 takes combo_5. The language suffix is fixed when
  // the banner is built.
  for (int level = 1; const int combo : {3, 4, 5, 7, 9}) {
    banner.effectLevel.push_back({combo, fmt::format("combo_{}{}", level++, language)});
  }

  auto& fade = node.Add<ColorTween>();
  fade.to = White.WithAlpha(0);
  fade.delay = 0.4f;
  fade.duration = 0.3f;
  // Left off so that the fade does not run as soon as the banner is built. Once started it waits
  // 0.4 seconds and is through after 0.7.
  fade.enabled(false);
  banner.color = fade;
  return banner;
}
