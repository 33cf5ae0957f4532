// From the clear to its result: flowers fly to their box, the cat eats special blocks, and the moves left become score.
#include "board/block_manager.h"
#include "core/random_pick.h"
#include "engine/ui/label.h"
#include "room/cage_manager.h"
#include "room/cat_manager.h"
#include "stage/score.h"
#include "stage/stage_mode_manager.h"
#include "stage/support.h"
#include "stage/talk_event.h"
#include "stage/time_gauge.h"

using namespace stage;
using Motion = CatManager::MotionType;

namespace {

constexpr float FlowerMoveTime = 0.75f;
constexpr float FlowerScaleTime = 0.35f;
constexpr float FlowerScale = 2;
constexpr int FlowerDepth = 30;
constexpr float FlowerBoxSlide = 200;
constexpr int SpecialCreateNum = 2;  // specials eaten on one trip
constexpr int SingleSteps = 5;       // moves that the plain bonus counts one by one
// What the cat does at a block, by the trips it has left.
constexpr Motion Arrivals[] = {Motion::Sleep, Motion::Stroke, Motion::Eat};

}  // namespace

// The node starts at twice its resting scale and drops onto it. The string names a method of this
// manager that is called when the tween ends, which is how the steps of the clear chain together;
// an empty wait between steps needs no timer.
void StageModeManager::BounceIn(engine::Node& node, Vec3 scale, float time, const std::string& then) {
  node.localScale = scale * 2.0f;
  Show(node);
  tween::ScaleTo(node, tween::XY(scale.x, scale.y),
                 {.time = time, .ease = Ease::OutBounce, .onComplete = Call(this, then)});
}

void StageModeManager::FlowerAnimation() {
  clearFlowerAnimeFlag = clearFlowerAnimeActive = true;
  blockManager->swapEndFlag = true;
  blockManager->stopFlag = false;
  flowerBox->spriteName(FlowerBoxNonName);
  // CheckFlowerBlock takes this list from the front, one flower at a time.
  flowerList = blockManager->GetFlowerBlock();
}

void StageModeManager::UpdateClearFlower() {
  // The flag is a request for one flower. Because resultFlag is tested first, a request made too
  // early is kept and not used up; FlowerScaleEnd raises it again for the next flower.
  if (resultFlag && std::exchange(clearFlowerAnimeFlag, false)) CheckFlowerBlock();
}

void StageModeManager::CheckFlowerBlock() {
  // An empty list ends the loop, and also covers a board that had no flowers at all.
  if (flowerList.empty()) return CatOrNormalAnime();

  Block& flower = *flowerList.front();
  flower.sprite->depth = FlowerDepth;
  Hide(flower.bonusParticle);
  Hide(flower.background);
  engine::Node& box = flowerBox->node();
  // The goal is the box's offset from the flower's own node: a box at (300, 400) and a flower at
  // (100, 50) give (200, 350).
  const Vec3 to = box.localPosition - flower.node().localPosition;
  tween::MoveTo(flower.moveObject, tween::XY(to.x, to.y),
                {.time = FlowerMoveTime, .ease = Ease::InBack, .onComplete = Call(this, "FlowerMoveEnd")});
  tween::ScaleBy(flower.moveObject, Vec3(FlowerScale), {.time = FlowerMoveTime, .ease = Ease::OutBounce});
  // The box slides in with the first flower only, since it is already shown for the later ones.
  if (!Shown(box)) {
    Show(box);
    tween::MoveFrom(box, tween::X(box.localPosition.x - FlowerBoxSlide),
                    {.time = FlowerMoveTime / 2, .ease = Ease::OutBack});
  }
}

void StageModeManager::FlowerMoveEnd() {
  engine::Node& picture = *flowerList.front()->moveObject;
  tween::ScaleTo(picture, Vec3(0),
                 {.time = FlowerScaleTime, .ease = Ease::InBack, .onComplete = Call(this, "FlowerScaleEnd")});
  tween::RotateTo(picture, tween::Z(360), {.time = FlowerScaleTime, .ease = Ease::Linear});
  // The flower leaves the list only after its picture has been reached through the front entry.
  // From here on the front is the next flower, ready for CheckFlowerBlock.
  flowerList.erase(flowerList.begin());
}

void StageModeManager::FlowerScaleEnd() {
  clearFlowerAnimeFlag = true;
  flowerBoxParticle->Stop();
  flowerBoxParticle->Play();
  flowerBox->spriteName(ColorFlower ? ColorFlowerBoxFullName : FlowerBoxFullName);
}

void StageModeManager::CatOrNormalAnime() {
  if (MainManager::instance->catFlag && !EventPlay()) return CatAnimation();
  // With 8 moves left, five are counted singly and the last 3 in one go.
  plusNum = SingleSteps;
  PlusScoreAnimation();
}

void StageModeManager::CatAnimation() {
  blockManager->swapEndFlag = true;
  blockManager->stopFlag = false;
  // UpdateClear acts on this flag only once the logo is done, because SetCatClearLogo raises
  // clearLogoAnimeFlag, which is tested first.
  clearAnimeFlag = true;
  Hide(catIcon);
  SetCatClearLogo();
}

void StageModeManager::SetCatClearLogo() {
  // SetClearLogo shares this flag, so whichever of the two logos comes first is the only one
  // played.
  if (std::exchange(clearLogoFlag, true)) return;
  clearLogoAnimeFlag = true;
  Show(clearCatObject);
  Show(catClearLogo);

  const auto cats = CageManager::GetCageCatsShuffle(0);
  for (std::size_t i = 0; i < clearCatIconList.size(); ++i) {
    CatManager* icon = clearCatIconList[i];
    // An unset slot uses up its cat too: the index serves both lists, so the cat is not passed on
    // to the next icon.
    if (!icon) continue;
    if (i >= cats.size()) {
      Hide(icon);
      continue;
    }
    icon->ChangeCatCage(cats[i]);
    icon->SetDefaultScale();
    catExist = true;
    // The icons start a tenth of a second apart, the third one at 0.2 seconds.
    const float delay = 0.1f * i;
    icon->catSprite->node().localScale = Vec3(0);
    tween::ScaleTo(icon->catSprite, tween::XY(1, 1), {.delay = delay, .ease = Ease::OutBounce});
    tween::MoveFrom(icon, tween::XY(0, 0), {.delay = delay, .ease = Ease::OutBack});
  }

  catClearLogo->node().localScale = Vec3(0);
  tween::ScaleTo(catClearLogo, tween::XY(1, 1),
                 {.time = 0.8f,
                  .delay = catExist ? 0.4f : 0,
                  .ease = Ease::OutBounce,
                  .onComplete = Call(this, "CatClearLogoTweenEnd")});
}

void StageModeManager::CatClearLogoTweenEnd() {
  // The timer starts only when the logo has landed, and UpdateClear waits for it. With no cats to
  // look at, a quarter of the time is enough.
  clearLogoAnimeTimer = catExist ? ClearLogoAnimeTime : ClearLogoAnimeTime / 4;
  Show(catIcon);
}

void StageModeManager::SetClearLogo() {
  if (std::exchange(clearLogoFlag, true)) return;
  Show(catClearLogo);
  catClearLogo->node().localScale *= 0.5f;
  // Halved and then scaled by 2.5, the logo ends at 1.25 times its former size.
  tween::ScaleBy(catClearLogo, tween::XY(2.5f, 2.5f),
                 {.time = 0.8f, .ease = Ease::OutBounce, .onComplete = Call(this, "ClearLogoTweenEnd")});
}

void StageModeManager::ClearLogoTweenEnd() { Hide(catClearLogo); }

// Polled in stages: wait for the board to settle and show the cat, let the logo's time run out,
// then hand over to CheckSpecialBlock until it lowers clearAnimeFlag.
void StageModeManager::UpdateClear() {
  if (!resultFlag) return;
  if (!clearLogoAnimeFlag) {
    if (clearAnimeFlag) CheckSpecialBlock();
  } else if (!Shown(catObject)) {
    if (blockManager->CheckFree(true)) Show(catObject);
  } else if (clearLogoAnimeTimer > 0) {
    clearLogoAnimeTimer -= engine::clock::Delta();
    if (clearLogoAnimeTimer <= 0) {
      clearLogoAnimeFlag = false;
      Hide(clearCatObject);
    }
  }
}

void StageModeManager::CheckSpecialBlock() {
  if (!blockManager->CheckFree(true)) return;
  // A trip needs a move to pay for it, a trip left in explosionNum and something to eat. When one
  // of these is missing, the remaining moves turn into score.
  if (restTouchValue > 0 && explosionNum > 0 && AdvanceCatTrip()) return;
  PlusScoreAnimation();
  clearAnimeFlag = false;
}

// False when the board has no special to eat and no block to make one of.
bool StageModeManager::AdvanceCatTrip() {
  // One trip spans many calls. A board without specials gets new ones and the call returns, so the
  // next free board finds them; then the targets are chosen, and later calls wait for the cat to
  // finish.
  engine::Refs<Block> blockList = blockManager->GetNotExplosionSpecialBlock();
  if (blockList.empty()) {
    bool made = false;
    // The compound assignment does not short-circuit, so a second special is tried even when the
    // first succeeded.
    for (int i = 0; i < SpecialCreateNum; ++i) made |= blockManager->SetSpecialBlock();
    return made;
  }

  if (!catEat) {
    catEat = true;
    const Vec3 scale = blockManager->blockScale->localScale;
    for (int i = 0; i < SpecialCreateNum && !blockList.empty(); ++i) {
      const engine::Ref<Block> picked = TakeRandom(blockList);
      const Vec3 at = picked->node().localPosition;
      // The block's position is in the board's own scale, so x and y are multiplied to match: 100
      // on a board scaled to 0.8 becomes 80.
      catIcon->SetTouchVelocity(at.x * scale.x, at.y * scale.y, at.z);
      targetBlock.push_back(picked);
    }
  } else if (CheckCatEatEnd()) {
    // Exchanging with an empty list clears the targets for the next trip while the old ones are
    // released.
    for (Block* block : std::exchange(targetBlock, {})) {
      if (block) block->ReleaseTweenStart();
    }
    // A trip costs one move, whether it ate one block or two.
    restTouch(restTouchValue - 1);
    --explosionNum;
    // It reads explosionNum, so it has to follow the decrement: with two trips left the next
    // arrival is Stroke, with one it is Sleep.
    SetExplosionAnime();
    catEat = false;
  }
  return true;
}

// The trip is over as soon as the cat is neither walking, running nor eating. An arrival that
// leads to Stroke or Sleep therefore ends it at once, while Eat has to play out first.
bool StageModeManager::CheckCatEatEnd() const {
  const Motion motion = catIcon->motionType;
  return motion != Motion::Eat && motion != Motion::TouchWalk && motion != Motion::TouchRun;
}

void StageModeManager::SetExplosionAnime() {
  // With more than three trips left, or none, the motions keep their present settings.
  if (explosionNum < 1 || explosionNum > std::ssize(Arrivals)) return;
  const Motion arrival = Arrivals[explosionNum - 1];
  catIcon->catMotion[Motion::TouchWalk].nextMotionType = arrival;
  catIcon->catMotion[Motion::TouchRun].nextMotionType = arrival;
  catIcon->catMotion[arrival].motionTime = 0.75f;
}

void StageModeManager::PlusScoreAnimation() {
  // The method is its own callback through BounceIn, and running out of moves is what ends that
  // loop.
  if (restTouchValue <= 0) return EndBonus();

  const int moves = plusNum > 0 ? 1 : restTouchValue;
  if (plusNum > 0) --plusNum;
  score->currentValue += moves * PlusPoint;
  restTouch(restTouchValue - moves);
  plusScoreLabel->text("+" + std::to_string(moves * PlusPoint));
  Show(scoreParticle);
  scoreParticle->Play();
  MainManager::instance->PlaySound(Sound::RestTouchBonus);
  BounceIn(plusScoreLabel->node(), defaultScale, 0.5f, "PlusScoreAnimation");
}

// Outside an event the talk leads on to OpenClear. In an event, a battle or a play that has
// already been continued goes there by way of the banner, and the others are offered a continue.
void StageModeManager::EndBonus() {
  Hide(scoreParticle);
  Hide(plusScoreLabel);
  if (!EventPlay()) {
    // The callback is added before the talk opens, so the talk cannot finish without it.
    talkEvent->finishCallMethods.push_back(Call(this, "OpenClear"));
    talkEvent->Open(true);
  } else if (BattleFlag || eventContinueFlag) {
    SetTimeUp("OpenClear");
  } else {
    ContinueAnimation();
  }
}

void StageModeManager::SetTimeUp(const std::string& methodName) {
  Show(continueFillter);
  if (timeGauge->Timed()) turnEndSprite->spriteName("efect_12");
  BounceIn(turnEndSprite->node(), turnEndSpriteDefaultScale, 1.5f, methodName);
}

void StageModeManager::HideTimeUp() {
  Hide(turnEndSprite);
  Hide(continueFillter);
}
