/*
 * Builds a row of hearts from two template sprites, matches it to the player's lives in every
 * frame, and flies a copy of one heart to a target. PlayAnimation keeps the caller's message in
 * landed and starts the flight; the end of the move sends PlayParticle back to this component, and
 * the end of the spin begun there sends landed. OnStart has to fill heartList before OnFrame or
 * PlayAnimation indexes it.
 */
#include "progression/heart.h"

#include <fmt/format.h>

#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/main_manager.h"
#include "core/nodes.h"
#include "engine/ui/panel.h"
#include "engine/ui/particles.h"
#include "engine/ui/sprite.h"

using engine::Ease;
using engine::Vec3;
namespace tween = engine::tween;

namespace {

constexpr float FlightSeconds = 1.25f;

int Lives() { return Player().chancePoint; }

// Activates the copy because its source may be hidden, as the first heart is when no lives are
// left.
engine::Sprite& NamedCopy(const engine::Sprite& sprite, std::string name) {
  engine::Node& copy = sprite.node().Copy();
  copy.name = std::move(name);
  copy.SetActive(true);
  return *copy.Get<engine::Sprite>();
}

}  // namespace

void Heart::Receive(engine::Message& message) { ENGINE_ANSWER(message, PlayParticle); }

void Heart::OnStart() {
  for (int i = 1; i <= Count; ++i) {
    engine::Sprite& frame = NamedCopy(*heartFrame, fmt::format("heart_frame_{}", i));
    engine::Sprite& heart = NamedCopy(*heartBase, fmt::format("heart_{}", i));
    heart.node().localPosition.x += (i - 1) * heartBase->size.x;
    frame.node().localPosition = heart.node().localPosition;
    heart.node().SetActive(Lives() >= i);
    heartList.emplace_back(heart);
  }
  // Hidden only now, as both served as sources for the copies.
  heartBase->node().SetActive(false);
  heartFrame->node().SetActive(false);
}

void Heart::OnFrame() {
  for (int i = 0; i < Count; ++i) {
    engine::Node& heart = heartList[i]->node();
    heart.SetActive(i < Lives() || (free && i == 0));
    // Moved to each lit heart in turn, it ends on the last one: with three lives, on the third.
    if (heartFree && i < Lives()) heartFree->node().localPosition.x = heart.localPosition.x;
  }
  SetActive(heartFree, free);
}

void Heart::PlayAnimation(engine::Target targetObject, std::string targetFunc, engine::Node& fallTarget,
                          bool freePlay) {
  landed = {targetObject, std::move(targetFunc)};
  animeFilter->SetActive(true);

  // Keeps the index inside the row: 0 lives, possible in free play, gives the first heart, and 7
  // give the fifth.
  const int last = std::clamp(Lives(), 1, Count);
  engine::Sprite& spent = *heartList[last - 1];
  moveHeart = NamedCopy(spent, fmt::format("heart_{}_copy", last));
  if (freePlay) {
    moveHeart->spriteName("life_0");
  } else {
    // Cleared after the copy was taken, or the copy would be invisible too. Deactivating the heart
    // would not last, since OnFrame sets that again from the lives.
    spent.color.a = 0;
  }

  engine::Node& flying = moveHeart->node();
  flying.Add<engine::Panel>(flightDepth);
  moveHeart->depth = 30;
  heartLoopParticle->node().SetParent(&flying);
  heartLoopParticle->node().localPosition = {0, 0, -500};
  heartLoopParticle->Play();

  const Vec3 to = fallTarget.position();
  tween::MoveTo(flying, tween::XY(to.x, to.y),
                {.time = FlightSeconds,
                 .ease = Ease::InOutCubic,
                 .space = tween::Space::World,
                 .onComplete = engine::Call(this, "PlayParticle")});
  tween::ScaleBy(flying, Vec3(2), {.time = FlightSeconds, .ease = Ease::InCubic});
}

void Heart::PlayParticle() {
  StartParticle(moveHeart->node());
  MainManager::instance->PlaySound(MainManager::SoundType::HeatSound);
  // landed goes out after the 0.3 second spin, about 1.55 seconds after the start, while the heart
  // is still shrinking.
  tween::RotateTo(moveHeart, tween::Z(720), {.time = 0.3f, .onComplete = landed});
  tween::ScaleTo(moveHeart, Vec3(0), {.time = 1.5f});
}

void Heart::StartParticle(engine::Node& target) {
  // Attached beside the target, not under it, so the particles do not spin and shrink with the
  // heart.
  heartParticle->node().SetParent(target.parent());
  heartParticle->node().localPosition = {target.localPosition.x, target.localPosition.y, -500};
  heartParticle->Play();
}
