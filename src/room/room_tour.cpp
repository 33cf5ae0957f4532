/*
 * Leads a new player through the first steps with a pointing finger and a message. InitTutorial
 * decides whether the tour is needed, InitFinger picks the step to begin with, and the handlers
 * for the windows, tabs and taps move it on. All step changes pass through SetFinger, which
 * refuses them before the tour has started and after it is finished. UpdateTutorial keeps the
 * finger and the message in place for the current step, and the tap on the bowl ends the tour for
 * good.
 */
#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/hub/help_manager.h"
#include "core/message_window.h"
#include "engine/io/preferences.h"
#include "engine/text/number.h"
#include "engine/ui/collider.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "foundation/ui/touch_event_camera.h"
#include "online/name_input_window.h"
#include "room/cage_manager.h"
#include "room/furniture_manager.h"
#include "room/tour_step.h"
#include "room/visit_manager.h"
#include "shop/shop_window.h"

namespace {

constexpr char CatTutorialFlagKey[] = "CatTutorialFlagKey";
constexpr engine::Vec3 AboveBowl{0, 50, 0}, AboveCat{0, 70, 0};

// The scene's bindings and the collection name steps by these numbers.
enum Step {
  // The rows of Steps stand in this same order, since SetFinger uses the number as their index.
  OpenCollection,
  TapCat,
  CloseCollection,
  Over,
  OpenShop,
  BowlTab,
  PlaceBowl,
  CloseShop,
  FillBowl,
  StrokeCat,
  CleanHouse
};

// clang-format off
constexpr TourStep Steps[] = {
    {{90, 318},    0,    "まずはねこちゃんを\n出してみよう。", "Firstly try to release cat."},
    {{-116, 46},   0,    "ねこちゃんをタップしてね。", "Please tap the cat.", TourStep::At::Window},
    {{192, 180},   0,    "", "", TourStep::At::Window},
    {{0.5f, -212}, 180,  "チュートリアル終わりだよ。\nお散歩でねこちゃんを\n増やしましょう。",
                         "Tutorial is over.\nPlease take a walk\nto increase cat.", TourStep::At::Footer},
    {{157, -210},  180,  "お店に行ってみよう。", "Let's go to see shop.", TourStep::At::Footer},
    {{85, -175},   -180, "お店でエサ入れを\n買ってみよう。", "Try to buy food bowl.", TourStep::At::Window},
    {{70, 70},     0,    "エサ入れを出してみよう。", "Try to place a food bowl.", TourStep::At::Window},
    {{205, 175},   0,    "", "", TourStep::At::Window},
    {{0, 0},       180,  "ちゃんと餌をあげてね。", "Do not forget to give food to your cat."},
    {{0, 0},       180,  "ねこちゃんをなでると\n育成ゲージがたまるよ。", "If you stroke cats.\nTraining gauge will save."},
    {{0, 0},       180,  "部屋を奇麗にして\n育成ゲージをためよう。",
                         "Try to clean your house.\n It will also save training gauge."},
};
// clang-format on

}  // namespace

bool CageManager::CatTutorialFlag() { return engine::Prefs().GetInt(CatTutorialFlagKey) == 1; }

void CageManager::CatTutorialFlag(bool finished) {
  // False is ignored, so a finished tour stays finished.
  if (finished) engine::Prefs().SetInt(CatTutorialFlagKey, 1);
}

void CageManager::InitTutorial() {
  // The tour belongs to the player's own room.
  if (VisitManager::VisitMode) return;
  if (catHelpManager->HelpFlag()) {
    // Only on the next frame has the bowl found out whether it is in the room.
    if (!CatTutorialFlag()) Run(InitFingerSoon());
  } else if (catNum <= 0 && CatManager::StrokeNum <= 0) {
    catHelpManager->OpenHelp();
  } else {
    // A player who brings cats along, as after a restore, needs no tour.
    CatTutorialFlag(true);
    // With both flags set, the next call takes the first branch and starts nothing.
    catHelpManager->HelpFlag(true);
    nameInputWindow->CheckFirstRun();
  }
}

engine::Routine CageManager::InitFingerSoon() {
  co_await engine::NextFrame();
  InitFinger();
}

void CageManager::EndPaper() {
  if (CatTutorialFlag()) return;
  nameInputWindow->CheckFirstRun();
  InitFinger();
}

void CageManager::InitFinger() {
  const auto firstCat = UserItems().GetDataItemOne(ItemCategory::Cat, 1, 0);
  // Without this row tutorialFlag stays unset, and SetFinger goes on refusing every step.
  if (!firstCat) return;
  // This must be set before the calls below, because SetFinger does nothing without it.
  tutorialFlag = true;
  // A player who already has the first cat out goes straight on to the second part, with the bowl
  // and the shop.
  if (firstCat->useFlag() == ItemUseFlag::Cage1) {
    PointAtBowlOrShop();
  } else {
    SetFinger(OpenCollection);
    catDraggablePanel->enabled(false);
  }
  if (shopDraggablePanel && shopTabDraggablePanel) {
    shopDraggablePanel->enabled(false);
    shopTabDraggablePanel->enabled(false);
  }
}

// Begins or resumes the second part. With trainingTutorialFlag set, SetFinger no longer goes back
// to the steps of the collection.
void CageManager::PointAtBowlOrShop() {
  trainingTutorialFlag = true;
  SetFinger(bowl->shown() ? FillBowl : OpenShop);
  // While the bowl waits for its tap, the shop could only lead away from it.
  furnitureShopButtonCollider->enabled(!bowl->shown());
}

// Text that is not a number becomes -1, which the other overload refuses.
void CageManager::SetFinger(const std::string& index) { SetFinger(engine::ParseInt(index).value_or(-1)); }

void CageManager::SetFinger(int index) {
  if (!tutorialFlag || CatTutorialFlag() || index < 0 || index >= std::ssize(Steps)) return;
  // Steps 0 to 2 are closed once the second part has begun, so opening the collection again cannot
  // pull the tour back.
  if ((trainingTutorialFlag || fingerIndex == StrokeCat) && index <= CloseCollection) return;
  fingerIndex = index;
  Steps[index].Place(*finger, bannerAdBalance);
  tourInWindow = Steps[index].inWindow();
  // The bowl can be moved, so its current place replaces the position that Place took from the
  // table.
  if (index == FillBowl || index == StrokeCat) finger->localPosition = engine::Vec3(bowl->place(), 0) + AboveBowl;
  // A cat that walks onto the bowl would take the tap that the step asks for.
  touchEventCamera->first = index == FillBowl ? &bowl->node() : nullptr;
}

void CageManager::UpdateTutorial() {
  if (fingerIndex < 0) return;
  // The first cat is looked up at every step, so catList must not be empty once a step is set. At
  // StrokeCat the finger follows that cat as it walks.
  if (const engine::Node& cat = catList.front()->node(); fingerIndex == StrokeCat && cat.activeSelf()) {
    finger->localPosition = cat.localPosition + AboveCat;
  }
  // The closing message has nothing left to ask, so any tap puts it away; the tap still reaches what it lands on.
  if (fingerIndex == Over && TourStep::TappedAway()) tourClosed = true;
  const TourStep& step = Steps[fingerIndex];
  // The finger and its message give way to the name and help windows and come back when those
  // close, whereas tourClosed hides them for good.
  const bool covered = tourClosed || nameInputMessageWindowPanel->activeInHierarchy() ||
                       catHelpManager->window->GetWindowActiveInHierarchy();
  finger->SetActive(!covered);
  tutorialMessage->SetActive(!covered && !step.silent());
  tutorialMessage->localPosition.y = TourStep::MessageYAwayFrom(*finger);
  tutorialLabel->text(step.text());
}

// With no cat out, the finger goes back to the collection. Otherwise the second part begins and
// the panel that InitFinger had locked can be dragged again.
void CageManager::CheckCatDisp() {
  if (CatTutorialFlag()) return;
  if (catNum <= 0) return SetFinger(OpenCollection);
  PointAtBowlOrShop();
  catDraggablePanel->enabled(true);
}

void CageManager::CheckBowlDisp() {
  if (trainingTutorialFlag) PointAtBowlOrShop();
}

void CageManager::ClickShopButton() { ClickShopBowlTab(static_cast<int>(furniturShopWindow->baseCategory)); }

// With the bowl already out the finger points at closing the shop; on the bowl's tab it points at
// the bowl, and on other tabs at the bowl's tab.
void CageManager::ClickShopBowlTab(int category) {
  if (trainingTutorialFlag)
    SetFinger(bowl->shown() ? CloseShop : shop::Category(category) == shop::Category::Bowl ? PlaceBowl : BowlTab);
}

// Makes the same choice as PointAtBowlOrShop but leaves the shop button's collider as it is.
void CageManager::HamsterStrokeTutorial() {
  if (fingerIndex != StrokeCat) return;
  SetFinger(bowl->shown() ? FillBowl : OpenShop);
  trainingTutorialFlag = true;
}

void CageManager::ClickBowl() {
  if (!trainingTutorialFlag) return;
  // The closing step has to be set before the tour is marked as finished, since SetFinger refuses
  // everything after that.
  SetFinger(Over);
  CatTutorialFlag(true);
  trainingTutorialFlag = false;
  // PointAtBowlOrShop turned this off while the bowl waited for its tap.
  furnitureShopButtonCollider->enabled(true);
}
