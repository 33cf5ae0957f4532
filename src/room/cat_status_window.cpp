/*
 * Shows one cat's name, counts and love, and lets the player part with a kitten. Open picks the
 * cat, and while the window is open OnFrame reads its data again every second. Parting runs
 * through OpenCheckWindow, OepnGoodByeWindow and StartGoodByeAnimation; the routine behind the
 * last one walks the kitten from one house to another and ends in BabySell, which changes the save
 * and reloads the scene.
 */
#include "room/cat_status_window.h"

#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/language.h"
#include "core/main_manager.h"
#include "core/message_window.h"
#include "core/scene_manager2.h"
#include "engine/engine.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "online/name_input_window.h"
#include "room/cage_manager.h"
#include "room/cat_select_window.h"
#include "room/user_action.h"

using engine::Ease;
using engine::Vec2;
using engine::Vec3;
using Motion = CatManager::MotionType;
namespace tween = engine::tween;

namespace {

constexpr float UpdateTime = 1;
constexpr Vec2 CatBackground{363, 440}, KittenBackground{363, 520};
constexpr float heartScaleUp = 1.2f, houseScaleTime = 0.35f, scaleTime = 0.5f, lookTime = 1.5f, moveTime = 2;

void Move(engine::Node& node, Vec2 to, float time, Ease ease) {
  tween::MoveTo(node, tween::XY(to.x, to.y), {.time = time, .ease = ease});
}

void Grow(engine::Node& node, float scale, Ease ease) {
  tween::ScaleTo(node, Vec3(scale), {.time = scaleTime, .ease = ease});
}

void Bounce(engine::Ref<engine::Node> house) {
  // The scale is captured before the growth starts, so the house returns to exactly its old size.
  // Both halves take 0.7 seconds together, longer than the 0.5 that GoodBye waits, so the bounce
  // runs on into the next step.
  const auto settle = [house, houseScale = house->localScale] {
    tween::ScaleTo(house, houseScale, {.time = houseScaleTime, .ease = Ease::InQuart});
  };
  tween::ScaleBy(house, Vec3(heartScaleUp), {.time = houseScaleTime, .ease = Ease::OutQuart, .onComplete = settle});
}

}  // namespace

// A scale below 1 means a kitten. babyFlag has to be set before SetCaptions, which picks the
// background and the farewell button by it, and the picture before UpdateStatus, which looks up
// the cat by the picture's numbers. The icon may be null; then no name in the collection is kept
// up to date.
void CatStatusWindow::Open(int catNo, int identityNo, float scale, CatIcon* icon) {
  babyFlag = scale < 1;
  iconSprite->ChangeAtlas(catNo, identityNo);
  iconSprite->scale(scale);
  catIcon = icon;
  SetCaptions();
  UpdateStatus();
  catStatusWindow->Open();
}

void CatStatusWindow::SetCaptions() {
  const bool japanese = MainManager::Japanese();
  titleLabel->text(japanese ? "プロフィール" : "Profile");
  catNameDesLabel->text(japanese ? "お名前" : "Name");
  strokeNumDesLabel->text(japanese ? "なで回数" : "Stroke");
  eatNumDesLabel->text(japanese ? "えさ回数" : "Eat");
  loveDesLabel->text(japanese ? "愛情度" : "Love");

  background->size = babyFlag ? KittenBackground : CatBackground;
  sellButton->SetActive(babyFlag);
  desLabel->text(LocalizedCaption("お別れする", "Good bye"));
  numLabel->text("+" + std::to_string(SellDiamond));
}

void CatStatusWindow::UpdateStatus() {
  // Restarted even if no row is found, so that a missing cat is looked up once a second and not
  // every frame.
  updateTimer = UpdateTime;
  catData = UserItems().GetDataItemOne(ItemCategory::Cat, iconSprite->catNo, iconSprite->identityNo);
  if (!catData) return;

  catNameLabel->text(catData->name);
  if (catIcon) catIcon->nameLabel->text(catData->name);
  noNameLabel->text(LocalizedCaption("名前をつけよう！", "Input Name!"));
  noNameLabel->node().SetActive(catData->name.empty());
  // Negative counts are shown as 0, though the love bar gets the stored values.
  strokeNumLabel->text(std::to_string(std::max(catData->state01, 0)));
  eatNumLabel->text(std::to_string(std::max(catData->state02, 0)));
  loveBarSprite->fillAmount = CatManager::CheckLoveFillAmount(catData->state01, catData->state02);
  loveMaxLabel->node().SetActive(loveBarSprite->fillAmount >= 1);
}

void CatStatusWindow::OnFrame() {
  if (!catStatusWindow->openFlag()) return;
  updateTimer -= engine::clock::Delta();
  if (updateTimer <= 0) UpdateStatus();
}

void CatStatusWindow::OpenCatNameInputWindow() {
  catNameInputWindow->OpenCatName(catNameLabel->text(), iconSprite->catNo, iconSprite->identityNo);
}

void CatStatusWindow::OpenCheckWindow() {
  checkWindow->text(Localized("本当によろしいですか？", "Are you sure?"));
  checkWindow->Open();
}

void CatStatusWindow::OepnGoodByeWindow() {
  babySprite->ChangeAtlas(iconSprite->catNo, iconSprite->identityNo);
  babySprite->scale(iconSprite->Scale);
  // Hides the kitten until GoodBye lets it grow out of the house.
  babyScale->localScale = Vec3(0);
  goodByeWindow->Open();
  checkWindow->Close();
}

void CatStatusWindow::StartGoodByeAnimation() { Run(GoodBye()); }

// Each wait lasts as long as the movement started before it, so a changed time has to be changed
// in the shared constant. The whole scene takes 7 seconds.
engine::Routine CatStatusWindow::GoodBye() {
  // As an icon the kitten only plays its frames; looking about takes its timers too.
  const auto act = [baby = babySprite](Motion motion) {
    baby->iconFlag = motion != Motion::Look;
    baby->ChangeMotion(motion);
    // Has to follow ChangeMotion, because starting Walk draws a random velocity and turns the
    // kitten to match it.
    baby->SetDirection(1);
  };
  // Arm copies the length when Look starts, so it must be set before that. Up to half is added at
  // random, giving 1.5 to 2.25 seconds, so the kitten doesn't stop looking before the wait is
  // over.
  babySprite->catMotion[Motion::Look].motionTime = lookTime;
  babySprite->node().localPosition = {0, -babySprite->GetScaleGap() / 2, 0};

  act(Motion::None);
  babyMove->localPosition = {babyStartPosMy, 0};
  Grow(*babyScale, 1, Ease::OutBack);
  Move(*babyMove, babyEndPosMy, scaleTime, Ease::OutBack);
  Bounce(myHouseSprite);
  co_await engine::Seconds(scaleTime);

  act(Motion::Walk);
  Move(*babyMove, {0, babyEndPosMy.y}, moveTime, Ease::Linear);
  co_await engine::Seconds(moveTime);

  act(Motion::Look);
  co_await engine::Seconds(lookTime);

  act(Motion::Walk);
  Move(*babyMove, babyStartPosOther, moveTime, Ease::Linear);
  co_await engine::Seconds(moveTime);

  act(Motion::None);
  Grow(*babyScale, 0, Ease::InBack);
  Move(*babyMove, babyEndPosOther, scaleTime, Ease::InBack);
  co_await engine::Seconds(scaleTime);

  // Placed and shrunk to nothing before it is switched on, so the heart doesn't flash up at its
  // old place or size.
  heartObject->localPosition = {heartStartPos, 0};
  heartObject->localScale = Vec3(0);
  heartObject->SetActive(true);
  Grow(*heartObject, 1, Ease::OutBack);
  Move(*heartObject, heartEndPos, scaleTime, Ease::OutBack);
  Bounce(otherHouseSprite);
  co_await engine::Seconds(scaleTime);

  // Nothing is sold or paid for until the animation has reached this point.
  BabySell();
}

void CatStatusWindow::BabySell() {
  if (!catData) return;
  SaveData& save = *SaveData::instance;
  // Taken before the row is changed and the cats are loaded again, since the report further down
  // still needs them.
  const int catNo = catData->item_id, identityNo = catData->state03;
  // A cat that is in the room leaves it too, so the room's count has to go down with it.
  if (catData->useFlag() == ItemUseFlag::Cage1) --CageManager::catNum;
  // The row is marked, not deleted: the collection later reads it as a cat once owned and shows
  // neither an icon nor a lock for it.
  save.oRMAccess->UpdateDataItem(ItemCategory::Cat, catNo, identityNo, ItemUseFlag::Sell);
  save.LoadUserCat();
  save.data.diamondPoint += SellDiamond;
  SaveData::Save();
  ReportRoomAction(RoomAction::Farewell, {SellDiamond, catNo, identityNo});
  // Comes last, after the diamonds are saved, and builds the room and the collection anew without
  // the kitten.
  SceneManager2::instance->Load(engine::world::ActiveSceneName());
}

void CatStatusWindow::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, OpenCatNameInputWindow, OpenCheckWindow, OepnGoodByeWindow, StartGoodByeAnimation);
}
