/*
 * Builds the three star slots of a result and times their appearance. InitStar copies the
 * templates for each slot and sets up the tweens ahead of time, then UpdateStar reveals the won
 * stars by timer, frame by frame. StartNewStarTween shows the copies of newly earned stars, whose
 * flight ends in FinishNewStarTween. Only the last won slot reports completion, once on landing
 * and again after a flight.
 */
#include "stage/star_manager.h"

#include "core/main_manager.h"
#include "engine/engine.h"
#include "engine/ui/particles.h"
#include "engine/ui/sprite.h"

namespace tween = engine::tween;
using engine::Ease;
using engine::Vec3;

void StarBase::Receive(engine::Message& message) { ENGINE_ANSWER(message, FinishNewStarTween); }

void StarBase::SetParticle() {
  tween::Options options{.time = 1.2f, .ease = Ease::OutBounce};
  if (Reports()) options.onComplete = engine::Call(onCompleteTarget, onComplete);
  tween::ScaleTo(star, tween::XY(defaultScale, defaultScale), options);
}

void StarBase::SetNewStartParticle() {
  // Without a target there is no flight, so FinishNewStarTween is not called from here either.
  if (!moveTarget) return;
  const Vec3 to = moveTarget->localPosition - starManager->node().localPosition;
  tween::MoveTo(this, tween::XY(to.x, to.y),
                {.time = 0.75f, .ease = Ease::InOutCubic, .onComplete = engine::Call(this, "FinishNewStarTween")});
}

void StarBase::FinishNewStarTween() {
  bonusParticle->node().SetActive(false);
  tween::Options spin{.time = 0.3f, .space = tween::Space::World};
  if (Reports()) {
    spin.onComplete = engine::Call(onCompleteTarget, onComplete);
    heartParticle->node().SetActive(true);
    heartParticle->Play();
  }
  // The report hangs on this 0.3 s spin, so it arrives while the 1.5 s shrink below is still
  // running.
  tween::RotateTo(rotateObject, tween::Z(720), spin);
  tween::ScaleTo(scaleObject, Vec3(0), {.time = 1.5f});
}

void StarManager::InitStar(int won, int held) {
  starTotal = won;
  prevStarTotal = held;
  starCount = 0;
  starDiray = 1;
  starTimer = 0;
  // Hidden before the copying, so that each copy starts hidden until UpdateStar shows it.
  starBase->node().SetActive(false);
  starFrame->SetActive(false);

  const Vec3 at = starBase->node().localPosition;
  const Vec3 turn = starBase->node().localAngles;
  for (int slot = 0; slot < 3; ++slot) {
    // Gives 1, 0 and -1: the first slot keeps the template's place and tilt, the middle one sits
    // upright at x and y 0, and the third mirrors the first.
    const auto side = static_cast<float>(1 - slot);
    const auto place = [&](const engine::Component& original, const std::string& name) -> engine::Node& {
      engine::Node& copy = original.node().Copy();
      copy.name = name + std::to_string(slot + 1);
      copy.localPosition = {at.x * side, side != 0 ? at.y : 0, at.z};
      copy.localAngles = {turn.x, turn.y, turn.z * side};
      return copy;
    };
    starList.push_back(place(*starBase, "Star_").Get<StarBase>());
    newStarList.push_back(place(*newStarBase, "NewStar_").Get<StarBase>());
    starLFrameist.push_back(place(*starFrameBase, "StarFrame_").Get<engine::Sprite>());
  }
  starFrameBase->node().SetActive(false);
  SetStarParticle();
}

void StarManager::SetStarParticle() {
  for (int slot = 0; slot < std::ssize(starList); ++slot) {
    StarBase& won = *starList[slot];
    StarBase& fresh = *newStarList[slot];
    // With no stars won this compares with -1, so no slot is last and nothing is reported.
    won.last = fresh.last = slot == starTotal - 1;
    won.SetParticle();
    // With 3 won and 1 held before, slots 1 and 2 are new.
    if (slot < starTotal && slot >= prevStarTotal) {
      fresh.newStar = newStarFlag = true;
      fresh.star->color = {0, 1, 1, 1};
    }
    fresh.SetNewStartParticle();
  }
  SetStarWakuTween();
}

void StarManager::SetStarWakuTween() {
  tween::ScaleTo(starFrame, tween::XY(1, 1), {.time = 0.5f, .ease = Ease::OutBounce});
}

void StarManager::StartNewStarTween() {
  for (StarBase* slot : newStarList) {
    if (slot->newStar) slot->node().SetActive(true);
  }
  MainManager::instance->PlaySound(MainManager::SoundType::GetExp);
}

void StarManager::UpdateStar() {
  if (starCount < starTotal) {
    starTimer += engine::clock::Delta();
    if (starTimer > starDiray) {
      starList[starCount++]->node().SetActive(true);
      MainManager::instance->PlaySound(MainManager::SoundType::Star);
      starTimer = 0;
    }
  }
  // Runs until the frame is shown, even when no star was won.
  if (!starFrame->activeSelf()) {
    wakuTimer += engine::clock::Delta();
    if (wakuTimer > starDiray) starFrame->SetActive(true);
  }
}
