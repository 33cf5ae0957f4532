// What follows the result: the ad, the prizes and notices, and the ways out of the stage.
#include "core/message_window.h"
#include "core/scene_manager2.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "foundation/debug.h"
#include "progression/stage_map_manager.h"
#include "progression/stage_select_manager.h"
#include "progression/unlock_manager.h"
#include "services/ads/ad_manager.h"
#include "services/ads/admob_manager.h"
#include "services/analytics/analytics_manager.h"
#include "services/sharing/share_buttons.h"
#include "shop/buy_diamond_button.h"
#include "shop/diamond_shop.h"
#include "stage/stage_mode_manager.h"
#include "stage/support.h"

using namespace stage;
using Halv::Android::Analytics::AnalyticsManager;

namespace {

bool InMainWorld() { return InWorld(WorldManager::Mode::Normal) || InWorld(WorldManager::Mode::Difficult); }

std::string ShareText() {
  const std::string world = InWorld(WorldManager::Mode::Difficult) ? Localized("裏", "Difficult ") : "";
  return world + Localized("ステージ", "Stage ") + std::to_string(WorldManager::GetStageNumber()) +
         Localized("をクリアしたよ！！\n\nいっしょにあそぼう！！", " I was clear.\nLet's play together.") +
         "\n\nAndroid\n" + DiamondShop::ResultSocialURL() + "\n\n#felimoor_game";
}

// After a first clear the map opens the next stage itself.
bool AskForNextStageMotion() {
  // Reads and clears the flag in one step, so one first clear asks for the motion once.
  if (!std::exchange(StageModeManager::firstClearFlag, false)) return false;
  StageMapManager::SetNextStageMotion();
  return true;
}

}  // namespace

// Depends on adDispStage, which InitAd fills first. A value of 10 asks about stage 9.
bool StageModeManager::AdsStarted() const { return !NeverRecorded(adDispStage - 1); }

void StageModeManager::InitAd() {
  adDispStage = DiamondShop::AdDispStage();
  if (!AdsStarted()) return;
  Show(adIcon);
  if (DiamondShop::AdUserCheck()) {
    SetResultFooterIconAd(adIconRewardDownList, DiamondShop::ResultFooterAdPercentage, DiamondShop::ResultFooterAdNum);
  } else {
    SetResultFooterIconAd(adIconRewardDownList, DiamondShop::ResultFooterNormalPercentage,
                          DiamondShop::ResultFooterNormalNum);
  }
}

// One draw decides for the whole row: with 30, a draw of 30 or more shows nothing. Otherwise the
// first dispNum icons appear, capped by the list's length, and an unset entry uses up its place.
void StageModeManager::SetResultFooterIconAd(const Nodes& list, int percentage, int dispNum) {
  if (engine::random::Range(0, 100) >= percentage) return;
  for (int i = 0; i < dispNum && i < std::ssize(list); ++i) {
    if (list[i]) Show(list[i]);
  }
}

void StageModeManager::InitSocial() {
  Hide(social);
  DiamondShop::ResultSocialLineFlagRnadomShuffle();
  SetActive(snsButton, DiamondShop::ResultSocialFlag && !EventPlay() && !StageData::OldMapEventFlag());
  // Composed at the start of the play, while WorldManager still holds this stage; after a win
  // MoveOnToNextStage may have advanced the number.
  snsButton->text = ShareText();
  for (engine::Sprite* icon : snsButton->socialIconList) {
    if (icon) icon->spriteName(DiamondShop::ResultSocialLineFlag ? "LINE_icon02" : "twitter_logo");
  }
}

void StageModeManager::SetResultEndButton(bool dispFlag) {
  for (engine::Node* button : resultEndButtonList) SetActive(button, dispFlag);
}

// Goes straight to AllEnd when ads have not begun, when the draw fails or when the user is exempt,
// so the prizes do not depend on an ad.
void StageModeManager::ShowAd() {
  if (!AdsStarted() || !AdmobManager::JudgeShow(Halv::Android::Ad::AdManager::ResultInterstatialPercent) ||
      DiamondShop::BannerNoDispAdUser()) {
    return AllEnd();
  }
  // AllEnd is handed on through engine::world::Post and not run inside the ad's callback.
  AdmobManager::Instance()->ShowAdInterstatial([allEnd = Call(this, "AllEnd")] { engine::world::Post(allEnd); });
}

// Hands out what the play left pending. The cat, treasure and last-stage steps test their own
// flags and do nothing when they do not apply, so lost plays can pass through as well.
void StageModeManager::AllEnd() {
  Debug::Log("AllEnd");
  GetCat();
  GetTreasure();
  LastStageCheck();
  if (BattleFlag) {
    CheckWinWindow();
  } else {
    CheckEventNewRecord();
  }
  // Undoes the hiding in OpenClear, after the prize windows have been asked to open.
  SetResultEndButton(true);
  if (gameOverItemGet) CheckItemGet();
  MainManager::instance->OpenInformationDialog(MainManager::IncentiveParamsType::StageResultRate);
  SetActive(appButton, appButtonFlag);
  SetActive(social, !gameOver && InMainWorld());
}

void StageModeManager::GetCat() {
  // The flag is taken as it is read, so a second AllEnd does not announce the cat again.
  if (!std::exchange(newCat, false)) return;
  MainManager::instance->PlaySound(Sound::GetNewCat);
  unlockManager->UnlockCat(mst_cat->id);
}

void StageModeManager::GetTreasure() {
  // Without getItem the test stops early and the treasure stays in place.
  if (!std::exchange(getItem, false) || !stageTreasureItem) return;
  // Copied out and emptied together, so the same treasure cannot be paid twice.
  const StageTreasureItem treasure = *std::exchange(stageTreasureItem, std::nullopt);
  MainManager::instance->PlaySound(Sound::GetDiamond);
  OpenItemGetWindow("", Localized("イベント報酬", "Event reward"), Localized("アイテムゲット！", "Get Item!"),
                    treasure.itemNum);
  // Must follow OpenItemGetWindow, which sets a sprite name of its own on the same sprite.
  BuyDiamondWindow::SetSpriteName(*getItemSprite, treasure.category, treasure.itemId);
  BuyDiamondWindow::GetItem(treasure.category, treasure.itemId, treasure.itemNum, 0, true);
}

// Compares stageNo, the stage just played. endFlag comes from CloseLevelUpAnime, which sets it
// before ShowAd leads here.
void StageModeManager::LastStageCheck() {
  if (!endFlag || stageNo != WorldManager::GetStageTotal() || !InMainWorld() || EventPlay()) return;
  lastStageClearWindow->text(
      Localized("最終ステージをクリアしました。\nステージ追加のアップデートまで\nもうしばらくお待ちください。",
                "Last stage is cleared!\nPlease wait until \naddition of more stages."));
  lastStageClearWindow->Open();
}

void StageModeManager::CheckItemGet() {
  MainManager::instance->PlaySound(Sound::GetDiamond);
  OpenItemGetWindow("diamond", LocalizedCaption("アイテム発見", "Items found"),
                    LocalizedCaption("[2255FF]ネコ缶", "[2255FF]Cat food"), 1);
  // Adds exactly one, matching the count of 1 given to the window above.
  GetDiamond();
}

// Saves the new total before reporting it. The report carries the amount, the total before and the
// total after: going from 7 to 8 sends 1, 7 and 8.
void StageModeManager::GetDiamond() {
  const int owned = ++Player().diamondPoint;
  SaveData::Save();
  BuyDiamondWindow::SendUserItemsData(BuyDiamondWindow::Category::Diamond, BuyDiamondWindow::ItemId::Get,
                                      WorldManager::GetStageNumberAsServer(), 1, owned - 1, owned, 0, 0, 0);
}

void StageModeManager::OpenItemGetWindow(std::string_view getItemSpriteName, std::string_view getItemItemName,
                                         std::string_view getPowerText, int getNum) {
  getItemSprite->spriteName(getItemSpriteName);
  getItemName->text(getItemItemName);
  getPowerLabel->text(getPowerText);
  getItemNum->text(Times(getNum));
  itemGetWindow->Open();
}

// Leaves for the stage map. retryFlag lets one press through, so the scene is not loaded twice.
void StageModeManager::Retry() {
  if (std::exchange(retryFlag, true)) return;
  // An old map event moves on even after a loss; other plays must be neither an event play nor
  // lost.
  const bool moveOn = StageData::OldMapEventFlag() || !(EventPlay() || gameOver);
  // The first-clear flag is consumed only if the play moves on. The map then either runs its
  // motion or opens the ready window, not both.
  if (moveOn && !AskForNextStageMotion()) StageSelectManager::ReadyWindowStartOpen = true;
  AnalyticsManager::SendEvent("Stage", "Click", "Stage_StageSelect");
  SceneManager2::instance->Load(StageSelectScene);
}

void StageModeManager::RetrySameStage() {
  if (retryFlag) return;
  // Checked before retryFlag is set, so the player can buy a life and press again.
  if (Player().chancePoint <= 0) return lifeBuyButton->OpenBuyWindow();
  retryFlag = true;
  AnalyticsManager::SendEvent("Stage", "Click", "Stage_Stage");
  // Puts back the stage and world that MoveOnToNextStage may have advanced.
  WorldManager::SetStageNumber(stageNo);
  WorldManager::SetWorldNumber(worldNo);
  SceneManager2::instance->Load("Stage");
  StageMapManager::autoNextStageOpen = false;
  // The flag is static and outlives the scene; left set, it would start the map's motion after the
  // replay.
  firstClearFlag = false;
}

// The answer is ignored, because the ready window stays closed either way.
void StageModeManager::StageBack() {
  AskForNextStageMotion();
  StageSelectManager::ReadyWindowStartOpen = false;
  SceneManager2::instance->Load(StageSelectScene);
}
