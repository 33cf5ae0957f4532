/*
 * Runs the stage select: it settles which world is shown, adds that world's map as a scene, opens
 * the ready window for a stage and starts play. The map works back on this object: it sets
 * targetStageIcon, which OnFrame waits for, and stageIcon, which the opening motion ends with.
 * OnFrame, the end of that motion and the event button all go through OpenReadyWindow. A raised
 * animeFilter marks a motion or a change of scene under way.
 */
#include "progression/stage_select_manager.h"

#include <fmt/format.h>

#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/hub/header.h"
#include "core/language.h"
#include "core/message_window.h"
#include "core/number_text.h"
#include "core/scene_manager2.h"
#include "engine/io/log.h"
#include "engine/text/number.h"
#include "engine/ui/collider.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "progression/heart.h"
#include "progression/no_life_window.h"
#include "progression/stage_icon.h"
#include "progression/stage_map_manager.h"
#include "progression/unlock_manager.h"
#include "services/analytics/analytics_manager.h"
#include "shop/buy_diamond_button.h"
#include "shop/diamond_shop.h"
#include "stage/stage_mode_manager.h"

namespace {

using Mode = WorldManager::Mode;

bool PlayIsFree() { return InWorld(Mode::Difficult) && DiamondShop::DifficultStageFree; }

// World 5 of the Normal mode takes map 5 % 4 + 1 = 2. CurrentMode must be set before, since the
// number of maps comes from its row.
std::string MapSceneName() {
  const bool hasOwnMaps = InWorld(Mode::Normal) || InWorld(Mode::Difficult);
  if (!hasOwnMaps || !MainManager::instance->catFlag || StageData::OldMapFlag) return "StageMapOld";
  const int number = WorldManager::GetWorldNumber() % StageMapManager::CurrentStageMap()->mapMax + 1;
  return fmt::format("{}{}", InWorld(Mode::Normal) ? "StageMap" : "StageMapDifficult", number);
}

}  // namespace

// Tweens and the heart name their callbacks in strings, such as "PlayStage" and
// "PlayLockTweenEnd", so renaming a method here means changing those strings too.
void StageSelectManager::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, SetNextStageReadyWindow, Play, PlayStage, PlayEndlessEvent, OpenLifePointBuyWindow, UseItem,
                SetNextWorld, SetPrevWorld, SetDifficultWorld, SetSundayWorld, SetMondayWorld, SetTuesdayWorld,
                SetWednesdayWorld, SetThursdayWorld, SetFridayWorld, SetEvent1World, SetEventMap, SetNormalMap,
                SetCameraTargetIcon, StageUnlockStarButton, StageUnlockStrokeButton, StageUnlockTimeButton,
                StageUnlockDiamondButton, PlayLockTweenEnd);
}

void StageSelectManager::OnCreate() {
  MainManager::AllSpriteTranslationInit();
  MainManager::instance->SetBGM(MainManager::BgmType::BgmMap);
  ReadyActive = false;
}

void StageSelectManager::OnStart() {
  InitStageIcon();
  StartDragCamera();
  InitNextStageMotion();
  InitStageStarNum();
  if (!StageData::OldMapEventFlag()) StageData::EndlessEventFlag(false);
  StageModeManager::BattleFlag = false;

  const auto offers = static_cast<size_t>(DiamondShop::TapjoyPlace::StageSelect);
  tapJoyObject->SetActive(DiamondShop::TapjoyAndCARewardList[offers].show);
  if (InWorld(Mode::Event1)) rankingStarSprite->color = {0, 1, 0, 1};
  if (InWorld(Mode::Difficult)) rankingStarSprite->color = {1, 0, 1, 1};
  if (PlayIsFree()) heart->Free();
  InitPlayLock();
  InitItems();
}

void StageSelectManager::InitStageIcon() {
  // Event worlds set no map mode and go on with the row that was current before.
  if (InWorld(Mode::Normal)) StageMapManager::CurrentMode = StageMapManager::Mode::Normal;
  if (InWorld(Mode::Difficult)) StageMapManager::CurrentMode = StageMapManager::Mode::Difficult;
  const int perWorld = StageMapManager::CurrentStageMap()->stageMax;
  const int cleared = WorldManager::GetStageStarsCount();
  const int total = WorldManager::GetStageTotal();
  // The - 1 keeps a full last world from adding an empty one: 100 stages make worlds 0 and 1,
  // while 100 / 50 would give 2.
  const int lastWorld = (total - 1) / perWorld;

  // A negative number asks for the world that the player has reached: 70 cleared gives 70 / 50 =
  // 1. With all 100 cleared it gives 2, which the clamp brings back to 1.
  if (WorldManager::GetWorldNumber() < 0) WorldManager::SetWorldNumber(cleared / perWorld);
  const int world = std::clamp(WorldManager::GetWorldNumber(), 0, lastWorld);
  WorldManager::SetWorldNumber(world);
  prevWorldButton->SetActive(world > 0);
  nextWorldButton->SetActive(world < lastWorld && cleared >= perWorld * (world + 1));

  engine::LogInfo("ステージトータル{}", total);
  engine::LogInfo("ワールドトータル{}", total / perWorld);
  engine::LogInfo("ワールドナンバー{}", world);
  engine::LogInfo("スタートータル{}", cleared);
  engine::LogInfo("ワールドステージトータル{}", std::min(perWorld, total - perWorld * world));
  InitStageMap();
}

void StageSelectManager::InitStageMap() {
  // The map's OnStart uses this pointer, so it has to be set before the scene is added.
  StageMapManager::stageSelectManager = this;
  engine::world::AddScene(MapSceneName());
}

void StageSelectManager::StartDragCamera() {
  for (const auto& [mode, first] :
       {std::pair{Mode::Normal, &firstFlag}, {Mode::Event1, &eventFirstFlag}, {Mode::Difficult, &difficultFirstFlag}}) {
    // Only the current mode's flag is used up. A first visit selects the stage after those
    // cleared, so 37 cleared gives 38; with the flag down, the chosen stage is kept.
    if (!InWorld(mode) || !std::exchange(*first, false)) continue;
    WorldManager::SetStageNumber(WorldManager::GetStageStarsCount() + 1);
  }
}

void StageSelectManager::InitNextStageMotion() {
  if (StageMapManager::autoNextStageOpen) animeFilter->SetActive(true);
}

void StageSelectManager::InitStageStarNum() { stageStarNum->text(std::to_string(WorldManager::getStageStarsNum())); }

void StageSelectManager::OnFrame() {
  UpdatePlayLock();
  ReserveDiamonds();  // a chosen item may have been bought or won since
  // The target is tested first, so the request waits until the map has set one. After that it is
  // used up even if the no-life window or a ready window is showing. ReadyActive still holds the
  // last frame's value here.
  if (targetStageIcon && std::exchange(ReadyWindowStartOpen, false) && !noLifeWindow->IsShowing() && !ReadyActive) {
    OpenReadyWindow(targetStageIcon);
  }
  ReadyActive = std::ranges::any_of(readyWindowList, [](const auto& window) { return window && window->activeSelf(); });
}

// A null icon stands for a run without a map stage, as in the event: no number, no stars, no
// prize. SetStageData comes first because the stage number read below and the padlock check depend
// on it.
void StageSelectManager::OpenReadyWindow(StageIcon* icon) {
  if (icon) icon->SetStageData();
  readyWindow->openFlag(true);
  const int stage = WorldManager::GetStageNumber();
  const int stars = icon ? WorldManager::GetStarsOfStage(stage) : 0;
  stageNumLabel->text(icon ? fmt::format("STAGE:{}", stage) : "STAGE");
  ShowStars(stars);
  OpenItems();
  CheckPlayLock();
  ShowTreasure(icon, stars > 0);
  ShowCat(icon);
}

void StageSelectManager::ShowStars(int stars) {
  for (int i = 0; i < std::ssize(readyStars); ++i) {
    if (!readyStars[i]) continue;
    readyStars[i]->spriteName(i < stars ? "result_star_1" : "result_star_2");
    readyStars[i]->size = engine::Vec2(i < stars ? 110 : 100);
  }
}

void StageSelectManager::ShowTreasure(const StageIcon* icon, bool won) {
  const bool treasure = icon && icon->treasureFlag;
  // Cleared first, so that the reward of a stage looked at earlier is not carried into this one.
  StageModeManager::stageTreasureItem.reset();
  treasureWindow->SetActive(treasure && !icon->catFlag);
  if (!treasure) return;

  if (!icon->catFlag) {
    BuyDiamondWindow::SetSpriteName(*treasureItem, icon->treasureCategory, icon->treasureId);
    treasureNum->text(Times(icon->treasureNum));
  }
  treasureCheck->node().SetActive(won);
  // Only a stage without stars still offers its reward. A cat stage with a reward passes it on
  // too, though treasureWindow stays hidden.
  if (!won) StageModeManager::stageTreasureItem = {icon->treasureCategory, icon->treasureId, icon->treasureNum};
}

void StageSelectManager::ShowCat(const StageIcon* icon) {
  descriptionWindow->SetActive(icon && icon->catFlag);
  if (!descriptionWindow->activeSelf()) return;

  const engine::Vec3 place = catSprite->node().localPosition;
  BuyDiamondWindow::SetSpriteName(*catSprite, BuyDiamondWindow::Category::Cat, icon->catNo);
  catSprite->node().localPosition = place;
  // A cat not owned yet appears as a black shape, except on stage 1, which shows its colours from
  // the start.
  catSprite->color = icon->openFlag || icon->stageIndex == 1 ? engine::White : engine::Black;
  descriptionLabel->text(icon->openFlag ? Localized("ありがとにゃん", "Thank you.") : icon->descriptionText);
}

void StageSelectManager::SetNextStageReadyWindow() {
  // The opening motion ends here, so this lowers the filter that InitNextStageMotion raised.
  animeFilter->SetActive(false);
  unlockManager->CheckUnlockItem();
  OpenReadyWindow(stageIcon);
  // Last, since the popup that opens last is in front.
  if (header->saleWindowOpenFlag) header->saleWindow->openFlag(true);
}

void StageSelectManager::Play() {
  const auto& data = Player();
  if (data.chancePoint <= 0 && !PlayIsFree()) {
    if (lifePointBuyButton->node().activeInHierarchy()) OpenLifePointBuyWindow();
    return;
  }
  // The reserved diamonds may have been spent elsewhere since the items were chosen.
  if (const int price = ChosenItemsPrice(); price > 0 && data.diamondPoint < price) {
    return diamondShopWindow->OpenOrConnect();
  }
  heart->PlayAnimation(this, "PlayStage", *playButton, PlayIsFree());
  if (readyWindow->endMyFillter) readyWindow->endMyFillter->SetActive(true);
  animeFilter->SetActive(true);
  // Paid only after chancePoint and the diamonds have been checked, since PayForItems tests
  // neither.
  PayForItems();
}

void StageSelectManager::PlayStage() { SceneManager2::instance->Load("Stage"); }

void StageSelectManager::PlayEndlessEvent() {
  auto& analytics = *playAnalyticsButton;
  if (StageEventFlag) {
    analytics.label = "StageSelect_EventMap";
    SetEventMap();
  } else {
    analytics.label = StageModeManager::BattleFlag              ? "StageSelect_BattleEvent"
                      : StageModeManager::AccumulationEventFlag ? "StageSelect_TimeAttackEvent2"
                                                                : "StageSelect_TimeAttackEvent";
    // Must be set before the window opens, because MovePlusCheck reads it to lock MovePlus.
    StageData::EndlessEventFlag(true);
    OpenReadyWindow(nullptr);
  }
  Halv::Android::Analytics::AnalyticsManager::SendEvent(analytics.category, analytics.action, analytics.label);
}

void StageSelectManager::OpenLifePointBuyWindow() { lifePointBuyButton->OpenBuyWindow(); }

// Without their colliders the buttons cannot turn another page on a second tap. Nothing here puts
// the colliders back.
void StageSelectManager::StopPaging() {
  for (const auto& button : {nextWorldButton, prevWorldButton}) {
    if (auto* collider = button->Get<engine::BoxCollider>()) collider->Destroy();
  }
}

void StageSelectManager::TurnPage(int by) {
  animeFilter->SetActive(true);
  StopPaging();
  // The sum is not checked here; InitStageIcon clamps it at the next start.
  WorldManager::SetWorldNumber(WorldManager::GetWorldNumber() + by);
  MainManager::instance->PlaySound(MainManager::SoundType::BookFlip);
}

void StageSelectManager::SwitchMode(Mode mode) {
  animeFilter->SetActive(true);
  WorldManager::worldMode = mode;
  firstFlag = true;
}

void StageSelectManager::SetDifficultWorld() {
  StopPaging();
  // Works as a switch: Normal goes to Difficult, and any other mode goes back to Normal.
  SwitchMode(InWorld(Mode::Normal) ? Mode::Difficult : Mode::Normal);
}

void StageSelectManager::SetEventMap() { WorldManager::SetWorld(Mode::Event1); }

void StageSelectManager::SetNormalMap() { WorldManager::SetPrevWorld(); }

// Moves no camera itself; the map reads the stage number when it starts. The text must be a
// number, since the parsed value is taken without a test.
void StageSelectManager::SetCameraTargetIcon(const std::string& index) {
  WorldManager::SetStageNumber(engine::ParseInt(index).value());
}
