/*
 * Shows the board's effects from pools of reusable copies. An original holds the pool of its kind,
 * and its copies point back to it as their owner. To show an effect, ShowFree wakes a hidden copy
 * or grows the pool, and clears what the last use left; the kind's Create then dresses the copy
 * and starts its tweens. OnFrame runs alpha down and hides the copy at the end, which frees it for
 * the next use. BlockEffectManager fills several pools in the first frames, so that play seldom
 * has to.
 */
#include "board/effects/board_effects.h"

#include "board/block_manager.h"
#include "board/common.h"
#include "engine/ui/widget_tween.h"

using namespace engine;
using namespace board;

namespace {

// Alpha runs on far below zero, so a copy stays active for a while after it has faded and its
// sparks can finish. From 1 at a speed of 2 a second, it is invisible after half a second and free
// after 5.5.
constexpr float FreeAlpha = -10;
constexpr float PopTime = 0.3f;

// The board may ask for an effect before the manager has started.
template <class Kind>
Kind* Template() {
  // The search runs only until an original is found. The result is null when there is none, so
  // callers have to test it.
  if (!Kind::original) Kind::original = world::FindFirst<Kind>(Search::All);
  return Kind::original;
}

tween::Axes RandomAngle(int limit) { return tween::Z(random::Decoration().Range(-limit, limit)); }

}  // namespace

// The pools

BoardEffect& BoardEffect::Grow() {
  // The copy has no use for a pool of its own.
  Refs<BoardEffect> pool = std::exchange(effectList, {});
  std::erase(pool, nullptr);
  Node& copy = node().Copy();
  // Room for its sparks now, since a blast may show the whole pool in one frame.
  for (Particles* sparks : copy.GetAllInChildren<Particles>(Search::All)) sparks->MakeRoom();
  BoardEffect& added = *copy.Get<BoardEffect>();
  added.owner = this;
  pool.emplace_back(added);
  effectList = std::move(pool);
  searchFrom = 0;  // the places have moved
  return added;
}

BoardEffect& BoardEffect::ShowFree(const Node& over, float nearer) {
  // The first free one; the destroyed ones are dropped when the pool grows, and the list may be cut from outside.
  searchFrom = std::min(searchFrom, effectList.size());
  const auto isFree = [](const Ref<BoardEffect>& effect) {
    const BoardEffect* alive = effect.get();
    return alive && !alive->node().activeSelf();
  };
  auto free = std::ranges::find_if(effectList.begin() + searchFrom, effectList.end(), isFree);
  // A copy hidden while not running, as under a hidden board, sent no word back: look there before growing.
  if (free == effectList.end()) {
    // A failed search of the front part ends at searchFrom, which is a real place in the list, so
    // it is turned into the list's end for the test below.
    free = std::ranges::find_if(effectList.begin(), effectList.begin() + searchFrom, isFree);
    if (free == effectList.begin() + searchFrom) free = effectList.end();
  }
  // Settled before Grow is called, since that rebuilds the list and leaves `free` pointing
  // nowhere.
  const bool grows = free == effectList.end();
  BoardEffect& effect = grows ? Grow() : **free;
  // The next search begins after the copy just taken: taking place 2 sets it to 3. A grown copy is
  // the last in the list, so nothing is left to search.
  searchFrom = grows ? effectList.size() : free - effectList.begin() + 1;

  effect.node().position(over.position());
  effect.node().localPosition.z -= nearer;
  // Tweens of the last use have moved, turned and scaled the picture.
  effect.picture().localPosition = effect.picture().localAngles = Vec3(0);
  effect.picture().localScale = Vec3(1);
  effect.sprite->color.a = 1;
  effect.alpha = startAlpha;
  effect.node().SetActive(true);
  if (effect.flourish) effect.flourish->Restart();
  return effect;
}

void BoardEffect::LookLike(const Block& block) {
  // The block's sprite has already found its picture.
  const bool pictured = !block.picture().empty();
  if (pictured) {
    sprite->spriteNameOf(*block.sprite);
  } else {
    sprite->spriteName("");
  }
  // Has to be set before any tween that starts from a multiple of the picture's scale, as in
  // TypeChangeEffect and DamageEffect.
  picture().localScale = block.attribute().spriteScale;
  if (!particle || !pictured) return;
  particle->spriteNameOf(block.particleMaterial());
  particle->Play();
}

// A count-down's digit is left out: the type knows only the one it starts with.
void BoardEffect::ShowOverlayOf(const BlockAttribute& rules) {
  overlay->spriteName(rules.timeBombCount > 0 ? "" : rules.onSpriteName);
  overlay->color.a = 1;
}

void BoardEffect::OnDisable() {
  // A copy that is hidden has become free, perhaps before searchFrom, so the owner searches from
  // the front again.
  if (owner) owner->searchFrom = 0;
}

void BoardEffect::OnFrame() {
  if (alpha <= FreeAlpha) return node().SetActive(false);
  // The kind's own motion stops once alpha reaches zero, though the copy stays active until
  // FreeAlpha.
  if (alpha > 0) Animate();
  alpha -= alphaMoveSpeed * clock::Delta();
  // Effects that do not fade still count down, or they would never be hidden.
  if (!fades) return;
  sprite->color.a = alpha;
  if (overlay) overlay->color.a = alpha;
}

void BlockEffectManager::OnStart() {
  ReleaseEffect::original = blockManager->releaseEffect;
  TypeChangeEffect::original = blockManager->typeChangeEffect;
}

void BlockEffectManager::OnFrame() {
  const BlockManager& board = *blockManager;
  for (BoardEffect* kind : std::initializer_list<BoardEffect*>{
           Template<ReleaseEffect>(), board.lineXReleaseEffect, board.lineYReleaseEffect, board.nineReleaseEffect,
           board.rainbowBlockEffect, board.timeBombBlockEffect, Template<TypeChangeEffect>()}) {
    // One copy of each kind a frame spreads the cost of copying. After CreateCount frames the
    // manager turns itself off.
    if (kind) kind->Grow();
  }
  if (++createNumCount >= CreateCount) enabled(false);
}

// The kinds

void ReleaseEffect::Create(Block& block) {
  ReleaseEffect* kind = Template<ReleaseEffect>();
  if (!kind) return;
  if (const auto& start = block.attribute().releaseTweenStartMethodListBlock) start(block);

  auto& effect = kind->Show<ReleaseEffect>(block.node(), 3);
  effect.target = block;
  // Relies on Seed, Sprout and Flower standing next to each other in BlockType.
  effect.flower = block.type >= BlockType::Seed && block.type <= BlockType::Flower;
  effect.fades = !effect.flower;
  effect.LookLike(block);
  effect.ShowOverlayOf(block.attribute());

  Node& picture = effect.picture();
  // Delivered as a message to the effect would be, but small enough to be kept without an allocation.
  const auto end = [shown = Ref<ReleaseEffect>(effect)] {
    if (shown && shown->node().activeInHierarchy()) shown->TweenEnd();
  };
  if (effect.flower) {
    if (effect.flourish) effect.flourish->enabled(false);
    effect.particle->Clear();  // the petals come when it has gone
    tween::ScaleTo(picture, Vec3(0), {.time = PopTime, .ease = Ease::InBack, .onComplete = end});
    tween::RotateTo(picture, tween::Z(360), {.time = PopTime, .ease = Ease::InCirc});
  } else {
    tween::RotateTo(picture, RandomAngle(90), {.time = PopTime, .ease = Ease::InCirc});
    tween::MoveTo(picture, Vec3(0, 10, -1), {.time = 0.7f, .ease = Ease::OutBack, .onComplete = end});
  }
}

void ReleaseEffect::TweenEnd() {
  // The block hears of the end through its effect; the message runs Block::ReleaseTweenEnd. The
  // target may be gone by then.
  if (target) target->node().Send("ReleaseTweenEnd");
  if (flower) particle->Play();
}

void TypeChangeEffect::Create(const Block& block) {
  TypeChangeEffect* kind = Template<TypeChangeEffect>();
  // The caller must have set changeType already, as TypeChangeTweenStart does.
  const Block::Attribute& next = block.blockManager->attribute(block.changeType);
  if (!kind || next.spriteNames.empty()) return;

  auto& effect = kind->Show<TypeChangeEffect>(block.node());
  effect.LookLike(block);
  // A kind with fewer pictures than colours shows its first: colour 3 with a single picture uses
  // index 0.
  const bool ownColor = next.coloured() && block.blockColor < std::ssize(next.spriteNames);
  effect.sprite->spriteName(next.spriteNames[ownColor ? block.blockColor : 0]);
  effect.ShowOverlayOf(next);
  tween::ScaleFrom(effect.sprite, effect.picture().localScale * 2.0f, {.time = PopTime, .ease = Ease::InCirc});
  tween::RotateFrom(effect.sprite, RandomAngle(180), {.time = PopTime, .ease = Ease::OutCirc});
}

bool TypeChangeEffect::CheckActive() {
  return original &&
         std::ranges::any_of(original->effectList, [](const auto& effect) { return effect && effect->running(); });
}

void EnemyExplosion::Create(const Block& block) {
  EnemyExplosion* kind = Template<EnemyExplosion>();
  if (!kind) return;
  auto& effect = kind->Show<EnemyExplosion>(block.node());
  // A reused copy still holds the time of its last flight.
  effect.timer = 0;
  effect.LookLike(block);
  tween::ScaleBy(effect.sprite, tween::XY(2, 2), {.time = PopTime, .ease = Ease::OutBounce});
  tween::RotateTo(effect.sprite, RandomAngle(180), {.time = PopTime, .ease = Ease::OutBack});
  PlayUnlessPlaying(Sound::EnemyExplosion);
}

void EnemyExplosion::Animate() {
  timer += clock::Delta();
  picture().localPosition.y = positionYCurve.Evaluate(timer) * ScreenHeight;
}

void LineReleaseEffect::Create(const Block& block) {
  auto& effect = Show<LineReleaseEffect>(block.node());
  // The line starts with no width and no speed, whatever the last use left.
  effect.picture().localScale.x = effect.scaleMoveX = 0;
  PlayUnlessPlaying(Sound::LineRelease);
}

void LineReleaseEffect::Animate() {
  constexpr float scaleMoveSpeed = 10;
  // scaleMoveX is what the width gains each frame, and it keeps growing, so the line shoots out
  // faster and faster. With frames of 0.1 seconds the width goes 1, 3, 6.
  scaleMoveX += scaleMoveSpeed * clock::Delta();
  picture().localScale.x += scaleMoveX;
}

void RayEffect::Create(const Block& from, const Block& to) {
  RayEffect* kind = Template<RayEffect>();
  // A ray from a block to itself would have neither length nor direction.
  if (!kind || &from == &to) return;
  auto& effect = kind->Show<RayEffect>(from.node());
  const Vec2 reach = to.node().localPosition - from.node().localPosition;
  effect.node().localAngles.z = Degrees(std::atan2(reach.y, reach.x));
  // The sprite is stretched to the distance: 300 across with a sprite 100 wide gives a scale of 3.
  effect.picture().localScale.x = glm::length(reach) / effect.sprite->size.x;
}

void NineReleaseEffect::Create(const Block& block) {
  auto& effect = Show<NineReleaseEffect>(block.node());
  effect.LookLike(block);
  tween::ScaleTo(effect.sprite, Vec3(3), {.time = PopTime, .ease = Ease::OutBounce});
  Play(Sound::Bomb);
}

void DamageEffect::Create(const Block& block) {
  auto& effect = Show<DamageEffect>(block.node());
  effect.LookLike(block);
  // Starts wide and flat, then bounces back to the block's own scale.
  tween::ScaleFrom(effect.sprite, effect.picture().localScale * Vec3(1.4f, 0.6f, 1),
                   {.time = PopTime, .ease = Ease::OutBounce});
  PlayUnlessPlaying(Sound::Damage);
}

void TumbleEffect::Tumble(const Node& over, std::string_view spriteName) {
  auto& effect = Show<TumbleEffect>(over);
  effect.sprite->spriteName(spriteName);
  tween::ScaleTo(effect.sprite, Vec3(2.6f), {.time = 1.5f, .ease = Ease::InCirc});
  // InBack first pulls the other way, so the picture hops up a little before it drops.
  tween::MoveBy(effect.sprite, Vec3(0, -500, -1), {.time = 1, .ease = Ease::InBack});
}

// Two full turns a second.
void TumbleEffect::Animate() { picture().localAngles.z += 720 * clock::Delta(); }

void RainbowBlockEffect::Create(const Block& block) {
  Tumble(block.node(), block.picture());
  PlayUnlessPlaying(Sound::Rainbow);
}

void TimeBombBlockEffect::Create(const Block& block1, const Block& block2) {
  // Appears over the first block but wears the picture of the second.
  Tumble(block1.node(), block2.picture());
  PlayUnlessPlaying(Sound::Damage);
}

void TimeBombBlockEffect::CreateRestTouch(const Block& block1) {
  // Without a counter to tumble from, only the sound is played.
  if (const Node* counter = block1.blockManager->restTouch) Tumble(*counter, "");
  PlayUnlessPlaying(Sound::Damage);
}
