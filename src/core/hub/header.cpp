/*
 * Decides which header buttons show in the room, on the map, in the dress-up scene and on a visit,
 * and answers the messages that open windows or switch worlds. OnCreate may start the starter
 * pack's sale, and OnStart lays the buttons out from the world, the player's progress and the
 * shop's flags. OnFrame then refreshes hearts, diamonds and the sale from the player's record, so
 * code that changes those need not tell the header. CheckLevel is the common level gate: the
 * layout asks it silently, a tap asks it with a window.
 */
#include "core/hub/header.h"

#include <fmt/format.h>

#include "core/data/player.h"
#include "core/finger_prefs.h"
#include "core/global.h"
#include "core/hub/help_manager.h"
#include "core/language.h"
#include "core/message_window.h"
#include "core/nodes.h"
#include "core/number_text.h"
#include "core/scene_names.h"
#include "engine/io/preferences.h"
#include "engine/text/number.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "foundation/ui/circle_rotation.h"
#include "foundation/ui/touch_message.h"
#include "online/account_removal_controller.h"
#include "online/name_input_window.h"
#include "online/ranking_manager.h"
#include "progression/world_manager.h"
#include "room/cage_manager.h"
#include "room/visit_manager.h"
#include "services/ads/ad_manager.h"
#include "services/ads/admob_manager.h"
#include "services/analytics/analytics_manager.h"
#include "shop/buy_diamond_button.h"
#include "shop/diamond_shop.h"
#include "shop/roulette_manager.h"

namespace {

using Finger = FingerPrefs::FingerType;
using Mode = WorldManager::Mode;

// 1 while the player has hidden the objects in hideHeaderObjectList.
constexpr std::string_view HideHeaderFlagKey = "HideHeaderFlagKey";
constexpr int DifficultLevel = 11, DressUpLevel = 4;
constexpr int HelpLogins = 4;  // the map's help offers itself for this many

void ShowSign(engine::Sprite* sprite, const std::string& name) {
  // The sprite names come in pairs, such as "go_out_jp" and "go_out"; a new sign needs both.
  if (sprite) sprite->spriteName(LocalizedCaption(name + "_jp", name));
}

}  // namespace

void Header::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, OpenLifePointBuyWindow, OpenShopWindow, OpenDiamondShopWindow, OpenFurnitureShopWindow,
                OpenDressUpWindow, OpenEventWindow, OpenWeeklyEventWindow, OpenBattleEventWindow, SetHideHeaderObject,
                SetRankingToStage, SetDifficultWorld, PlaySpecialAd, CheckLevel);
}

bool Header::HideHeaderFlag() { return engine::Prefs().GetInt(HideHeaderFlagKey) == 1; }

void Header::OnCreate() {
  SaveData::Data& player = Player();
  // With FirstSaleStage at 10, the sale is due once nine stages have an entry in stageStars.
  const bool due = DiamondShop::FirstSaleFlag() && std::ssize(player.stageStars) >= DiamondShop::FirstSaleStage() - 1;
  // Both are needed: a timer that has run out is also at or below 0, but by then itemPack is no
  // longer -1.
  const bool neverRan = player.StarterTimer <= 0 && player.itemPack == -1;
  if (!due || !neverRan || !InStageSelect()) return;
  player.itemPack = 1;
  player.StarterTimer = DiamondShop::FirstSaleTimer();
  saleWindowOpenFlag = true;
  // Saved at once, so that a restart does not offer the pack again with a full timer.
  SaveData::Save();
}

void Header::OnStart() {
  LayOut();
  DiamondShop::LoadProductInfo();  // for the next scene's layout
  if (VisitManager::VisitMode) node().SetActive(false);
}

// Sets the general visibility first and handles the exceptions afterwards. The order matters, as
// several buttons are set more than once and the last call wins.
void Header::LayOut() {
  const bool room = InRoom();
  const bool catRoom = room && !CageManager::DressUpScene;
  const bool oldMap = InWorld(Mode::Event1);
  const bool events = !room && !oldMap;
  engine::Node* carousel = circleRotation ? &circleRotation->node() : nullptr;

  SetActive(catHousePanel, catRoom);
  SetActive(starRankingPanel, !room);
  SetActive(eventButton, events && DiamondShop::EventButtonActive);
  SetActive(weeklyEventButton, events && DiamondShop::WeeklyEventButtonActive);
  SetActive(battleEventButton, events && DiamondShop::BattleEventButtonActive);
  SetActive(eventMapBackButton, !room && oldMap);
  SetActive(carousel, events);
  SetActive(catHelpButton, catHelpManager && catHelpManager->HelpFlag());
  SetActive(achieveButton, catRoom && CageManager::CatTutorialFlag());
  // Shown up to and including the fourth login, and only while helpManager's own HelpFlag is
  // false.
  SetActive(helpButton, !room && helpManager && !helpManager->HelpFlag() && MainManager::instance->catFlag &&
                            Player().loginTotal <= HelpLogins);
  SetActive(shopButton, !room);
  SetActive(furnitureShopButton, room);
  SetActive({furnitureShopTapJoyObject, normalShopTapJoyObject}, false);
  if (room) ApplyHideState();
  LayOutDifficultButton();
  LayOutDressUpButton();
  TurnCarouselToHint();

  // A player without a single stage entry gets none of the buttons listed below. This has to stay
  // last, because the lines above may have switched some of them on.
  if (!Player().stageStars.empty()) return LayOutEarnedButtons();
  SetActive({sceneMoveButton, shopButton, furnitureShopButton, eventButton, weeklyEventButton, battleEventButton,
             achieveButton, difficultButton, carousel, gachaButton, dressUpButton},
            false);
}

void Header::LayOutEarnedButtons() {
  const bool room = InRoom();
  const bool visiting = VisitManager::VisitMode;
  const bool dressUp = CageManager::DressUpScene;
  // The room's extra buttons wait for the cat tutorial. After it, the dress-up scene shows
  // gachaButton and dressUpButton, and the ordinary room shows babyFooterParent instead.
  const bool toured = room && CageManager::CatTutorialFlag();

  ShowSign(sceneMoveButtonSprite, room ? "go_out" : "go_home");
  // The same button leads both ways, so its sign, its target scene and its analytics label must
  // change together.
  if (SceneMoveButtonMessage) SceneMoveButtonMessage->nextSceneName = room ? StageSelectScene : RoomScene;
  if (sceneMoveAnalyticsButton) sceneMoveAnalyticsButton->label = room ? "Cage_StageSelect" : "StageSelect_Cage";
  SetActive(sceneMoveButton, MainManager::instance->catFlag);
  // The finger shows on the map until the player has entered a name.
  SetActive(fingerSprite, !room && !NameInputWindow::AlreadyNameInputFlag());
  SetActive(visitButton, room && !visiting && DiamondShop::VisitButtonActive);
  SetActive(visitReturnButton, room && visiting);
  SetActive({strokeRankingButton, screenShotButton}, room && !visiting);
  SetActive({gachaButton, dressUpButton}, toured && dressUp);
  SetActive(dressUpSceneButton, toured && !visiting);
  SetActive(hideDressScene, !dressUp && !visiting);
  SetActive(babyFooterParent, toured && !dressUp);
}

void Header::LayOutDifficultButton() {
  const bool normal = InWorld(Mode::Normal);
  // From the normal world the shop's flag decides. In the difficult world the button is the way
  // back, so it shows whatever that flag says.
  const bool offered = normal ? DiamondShop::DifficultStageButtonActive : InWorld(Mode::Difficult);
  const bool locked = !CheckLevel(DifficultLevel, false);
  const bool hinted = normal && FingerPrefs::GetFingerPrefsKey(Finger::Difficlt);
  const bool free = normal && DiamondShop::DifficultStageFree && !locked;

  SetActive(difficultButton, !InRoom() && offered);
  SetActive(difficultButtonLevelLockSprite, locked);
  SetActive(difficultFinger, hinted);
  // The balloon gives way to the finger, so the two do not show together.
  SetActive(difficultBaloon, free && !hinted);
  SetActive(difficultFree, free);
  ShowSign(difficultButtonSprite, normal ? "difficult" : "normal");
  if (!normal && circleRotation) {
    circleRotation->onlyMode = true;
    // 1 is the place of the difficult button in the carousel, the same as in TurnCarouselToHint.
    circleRotation->onlyIndex = 1;
  }
}

void Header::LayOutDressUpButton() {
  if (dressUpSceneButtonSprite) {
    dressUpSceneButtonSprite->spriteName(CageManager::DressUpScene ? "bt_house_back" : "bt_dress_up");
  }
  SetActive(dressUpButtonLockSprite, !CheckLevel(DressUpLevel, false));
  SetActive(dressUpButtonFinger, FingerPrefs::GetFingerPrefsKey(Finger::Playground));
}

void Header::TurnCarouselToHint() {
  // The positions are the carousel's own indexes: weekly 0, difficult 1, battle 2. Hints for other
  // features, and Max for no hint, are not found and leave the carousel where it is.
  constexpr std::array Items{Finger::WeeklyEvent, Finger::Difficlt, Finger::BattleEvent};
  const auto item = std::ranges::find(Items, FingerPrefs::GetActiveFingerPrefsKey());
  if (circleRotation && item != Items.end()) circleRotation->SetAngleFromIndexLater(item - Items.begin());
}

// A visit hides the list whatever the player chose, without changing the stored choice.
void Header::ApplyHideState() { SetActive(hideHeaderObjectList, !HideHeaderFlag() && !VisitManager::VisitMode); }

void Header::OnFrame() {
  UpdateHearts();
  UpdateDiamonds();
  UpdateSale();
  SetText(catNum, fmt::format("{}/{}", CageManager::catNum, Player().catCapacityCurrent));
  if (eventMapBackButton && eventMapBackButton->activeSelf()) {
    SetText(eventMapBackButtonLabel, LocalizedCaption("もどる", "Return"));
  }
  UpdateEvents();
  SetText(difficultBaloonLabel, Localized("期間限定", "Limited time"));
  if (dressUpNum && dressUpNum->node().activeInHierarchy()) {
    dressUpNum->text(fmt::format("{}/{}", SaveData::instance->GetDressUseNum(), Player().dressCapacity));
  }
  // The room's other components may have shown some of these as they started.
  if (!std::exchange(firstInit, true) && InRoom()) ApplyHideState();
}

// Below chanceMax the label shows the wait for the next heart: 307 seconds read "05:07", and 3700
// read "61:40", as there is no hour part. At chanceMax it is blank, and two above it reads "+2". A
// timer below 0 is shown as 00:00.
void Header::UpdateHearts() {
  const int extra = Player().chancePoint - SaveData::chanceMax;
  const int wait = std::max(engine::Truncate(Player().addChanceTimer), 0);
  if (extra < 0) return SetText(timerLabel, fmt::format("{:02}:{:02}", wait / 60, wait % 60));
  SetText(timerLabel, extra > 0 ? fmt::format("+{}", extra) : " ");
}

void Header::UpdateDiamonds() {
  if (!diamondNum) return;
  const bool reserved = diamondNumDummy && (diamondDummy != 0 || diamondDummyNow != 0);
  // Moves by one a frame. With 50 diamonds and diamondDummy at 3, the label reads 49, 48, 47; when
  // diamondDummy returns to 0 it climbs back to 50. The player's own count is not touched.
  diamondDummyNow += std::clamp(diamondDummy - diamondDummyNow, -1, 1);
  diamondNum->node().SetActive(!reserved);
  diamondNum->text(std::to_string(Player().diamondPoint));
  if (!diamondNumDummy) return;
  diamondNumDummy->node().SetActive(reserved);
  diamondNumDummy->text(std::to_string(Player().diamondPoint - diamondDummyNow));
}

void Header::UpdateSale() {
  const bool running = Player().StarterTimer > 0;
  SetActive(saleSprite, DiamondShop::SaleFlag);
  SetActive(saleButton, running);
  SetText(startersalePriceLabel, InJapan() ? DiamondShop::ItemPackDesJp : DiamondShop::ItemPackDesEn);
  if (!running) {
    // An offer that runs out while its window is open closes the window.
    if (saleWindow && saleWindow->openFlag()) saleWindow->Close();
    return;
  }

  const std::string countdown = ClockText(engine::Truncate(Player().StarterTimer));
  SetText(startersaleTimerLabel, countdown);
  SetText(startersaleTimerLabel2, countdown);
  if (!saleButton) return;
  // In the room the button moves to the place under the roulette once there is at least one
  // roulette bonus.
  saleButton->localPosition = !InRoom()                                   ? salePosStageSelectNormal
                              : RouletteManager::RouletteBonusCount() < 1 ? salePosCageNormal
                                                                          : salePosCageUnderRoulette;
}

void Header::OpenLifePointBuyWindow() { lifePointBuyButton->OpenBuyWindow(); }

void Header::OpenShopWindow() { shopWindow->Open(); }

void Header::OpenDressUpWindow() { dressUpWindow->Open(); }

void Header::OpenDiamondShopWindow() {
  // Once the account has been removed, the diamond shop no longer opens.
  if (!AccountRemovalController::Removed) diamondShopWindow->OpenOrConnect();
}

void Header::OpenFurnitureShopWindow() {
  SetActive(furnitureHelpObject, true);
  SetActive(furnitureShopTapJoyObject, false);
  furnitureShopWindow->Open();
}

void Header::SetHideHeaderObject() {
  // Stored before it is applied, because ApplyHideState reads the choice back from the
  // preferences.
  engine::Prefs().SetInt(HideHeaderFlagKey, !HideHeaderFlag());
  ApplyHideState();
}

void Header::SetRankingToStage() { RankingManager::stageSelectToRankingFlag = true; }

void Header::SetDifficultWorld() {
  // Going back needs no level, so nobody is held in the difficult world. Only the way in is
  // checked, and a refusal opens the level window and returns with the finger still pointing.
  if (InWorld(Mode::Difficult)) {
    WorldManager::SetWorld(Mode::Normal);
  } else if (CheckLevel(DifficultLevel, true)) {
    WorldManager::SetWorld(Mode::Difficult);
  } else {
    return;
  }
  // Reached only after a switch of world, which is when the hint has done its work.
  FingerPrefs::ClearAt(Finger::Difficlt);
}

void Header::PlaySpecialAd(const std::string& indexString) {
  // The text must be a number, since value() throws on an empty result, and this comes before the
  // question whether an ad is due.
  const int index = engine::ParseInt(indexString).value();
  if (AdmobManager::JudgeShow(Halv::Android::Ad::AdManager::ChangeSceneInterstatial)) {
    MainManager::instance->PlaySpecialAd(index);
  }
}

// For messages, which carry the level as text; only the window matters here, as the answer is
// dropped.
void Header::CheckLevel(const std::string& level) { CheckLevel(engine::ParseInt(level).value(), true); }

bool Header::CheckLevel(int level, bool window) {
  // Levels bind only players whose newUser is 1; for others every feature is open. For those
  // bound, a need of 11 refuses level 10 and lets level 11 through.
  if (Player().newUser != 1 || Player().level >= level) return true;
  // With window false the caller gets just the answer, which lets the layout ask at start without
  // opening anything.
  if (window && levelShortageWindow) {
    levelShortageWindow->text(
        Localized(fmt::format("レベル{}で解放されるよ！", level), fmt::format("Please level {} to unlock.", level)));
    levelShortageWindow->Open();
  }
  return false;
}
