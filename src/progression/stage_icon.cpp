/*
 * Dresses one stage's icon on the map and handles the tap on it. Init has to keep its order:
 * InitStageIndex chooses the picture and sets the cat flags, InitLock uses those to blacken the
 * sprite and sets unlockFlag, and InitStar shows the stars by that flag. A tap on an unlocked icon
 * arrives as the LoadStage message and opens the ready window, and SetStageData makes this stage
 * the current one.
 */
#include "progression/stage_icon.h"

#include <fmt/format.h>

#include "core/data/save_data.h"
#include "core/language.h"
#include "core/nodes.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "foundation/ui/touch_message.h"
#include "online/event_ranking_manager.h"
#include "progression/stage_map_manager.h"
#include "progression/stage_select_manager.h"
#include "services/analytics/analytics_manager.h"

namespace {

constexpr float DigitPitch = 24;
constexpr float CatSize = 94;  // its picture has wide margins

bool IsGate(int stage) {
  // Gates are the start stage, the second one and every span after that: with 20, 40 and 15 they
  // would be 20, 40, 55, 70. The test for >= 0 matters because stage 25 would give -15, which also
  // leaves no remainder.
  const int sinceSecond = stage - SaveData::playLockStageSecond;
  return stage == SaveData::playLockStageStart || (sinceSecond >= 0 && sinceSecond % SaveData::playLockStageSpan == 0);
}

}  // namespace

void StageIcon::Receive(engine::Message& message) { ENGINE_ANSWER(message, LoadStage); }

void StageIcon::Init() {
  InitStageIndex();
  InitLock();
  InitStar();
}

void StageIcon::InitStageIndex() {
  if (stageIndex > WorldManager::GetStageTotal()) return node().SetActive(false);
  ShowNumber();
  if (InWorld(WorldManager::Mode::Normal)) {
    ShowNormalFace();
  } else if (StageData::OldMapEventFlag()) {
    ShowEventReward();
  }
}

void StageIcon::ShowNumber() {
  const std::string text = std::to_string(stageIndex);
  const int length = static_cast<int>(text.size());
  const std::array digits{num1, num2, num3, num4};
  for (int place = 0; place < std::ssize(digits); ++place) {
    // num1 is the units digit, and slots that are not set are skipped. For 125, place 0 shows 5 at
    // x = 24, place 1 shows 2 at 0 and place 2 shows 1 at -24, which keeps the number centred.
    if (!digits[place]) continue;
    digits[place]->node().SetActive(place < length);
    if (place >= length) continue;
    digits[place]->spriteName(std::string("num_") + text[length - 1 - place]);
    digits[place]->node().localPosition.x = DigitPitch * ((length - 1) / 2.0f - place);
  }
  // A square for one digit, one pitch wider for each further digit: at height 40, three digits
  // make 88.
  if (numberPlate) numberPlate->size.x = numberPlate->size.y + DigitPitch * float(length - 1);
}

void StageIcon::ShowNormalFace() {
  const auto& cats = SaveData::instance->mst_catList;
  const auto cat = std::ranges::find(cats, stageIndex, &Mst_Cat::stage_no);
  if (MainManager::instance->catFlag && cat != cats.end()) {
    ShowPrize(BuyDiamondWindow::Category::Cat, cat->image_id);
    SetCat(cat->image_id, Localized(cat->description, cat->description_en));
  } else {
    sprite->spriteName(IsGate(stageIndex) ? "frame_6_stage_lock" : fmt::format("frame_6_{}", imageIndex));
    // Built from the name just set, so the order matters: image 3 gives frame_6_3 and
    // frame_6_3_locked.
    lockIcon->spriteName(sprite->spriteName() + "_locked");
  }
}

void StageIcon::ShowEventReward() {
  // Without reward data the icon keeps its plain look.
  if (!EventRankingManager::eventReward) return;
  for (const auto& reward : EventRankingManager::eventReward->EventRewardBeanList) {
    // ptNeededEnd is compared with the stage number here, and the first match wins.
    if (reward.ptNeededEnd != stageIndex) continue;
    treasureFlag = true;
    treasureCategory = reward.presentCatId;
    treasureId = reward.presentId;
    treasureNum = reward.presentVolume;
    ShowPrize(treasureCategory, treasureId);
    if (treasureCategory == BuyDiamondWindow::Category::Cat) {
      SetCat(treasureId, Localized("ステージをクリアしてね。", "Please clear the stage."));
    }
    return;
  }
}

void StageIcon::ShowPrize(BuyDiamondWindow::Category category, int id) {
  BuyDiamondWindow::SetSpriteName(*sprite, category, id);
  lockIcon->spriteName("map_lock");
  prizeBase->SetActive(true);
  // The number and the padlock step aside for the picture.
  lockIcon->node().localScale = engine::Vec3(0.7f);
  lockIcon->node().localPosition = {28, -14, 0};
  if (numberAside) {
    number->localPosition = numberAside->localPosition;
    // Multiplied, not set, so a second call on the same icon would scale the number again; the
    // depth in SetCat adds up in the same way.
    number->localScale *= numberAside->localScale;
  }
  if (numberPlate) numberPlate->node().SetActive(true);
}

void StageIcon::SetCat(int cat, std::string description) {
  catFlag = true;
  catNo = cat;
  descriptionText = std::move(description);
  // True when the player already owns this cat; InitLock blackens the picture otherwise.
  openFlag = std::ranges::count(SaveData::instance->tbl_user_catList, cat, &Tbl_User_Item::item_id) > 0;
  sprite->size = engine::Vec2(CatSize);
  sprite->depth += 100;
}

void StageIcon::InitLock() {
  // Stage 1 is open from the start; stage 5 needs at least one star on stage 4.
  unlockFlag = stageIndex == 1 || WorldManager::GetStarsOfStage(stageIndex - 1) > 0;
  lockIcon->node().SetActive(!unlockFlag);
  TouchMessage& touch = *node().Get<TouchMessage>();
  if (unlockFlag) {
    touch.sendObjects = {{node(), "LoadStage", ""}};
  } else {
    // A locked icon loses its touch and button components, so taps on it send nothing.
    touch.Destroy();
    if (auto* button = node().Get<engine::Button>()) button->Destroy();
    for (const auto& digit : {num1, num2, num3, num4, numberPlate}) {
      SetActive(digit, false);
    }
  }
  // An unlocked stage also shows a black shape while its cat is not owned, except on stage 1.
  if (!unlockFlag || (catFlag && !openFlag && stageIndex != 1)) sprite->color = engine::Black;
}

void StageIcon::InitStar() {
  starTotal = WorldManager::GetStarsOfStage(stageIndex);
  int count = 0;
  for (const auto& star : {star1, star2, star3}) {
    star->node().SetActive(unlockFlag);
    // With two stars the first two change picture and the third keeps the one it has.
    if (++count <= starTotal) star->spriteName("star_1");
  }
}

void StageIcon::LoadStage() {
  // ReadyActive is shared by all icons, so while it is set a second tap, on this icon or another,
  // is ignored.
  if (std::exchange(StageSelectManager::ReadyActive, true)) return;
  stageSelectManager->OpenReadyWindow(this);
}

void StageIcon::SetStageData() {
  // Dog::FollowCurrentStage notices the new number in its next frame and heads for that stage's
  // icon.
  WorldManager::SetStageNumber(stageIndex);
  stageSelectManager->playAnalyticsButton->label =
      fmt::format("StageSelect_{}_{}", WorldManager::GetStageName(), stageIndex);
  stageMapManager->MoveCatIconPoint(node().localPosition);
}
