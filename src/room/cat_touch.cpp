/*
 * Turns touches on a cat into strokes, catches or an opened window, and counts strokes and meals
 * towards its love. A touch down or a move ends in SetStroke, a finger held still adds time to
 * count until SetStationary catches the cat, and a lift goes through InitStationary to let it go.
 * A cat with iconFlag set is not stroked or caught; holding it opens its status window. Counted
 * strokes and meals go to the cat's row first, because CheckLove then judges the totals that came
 * back.
 */
#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/main_manager.h"
#include "engine/engine.h"
#include "engine/ui/sprite.h"
#include "foundation/debug.h"
#include "room/cage_manager.h"
#include "room/cat_manager.h"
#include "room/cat_select_window.h"
#include "room/visit_manager.h"
#include "shop/achieve_manager.h"

using enum CatManager::MotionType;
using AchieveType = AchieveManager::AchieveType;

namespace {

// Seconds that a finger must rest on the cat.
constexpr float CatchLimit = 0.5f;

// Adds one to a count in the cat's row, and gives the new count.
int CountUp(const CatManager& cat, ORMAccess::StateType state) {
  return UserItems().AddDataState(ItemCategory::Cat, cat.catNo, cat.identityNo, state, 1);
}

}  // namespace

// True in the motions that ignore a touch down, a move or a lift, not just in Stroke. A hold does
// not ask this, since the touch down that comes before it has itself started Stroke.
bool CatManager::CheckStroke() const {
  constexpr MotionType Untouchable[] = {Stroke, WakeUp, NailWall, Angry, Slide, Stand, Sofa};
  return std::ranges::count(Untouchable, motionType) > 0;
}

// An icon lives in a window, so an open one cannot be what stops it.
bool CatManager::CheckCatSelectWindowOpen() const { return !iconFlag && cageManager->CheckWindowOpen(); }

bool CatManager::CheckCatchAll() const { return cageManager && cageManager->CheckCatsCatch(); }

// The test for cageManager comes first because the later ones use it without a check. With none,
// the finger counts as not free.
bool CatManager::CheckFingerFree() const {
  return cageManager && !CheckCatchAll() && !cageManager->CheckEmptyCollisionCatch() &&
         !cageManager->CheckItemCatch() && !CheckCatSelectWindowOpen();
}

void CatManager::TouchEventDown() {
  if (CheckStroke() || !cageManager || cageManager->CheckEmptyCollisionCatch() || CheckCatSelectWindowOpen()) return;
  CancelStationary();
}

void CatManager::TouchEventMove() {
  if (!CheckStroke() && CheckFingerFree()) CancelStationary();
}

// Asks CheckWindowOpen directly, so an icon's lift is ignored too while a window is open. The next
// CancelStationary puts its count back to zero.
void CatManager::TouchEventUp() {
  if (CheckStroke() || !cageManager || cageManager->CheckEmptyCollisionCatch() || cageManager->CheckWindowOpen())
    return;
  InitStationary();
}

// A move comes here too, so a finger that slides has to start its hold again.
void CatManager::CancelStationary() {
  count = 0;
  if (!iconFlag && cageManager) SetStroke();
}

void CatManager::TouchEventStationary() {
  // Losing the free finger clears the time instead of pausing it. With frames of 0.125 seconds,
  // the fourth one in a row reaches 0.5 and catches the cat.
  count = CheckFingerFree() && !dangleToyFlag ? count + engine::clock::Delta() : 0;
  if (count >= CatchLimit) SetStationary();
}

void CatManager::SetStationary() {
  count = 0;
  if (iconFlag) return cageManager->OpenCatStatusWindow(catNo, identityNo, Scale);
  catchFlag = true;
  catSprite->color.a = 0.5f;
  ChangeMotion(Catch);
}

// Undoes SetStationary: the cat is no longer caught and is opaque again. An icon leaves early and
// keeps its motion.
void CatManager::InitStationary() {
  count = 0;
  if (iconFlag) return;
  catchFlag = false;
  if (catSprite) catSprite->color.a = 1;
  ChangeMotion(None);
}

void CatManager::SetStroke() {
  cageManager->InitStationaryNotCat();
  catchFlag = false;
  catSprite->color.a = 1;
  if (motionType == Stroke) return;
  // Disturbing a meal or a sleep changes the motion but counts no stroke. Angry and WakeUp are
  // both in the list of CheckStroke, so further moves do nothing while they last.
  if (motionType == Eat) return ChangeMotion(Angry);
  if (motionType == Sleep) return ChangeMotion(WakeUp);

  // Read before CountStroke, which may spend a chance point. With 1 point left the stroke still
  // counts, even if it brings the points to 0; the next one opens the window for a tired player
  // instead.
  userLife = Player().chancePoint > 0;
  ChangeMotion(Stroke);
  MainManager::instance->PlaySound(MainManager::SoundType::Stroke);
  if (VisitManager::VisitMode) return VisitManager::AddFriendStrokeValue(VisitManager::StrokeType::Stroke);
  if (animationFlag) return;
  userLife ? CountStroke() : cageManager->OpenUserTiredMaxWindow();
}

void CatManager::CountStroke() {
  ++StrokeNum;
  thisStrokeNum = CountUp(*this, ORMAccess::StateType::Stroke);
  ++SaveData::instance->loginStrokeNum;
  Debug::Log("猫ちゃんの撫で総数" + std::to_string(StrokeNum));
  cageManager->AnnounceAchieve(AchieveType::Stroke, StrokeNum);
  CheckLove();
  CheckUserStroke();
  cageManager->PlayStrokeNum();
}

void CatManager::CountMeal() {
  // A meal during a visit goes to the friend's values and leaves the player's own counts alone.
  if (VisitManager::VisitMode) return VisitManager::AddFriendStrokeValue(VisitManager::StrokeType::Eat);
  if (animationFlag) return;
  ++EatNum;
  thisEatNum = CountUp(*this, ORMAccess::StateType::Eat);
  ++SaveData::instance->loginEatNum;
  Debug::Log("猫ちゃんの食事総数" + std::to_string(EatNum));
  cageManager->AnnounceAchieve(AchieveType::Eat, EatNum);
  CheckLove();
}

void CatManager::CheckLove() {
  // loveMax lets a cat through once, so later strokes and meals do not raise LoveMaxNum again.
  if (loveMax || !CheckLoveMax(thisStrokeNum, thisEatNum)) return;
  loveMax = true;
  Debug::Log("愛情度がMAXになった！ " + std::to_string(LoveMaxNum) + " → " + std::to_string(LoveMaxNum + 1));
  cageManager->AnnounceAchieve(AchieveType::Love, ++LoveMaxNum);
  if (CatIcon* icon = cageManager->catSelectWindow->GetCatIcon(catNo, identityNo)) icon->loveSprite->SetActive(true);
}

void CatManager::CheckUserStroke() {
  SaveData::Data& data = Player();
  if (data.strokeNum < StrokeTiredNum) return;
  // Takes off the limit instead of clearing the count, so strokes beyond it carry over to the next
  // chance point.
  data.strokeNum -= StrokeTiredNum;
  --data.chancePoint;
  cageManager->OpenUserTiredWindow();
}

// Sets loveMax without announcing it, so a cat whose given counts are already full does not earn
// the achievement again here.
void CatManager::ChangeInfo(int strokeNum, int eatNum) {
  thisStrokeNum = strokeNum;
  thisEatNum = eatNum;
  loveMax = CheckLoveMax(strokeNum, eatNum);
}

float CatManager::CheckLoveFillAmount(int strokeNum, int eatNum) {
  // Strokes and meals fill half of the bar each and are capped apart, so extra strokes cannot
  // stand in for meals. Half the strokes and all the meals give 0.25 + 0.5 = 0.75. Multiplying by
  // 0.5f first keeps the division from being one of integers.
  const auto half = [](int value, int full) { return 0.5f * std::min(value, full) / full; };
  return half(strokeNum, StrokeLoveNum) + half(eatNum, EatLoveNum);
}
