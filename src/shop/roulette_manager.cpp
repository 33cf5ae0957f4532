/*
 * Runs the roulette from the button in the room to the payout of the prize. Opening builds the
 * slices of one board and drops them into place, and only when the last drop ends may a spin
 * start. CatStart uses up a spin and fixes the winning slice at once; Spin then turns the board
 * frame by frame until it rests there. The prize is paid when the board stops, or after the panel
 * has closed if it reloads the scene. Settle pays a prize still open when the component goes away.
 * Tween ends come back by method name through Receive.
 */
#include "shop/roulette_manager.h"

#include <fmt/core.h>

#include "engine/io/preferences.h"
#include "engine/ui/collider.h"
#include "room/cat_manager.h"
#include "shop/buy_diamond_window.h"
#include "shop/common.h"
#include "shop/login_bonus.h"

using engine::Call;
using engine::Ease;
using engine::Vec3;
using Motion = CatManager::MotionType;
namespace tween = engine::tween;

namespace {

constexpr char BonusCountKey[] = "RouletteBonusCountKey";
// Five hours, in seconds.
constexpr double WaitSeconds = 18000;
constexpr engine::Color OddWedge{1, 0.721f, 0.964f};
// Compared with r_id in the list, so the values must not shift.
enum Board { Normal = 1, AfterTweet, AfterVideo };

// These three belong together: the frame that starts the braking overshoots by 20 degrees and the braking takes 2990,
// which with 230 makes nine full turns.
constexpr float StartSpeed = 20, BrakingFrames = 300, LeadIn = 230;

// Brings an angle into 0 to 360. Rounding down makes it work below zero too: -30 becomes 330.
float Wrapped(float degrees) { return degrees - 360 * std::floor(degrees / 360); }

}  // namespace

// The item hangs on the turning board, so its angle is reset after the frame's turn.
void RouletteTarget::OnLateFrame() { itemObject->angles(Vec3(0)); }

int RouletteManager::RouletteBonusCount() { return engine::Prefs().GetInt(BonusCountKey); }

// Never stores less than 0, so CatStart can subtract without a check.
void RouletteManager::RouletteBonusCount(int value) { engine::Prefs().SetInt(BonusCountKey, std::max(value, 0)); }

void RouletteManager::SaveRouletteTimer() {
  engine::Prefs().SetFloat(RouletteTimerKey, static_cast<float>(RouletteTimer));
}

// Set rotSpeed before calling this with true: the braking step is derived from it, 20 / 300 or
// about 0.067 degrees a frame, and so is the speed at which the cat slows to a walk.
void RouletteManager::rouletteFlag(bool spinning) {
  RouletteFlag = spinning;
  if (!spinning) return;
  rotSpeedBuff = rotSpeed;
  minusSpeed = -rotSpeed / BrakingFrames;
}

void RouletteManager::OnCreate() {
  if (MainManager::instance && !MainManager::instance->catFlag) SetActive(catIconSprite, false);
}

void RouletteManager::OnFrame() {
  // Spin clears rouletteOkFlag when it stops, so a board must drop in again before the next spin.
  const bool ready = rouletteOkFlag && !RouletteFlag;
  baloon->SetActive(ready);
  if (startButtonCollider) startButtonCollider->enabled(ready);
  ShowButton();
  baloonLabel->text(Localized("タップ！", "Tap!"));
  loginWindow->text(
      Localized("動画を見ると\n待ち時間を0にできるよ", "You can set the wait time to 0 when watching a movie"));
  if (RouletteFlag) Spin();
}

void RouletteManager::ShowButton() {
  const int count = RouletteBonusCount();
  rouletteButtonObject->SetActive(count > 0);
  // With any other count the label, icon and colour stay as they were.
  if (count != 1 && count != 2) return;
  const bool waiting = RouletteTimer > 0;
  const int wait = engine::Truncate(RouletteTimer);
  movieIcon->SetActive(waiting);
  rouletteButtonSprite->color = waiting ? engine::Grey : engine::White;
  // Shown each frame, so only the text on show is formatted.
  if (waiting) {
    // 9045 seconds show as 2:30:45.
    rouletteButtonLabel->text(fmt::format("{}:{:02}:{:02}", wait / 3600 % 60, wait / 60 % 60, wait % 60));
  } else {
    rouletteButtonLabel->text(MainManager::Japanese() ? fmt::format("本日\nあと{}回", count)
                                                      : fmt::format("Today{}\nmore times", count));
  }
}

// Opening the board costs nothing yet; the spin is taken in CatStart. While a wait runs or no
// spins are left, the window about the video opens instead.
void RouletteManager::TouchStart() {
  if (RouletteBonusCount() > 0 && RouletteTimer <= 0) return OpenBoard(Normal);
  loginWindow->Open();
}

void RouletteManager::TwitterSuccsess() { OpenBonusBoard(AfterTweet); }

void RouletteManager::ReVideoSuccsess() { OpenBonusBoard(AfterVideo); }

void RouletteManager::OpenBonusBoard(int n) {
  // Forces a rebuild, since the slices on the board belong to another r_id.
  createFlag = false;
  getItemWindowfirst->Close();
  OpenBoard(n);
}

void RouletteManager::OpenBoard(int n) {
  // An empty build leaves createFlag false, so the next opening tries again.
  if (!createFlag) CreateTarget(n);
  // Only a spin closes the panel, so an empty board stays shut.
  if (categoryList.empty()) return;
  // EndAnime has shrunk the panel to zero height, so the scale must be restored.
  activeFalseObject->localScale = Vec3(1);
  activeFalseObject->SetActive(true);
  fillterPanelObject->SetActive(true);
  board->localAngles = Vec3(0);
  FallIn();
}

void RouletteManager::CreateTarget(int n) {
  // Read once and shared by all instances. If reading fails, the slices of the last board stay and
  // the next build tries again.
  if (roulette_list.empty()) roulette_list = LoginBonus::DeserializeRouletteList().value_or(roulette_list);
  if (!roulette_list.empty()) categoryList.clear();
  for (const RouletteList& row : roulette_list) {
    if (row.r_id == n) categoryList.push_back({row.id, row.r_id, {row.e_cat, row.e_id, row.e_vol}, float(row.weight)});
  }
  createFlag = !categoryList.empty();
  fallCount = 0;
  // The rest angle that ReturnFinger goes back to after each flick.
  fingerRotZ = finger->localAngles.z;
  for (RouletteTarget* old : std::exchange(targetList, {})) old->node().Destroy();

  for (int index = 0; index < std::ssize(categoryList); ++index) {
    const ItemGrant& prize = categoryList[index].prize;
    RouletteTarget& target = CopyOf(targetBase);
    BuyDiamondWindow::SetSpriteName(*target.itemSprite, prize.category, prize.itemId);
    target.itemNum->text(Times(prize.itemNum));
    // Every wedge is filled from the top, and covered by those before it.
    target.frameSprite->depth -= 1 + index;
    target.frameSprite->fillAmount = SliceEnd(index);
    if (index % 2 == 1) target.frameSprite->color = OddWedge;
    // Halfway between the slice's two edges. A share times 360 is halved for the mean, hence 180,
    // and 90 moves the start from the right to the top. The first of eight equal slices ends at
    // 0.125 and gets 0.125 * 180 + 90 = 112.5 degrees.
    const float middle = engine::Radians((SliceEnd(index - 1) + SliceEnd(index)) * 180 + 90);
    target.itemObject->localPosition = distance * Vec3(std::cos(middle), std::sin(middle), 0);
    targetList.push_back(target);
  }
}

// As a share of the disc, anticlockwise from the top.
float RouletteManager::SliceEnd(int index) const {
  // The last slice closes the disc whatever the weights add up to. Index -1 gives 0, which callers
  // use as the start of the first slice.
  if (index == std::ssize(categoryList) - 1) return 1;
  if (DispPercentageEqualFlag) return float(index + 1) / categoryList.size();
  float end = 0;
  for (int before = 0; before <= index; ++before) end += categoryList[before].percentage;
  return end / 100;
}

// Slices drop one after another, 0.1 seconds apart, while the board, finger and cat start at once.
void RouletteManager::FallIn() {
  for (int count = 0; RouletteTarget * target : targetList) {
    const float delay = ++count * FallDelay;
    target->itemObject->localScale = targetBase->itemObject->localScale;
    FallTween(target->itemSprite->node(), delay, Ease::OutBounce);
    FallTween(target->itemNum->node(), delay, Ease::OutBounce);
  }
  FallTween(*board, 0, Ease::OutBack);
  FallTween(*finger, 0, Ease::OutBack);
  if (!catIconSprite) return;
  FallTween(*catIconSprite->node().parent(), 0, Ease::OutBack);
  catIconSprite->ChangeCatCage();
  catIconSprite->SetDefaultScale();
  catIconSprite->ChangeMotion(Motion::Sleep);
}

void RouletteManager::FallTween(engine::Node& object, float delay, Ease ease) {
  ++fallCount;
  // Lifts the object to the top and keeps its old height as the goal, so it must be at rest when
  // this is called.
  const float rest = std::exchange(object.localPosition.y, FallTop);
  tween::MoveTo(object, tween::Y(rest),
                {.time = FallTime, .delay = delay, .ease = ease, .onComplete = Call(this, "FallTweenEnd")});
}

void RouletteManager::FallTweenEnd() {
  // Each tween was counted when it started, so this holds for any number of slices, with or
  // without the cat.
  if (--fallCount <= 0) rouletteOkFlag = true;
}

void RouletteManager::CatStart() {
  // A second tap during a spin must not use up another one.
  if (RouletteFlag || categoryList.empty()) return;
  if (catIconSprite) {
    catIconSprite->ChangeMotion(Motion::Run);
    catIconSprite->SetDirection(1);
  }
  rotSpeed = StartSpeed;
  rouletteFlag(true);
  RouletteBonusCount(RouletteBonusCount() - 1);
  // No wait is set after the last spin, as there is nothing left to wait for.
  if (RouletteBonusCount() > 0) RouletteTimer = WaitSeconds;

  // The distance to turn before braking. Adding the board's present angle cancels it out, so the
  // stop does not depend on where the board began: landing point 25 always ends at 270 degrees,
  // which Highlight gets as 1 - 270 / 360 = 0.25.
  rotPrizeZ = PickLandingPoint() * 3.6f + Wrapped(board->localAngles.z) + LeadIn;
  rotTotal = 0;
  minusStart = false;
}

// In percent of the disc. A slice's chance is its weight, however large it is drawn.
float RouletteManager::PickLandingPoint() {
  const float draw = 100 * engine::random::Value();
  float bound = 0;
  for (prizeNo = 0; prizeNo < std::ssize(categoryList) - 1; ++prizeNo) {
    if (draw < (bound += categoryList[prizeNo].percentage)) break;
  }
  // Equal slices need a point of their own: slice 2 of eight lies between 25 and 37.5, and a
  // second random number picks the spot. Slices drawn by weight already contain the draw.
  return DispPercentageEqualFlag ? 100.0f / categoryList.size() * (prizeNo + engine::random::Value()) : draw;
}

void RouletteManager::Spin() {
  float& angle = board->localAngles.z;
  angle = Wrapped(angle - rotSpeed);
  rotTotal += rotSpeed;
  const float tenths = std::trunc(angle * 10) / 10;
  // A board at 0 is read as 360, so that the fraction becomes 0 and the first slice is found.
  const float shown = tenths == 0 ? 360 : tenths;
  const int before = targetNo;
  // Must come before the stop below, because EnterItem pays the slice that targetNo names.
  Highlight(1 - shown / 360);

  if (rotTotal >= rotPrizeZ) {
    // Done once, when braking begins. It makes up what this frame fell short of a full step past
    // the mark: with the mark passed by 5 degrees, 15 more are added, so the board is exactly 20
    // beyond it.
    if (!std::exchange(minusStart, true)) angle = Wrapped(angle - (rotSpeed - (rotTotal - rotPrizeZ)));
    rotSpeed += minusSpeed;
  }
  if (rotSpeed <= 0) {
    RouletteFlag = rouletteOkFlag = false;
    angle = shown;
    if (catIconSprite) catIconSprite->ChangeMotion(Motion::Sleep);
    EnterItem();
  } else if (catIconSprite && catIconSprite->motionType == Motion::Run && rotSpeed <= rotSpeedBuff / 3) {
    catIconSprite->ChangeMotion(Motion::Walk);
    catIconSprite->SetDirection(1);
  }
  if (targetNo != before) FlickFinger();
}

void RouletteManager::Highlight(float fraction) {
  for (int index = 0; index < std::ssize(targetList); ++index) {
    // Both edges count, so on a border two slices grow and the later one becomes the target.
    const bool under = SliceEnd(index - 1) <= fraction && fraction <= SliceEnd(index);
    targetList[index]->itemObject->localScale = targetBase->itemObject->localScale * (under ? 1.5f : 1.0f);
    if (under) targetNo = index;
  }
}

// The slower the board, the wider and longer the flick. With the default fields it is 10 degrees
// in 0.05 seconds at full speed, and 25 degrees in 0.2 seconds at speed 1 or less. The floor of 1
// also keeps the division sound once the board has stopped.
void RouletteManager::FlickFinger() {
  const float speed = std::max(rotSpeed, 1.0f);
  tween::RotateTo(finger, tween::Z(fingerRotZ + std::max(fingerMove / speed, moveMin)),
                  {.time = FingerTime(), .ease = Ease::OutBack, .onComplete = Call(this, "ReturnFinger")});
}

void RouletteManager::ReturnFinger() {
  tween::RotateTo(finger, tween::Z(fingerRotZ), {.time = FingerTime(), .ease = Ease::OutBack});
}

float RouletteManager::FingerTime() const { return std::max(fingerTime / std::max(rotSpeed, 1.0f), timeMin); }

void RouletteManager::EnterItem() {
  const ItemGrant& prize = categoryList[targetNo].prize;
  BuyDiamondWindow::SetSpriteName(*getItemSprite, prize.category, prize.itemId);
  getItemNumLabel->text(Times(prize.itemNum));
  getItemWindow->Open();
  prizeWaits = true;
  GetItem(false);
}

// A prize that reloads the scene waits until the panel has closed.
void RouletteManager::GetItem(bool sceneLoadFlag) {
  // Called once at the stop with false and once after closing with true, so each prize matches
  // just one of the calls.
  if (prizeWaits && shop::NeedsSceneReload(categoryList[targetNo].prize.category) == sceneLoadFlag) Pay(true);
}

// The spin is spent by now, so leaving the room or the game must not cost its prize.
void RouletteManager::Settle() {
  if (!(RouletteFlag || prizeWaits) || !SaveData::instance || !MainManager::instance) return;
  // In mid-spin the pointer is over some passing slice, so the one picked at the start is taken
  // instead.
  if (std::exchange(RouletteFlag, false)) targetNo = prizeNo;
  // No reload, as the scene is already being left. Both flags are clear afterwards, so OnDestroy
  // after OnQuit pays nothing more.
  Pay(false);
}

void RouletteManager::Pay(bool reloadScene) {
  const Category& slice = categoryList[targetNo];
  const ItemGrant& prize = slice.prize;
  // Cleared before the payout, since a scene reload can bring on Settle, which would pay again.
  prizeWaits = false;

  // The spent spin is stored with its prize, so that a kill brings neither back.
  SaveRouletteTimer();
  engine::Prefs().Save();
  const int held = BuyDiamondWindow::GetItem(prize.category, prize.itemId, prize.itemNum, 0, reloadScene);
  BuyDiamondWindow::SendUserItemsData(prize.category, shop::ItemId::Roulette, prize.itemId, prize.itemNum,
                                      held - std::max(prize.itemNum, 0), held, slice.id,
                                      engine::Truncate(slice.percentage), Player().diamondPoint);
}

void RouletteManager::EndAnime() {
  tween::ScaleTo(activeFalseObject, tween::Y(0),
                 {.time = 0.5f, .ease = Ease::InBack, .onComplete = Call(this, "EndFinish")});
}

void RouletteManager::EndFinish() {
  activeFalseObject->SetActive(false);
  fillterPanelObject->SetActive(false);
  // The panel is hidden by now, so a prize that reloads the scene can be paid.
  GetItem(true);
  // A further spin uses one of the day's, so it is offered only while there is one.
  if (RouletteBonusCount() > 0) getItemWindowfirst->Open();
}

void RouletteManager::RewardVideoResult() {
  // Only the wait is lifted; the number of spins stays. It is saved at once because the video has
  // been watched.
  RouletteTimer = 0;
  SaveRouletteTimer();
  loginWindow->Close();
  rewardsuccessWindow->text(Localized("待ち時間が0になりました。", "The waiting time has become 0."));
  rewardsuccessWindow->Open();
}

void RouletteManager::Change3D() {
  board3DFlag = !board3DFlag;
  board->localAngles = board3DFlag ? board3DRot : Vec3(0);
  finger->localPosition = board3DFlag ? finger3DPos : finger2DPos;
  baloon->localPosition = board3DFlag ? baloon3DPos : baloon2DPos;
  if (catIconSprite) catIconSprite->node().parent()->localPosition = board3DFlag ? cat3DPos : cat2DPos;
}

void RouletteManager::Receive(engine::Message& message) {
  // The last three are the ends of tweens. Without FallTweenEnd here, no spin could ever start.
  ENGINE_ANSWER(message, TouchStart, CatStart, EndAnime, RewardVideoResult, TwitterSuccsess, ReVideoSuccsess, Change3D,
                FallTweenEnd, ReturnFinger, EndFinish);
}
