/*
 * Fills the window in one of two layouts, then refreshes its clock, gauge and buttons each frame
 * from the save data. StartBabyAnimation sets bornBabyAnimation, and from then on OnFrame leaves
 * the open window to UpdateBirth. The birth itself is a chain of tweens, each of which calls the
 * next method by its name through Receive: ScaleHeart repeats, then comes ShowFinishButton, and
 * BornBaby later leads to OpenNameInput. OnStart has to run before Open, which restores the looks
 * stored there.
 */
#include "room/coupling_check_window.h"

#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/language.h"
#include "core/main_manager.h"
#include "core/message_window.h"
#include "core/number_text.h"
#include "engine/engine.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "online/name_input_window.h"
#include "room/cat_manager.h"
#include "shop/buy_diamond_button.h"

using engine::Call;
using engine::Ease;
using engine::Vec3;
using enum CatManager::MotionType;
namespace tween = engine::tween;

namespace {

// How far to the side of its place a parent starts, and the seconds its walk is given.
constexpr float distanceAfterCatX = 190, WalkInTime = 1.5f;
constexpr int HeartScaleNum = 3;
// Three pulses of 0.2 seconds take about 0.6 seconds before the kitten shows.
constexpr float HeartScaleTime = 0.2f, MultipleScale = 2;
constexpr float BabyScaleTime = 1.5f, BabyLiftY = 200;

// Gives the cat's row.
std::optional<Tbl_User_Item> ShowParent(const CatPortrait& parent, int catNo, int identityNo, float scale) {
  parent.Show(catNo, identityNo, scale);
  auto row = UserItems().GetDataItemOne(ItemCategory::Cat, catNo, identityNo);
  // Without a row the label keeps its old text, and the caller gets an empty optional.
  if (row) parent.name->text(row->name);
  return row;
}

void WalkIn(const CatPortrait& parent, const CatIcon& source, float fromX) {
  parent.Show(source);
  CatManager& cat = *parent.icon;
  // The place has to be read before the shift, as it is the goal of the walk. For a place at x = 0
  // the left parent starts at -190 and the right one at 190.
  const Vec3 place = cat.node().localPosition;
  cat.node().localPosition.x += fromX;
  cat.catMotion[TouchWalk].motionTime = WalkInTime;
  // Both motions lead to None, so the parent stands still after its walk and does not go on to
  // another motion.
  cat.catMotion[TouchWalk].nextMotionType = cat.catMotion[None].nextMotionType = None;
  cat.moveIconFlag = true;
  cat.SetTouchVelocity(place);
  parent.object->SetActive(true);
}

}  // namespace

// Keeps the scene's own values, because the birth changes the heart's scale and alpha, and Open
// moves catObject.
void CouplingCheckWindow::OnStart() {
  defaultPos = catObject->localPosition;
  defaultScaleHeartObject = heartObject->localScale;
  defaultAlpha = heartSprite->color.a;
  buyShortButton->itemType = shop::ItemType::CouplingShortening;
}

void CouplingCheckWindow::Open(int catNoLeft, int identityNoLeft, float scaleLeft, int catNoRight, int identityNoRight,
                               float scaleRight, bool selectFlag) {
  window->closeFinishMethodList.clear();
  // The parents stand at their scene position when the window asks, and in the centre when it
  // shows a running mix.
  catObject->localPosition = selectFlag ? defaultPos : Vec3(0);
  textObject->SetActive(selectFlag);
  parameterObject->SetActive(!selectFlag);

  heartObject->localScale = defaultScaleHeartObject;
  heartSprite->color.a = defaultAlpha;
  // The kitten starts as a black shape, which UpdateBirth brightens from there.
  babyIconSprite->catSprite->color = engine::Black;
  for (engine::Node* part : {babyCatObject.get(), afterLeftCatObject.get(), afterRightCatObject.get(),
                             finishButtonObject.get(), &bornLabel->node()}) {
    part->SetActive(false);
  }

  catLeftData = ShowParent({{}, iconLeftSprite, catLeftNameLabel}, catNoLeft, identityNoLeft, scaleLeft);
  catRightData = ShowParent({{}, iconRightSprite, catRightNameLabel}, catNoRight, identityNoRight, scaleRight);
  titleLabel->text(Localized("本当にミックスしますか？", "Are you sure?"));
  window->Open();
}

// The footer is written before the test for an open window, so its clock runs on while the window
// is closed.
void CouplingCheckWindow::OnFrame() {
  const SaveData& save = *SaveData::instance;
  const bool finished = save.couplingCatList.empty();
  const float restTime = save.CalcCouplingRestTime();
  const std::string clock = finished ? "" : ClockText(engine::Truncate(restTime));
  babyFooterObject->SetActive(catSelectWindow->CheckCoupling());
  babyIconSpriteFooter->SetActive(finished);
  restTimeLabelFooter->text(clock);
  if (!window->openFlag()) return;

  // An empty list alone is not enough, since it is also empty when no mix was made; couplingFinish
  // tells that one has ended.
  nextObject->SetActive(!bornBabyAnimation && finished && save.couplingFinish);
  buyShortObject->SetActive(!bornBabyAnimation && !finished);
  if (bornBabyAnimation) return UpdateBirth();

  const bool japanese = MainManager::Japanese();
  // With a quarter of CouplingTime left the gauge shows 0.75.
  gaugeSprite->fillAmount = 1 - restTime / SaveData::CouplingTime;
  restTimeLabel->text(!finished ? clock : japanese ? "ミックス完了！" : "Complete!");
  buyShortTitleLabel->text(japanese ? "時間短縮" : "Time\ncrunch");
  // It is paid in cat food, so it shows that price and not a store price.
  buyShortButtonLabel->text(Times(BuyDiamondButton::GetPrice(buyShortButton->itemType)));
}

void CouplingCheckWindow::StartBabyAnimation(int babyCatNo, int identityNo, float scale, const CatIcon& parentLeftIcon,
                                             const CatIcon& parentRightIcon, bool newCat) {
  bornBabyAnimation = true;
  babyIconSprite->ChangeAtlas(babyCatNo, identityNo);
  babyIconSprite->scale(scale);

  // Stops this component and puts the sprite back to scale 1, so the pulses on heartObject do not
  // start from a half-changed size.
  heartBreathMove->enabled(false);
  heartSprite->node().localScale = Vec3(1);
  fillterObject->SetActive(true);
  heartScaleNum = HeartScaleNum;
  ScaleHeart();

  if (MainManager::Japanese()) {
    bornLabel->text(newCat ? "新種が生まれました！" : "子供が生まれました！");
  } else {
    bornLabel->text(newCat ? "New cat was born!" : "Kitten was born!");
  }
  // Cleared once here, as OnFrame does not write this label during the birth.
  restTimeLabel->text("");
  WalkIn(afterLeft(), parentLeftIcon, -distanceAfterCatX);
  WalkIn(afterRight(), parentRightIcon, distanceAfterCatX);
}

void CouplingCheckWindow::UpdateBirth() {
  engine::Color& color = babyIconSprite->catSprite->color;
  // Red serves as the memory of the fade. Starting at 0 it gains the frame's seconds, so full
  // colour takes one second, and min holds it at 1. Alpha gets the same value, so the kitten also
  // fades in.
  const float shade = std::min(color.r + engine::clock::Delta(), 1.0f);
  color = {shade, shade, shade, shade};
  // The names are moved by hand to stay under the walking parents; just x is copied, so their
  // height stays.
  for (const CatPortrait& parent : {afterLeft(), afterRight()}) {
    parent.name->node().localPosition.x = parent.icon->node().localPosition.x;
  }
}

// Calls itself again when each pulse ends. From 3 the counter goes to 2, then to 1, where the
// heart turns opaque, then to 0; the fourth call shows the kitten.
void CouplingCheckWindow::ScaleHeart() {
  if (heartScaleNum > 0) {
    if (--heartScaleNum == 1) heartSprite->color.a = 1;
    tween::ScaleBy(heartObject, Vec3(MultipleScale),
                   {.time = HeartScaleTime, .ease = Ease::OutBack, .onComplete = Call(this, "ScaleHeart")});
    return;
  }
  // Made active first, then grown from nothing to its own scale.
  babyCatObject->SetActive(true);
  tween::ScaleFrom(babyCatObject, Vec3(0),
                   {.time = BabyScaleTime, .ease = Ease::OutBounce, .onComplete = Call(this, "ShowFinishButton")});
}

void CouplingCheckWindow::ShowFinishButton() {
  finishButtonObject->SetActive(true);
  bornLabel->node().SetActive(true);
}

// Lifts the kitten along y alone, and asks for its name once it has arrived.
void CouplingCheckWindow::BornBaby() {
  flutteringParticle->SetActive(false);
  tween::MoveTo(babyCatObject, tween::Y(BabyLiftY), {.ease = Ease::OutBack, .onComplete = Call(this, "OpenNameInput")});
}

void CouplingCheckWindow::OpenNameInput() {
  babyCatNameInputWindow->OpenCatName("", babyIconSprite->catNo, babyIconSprite->identityNo);
}

// The names given to Call are plain strings, so a method that is renamed has to change both there
// and in this list.
void CouplingCheckWindow::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, BornBaby, ScaleHeart, ShowFinishButton, OpenNameInput);
}
