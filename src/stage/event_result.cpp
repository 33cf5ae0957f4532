// The result of an endless event or a battle: the score's upload, the furniture bonus and the new record.
#include "core/hub/header.h"
#include "core/message_window.h"
#include "engine/ui/label.h"
#include "engine/ui/particles.h"
#include "engine/ui/sprite.h"
#include "online/event_ranking_manager.h"
#include "shop/buy_diamond_button.h"
#include "stage/result_window.h"
#include "stage/score.h"
#include "stage/stage_mode_manager.h"
#include "stage/support.h"

using namespace stage;
using Furniture = ORMAccess::CategoryType;

namespace {

constexpr float RateStep = 0.005f;  // for each item number within a category

// The room comes with item 1 of these, which earns nothing.
bool HasStandardItem(Furniture category) { return category < Furniture::Mat && category != Furniture::Board; }

// Returns a reference, so the getter and the setter below share one choice of store. The weekly
// event is tested first and wins if the battle flag is set too.
int& BestScore() {
  if (StageModeManager::WeeklyEvent) return WeeklyEventRankingManager::CurrentScore;
  return StageModeManager::BattleFlag ? BattleEventRankingManager::CurrentScore : EventRankingManager::CurrentScore;
}

int& AccumulatedScore() {
  if (StageModeManager::WeeklyEvent) return Player().weeklyEventScore;
  return StageModeManager::BattleFlag ? Player().battleEventScore : Player().eventScore;
}

}  // namespace

int StageModeManager::EventCurrentScore() { return BestScore(); }
void StageModeManager::EventCurrentScore(int value) { BestScore() = value; }

int StageModeManager::SetRecord() {
  // Call this before BonusScoreAnimation or after BonusScoreAnimeFinish. Between the two, the
  // bonus is already in currentValue while GetFurnitureBonusPoint still returns one, and it would
  // count twice.
  int points = score->currentValue + GetFurnitureBonusPoint();
  if (AccumulationEventFlag) {
    // From here on points is the running total: 40000 stored and 1500 earned make 41500, which is
    // what gets uploaded and shown.
    points = AccumulatedScore() += points;
    SaveData::Save();
  }

  if (WeeklyEvent) {
    WeeklyEventRankingManager::SaveUserEventData(points);
    Header::WeeklyEventWindowStartOpen = true;
  } else if (BattleFlag) {
    // A tie counts as a win.
    battleWin = points >= EnemyScore;
    BattleEventRankingManager::SaveUserEventData(points, battleWin);
    Header::BattleEventWindowStartOpen = true;
  } else {
    EventRankingManager::SaveUserEventData(points);
    Header::EventWindowStartOpen = true;
  }

  InitRecord();
  engine::Sprite& logo = *resultWindow->resultLogo;
  // The shift and the enlargement build on the logo's current values, so a second call would move
  // it another 60 and enlarge it again.
  logo.node().localPosition.y += 60;
  logo.size = glm::trunc(logo.size * 2.5f);
  logo.spriteName(Localized("efect_18", "efect_17"));
  resultWindow->retryLogo->spriteName(LocalizedCaption("logo_28_jp", "logo_28"));
  // The larger of the two is shown because the stored best is not raised here; CheckEventNewRecord
  // does that.
  bestRecordLabel->text(AccumulationEventFlag ? "Total " + std::to_string(points)
                                              : "Best " + std::to_string(std::max(points, EventCurrentScore())));
  Show(bestRecordLabel);
  return points;
}

void StageModeManager::CheckEventNewRecord() {
  if (!endFlag || !StageData::EndlessEventFlag() || AccumulationEventFlag) return;
  // Equalling the best is no record. The stored value rises along with the popup, so a repeated
  // call stops here.
  if (EventCurrentScore() >= score->currentValue) return;
  EventCurrentScore(score->currentValue);
  newRecordSprite->spriteName(Localized("new_record_tx_jp", "new_record_tx"));
  newRecordLabel->text(std::to_string(score->currentValue));
  newRecordWindow->Open();
}

void StageModeManager::InitEventStage() {
  if (!EventPlay()) return;
  furnitureBonus = 0;
  // The loop walks the enum's numeric values, so a category takes part only if it lies between Bed
  // and Slide.
  for (int category = static_cast<int>(Furniture::Bed); category <= static_cast<int>(Furniture::Slide); ++category) {
    CheckFurnitureBonus(Furniture{category}, furnitureBonus);
  }
  furnitureFlag = furnitureBonus > 0;
}

// Only the best piece of a category counts.
void StageModeManager::CheckFurnitureBonus(Furniture categoryType, float& bonus) {
  // Starting from zero keeps a category without a paying piece from lowering the total.
  float best = 0;
  for (const Tbl_User_Item& item : UserItems().GetDataItemList(categoryType)) {
    float rate = 0;
    if (!CheckEventShopFurnitureBonus(categoryType, item.item_id, rate)) {
      // Where item 1 is standard, item 3 counts 2 steps and earns 0.01; elsewhere it counts 3 and
      // earns 0.015.
      const int steps = item.item_id - (HasStandardItem(categoryType) ? 1 : 0);
      // The rate is added to, not set, because the shop check may have left a deduction in it.
      // Item 5 beside one lower shop piece earns 0.02 less 0.005, so 0.015.
      if (steps >= 1) rate += RateStep * steps;
    }
    best = std::max(best, rate);
  }
  bonus += best;
}

// An event-shop piece is worth its price, and takes no step from the pieces numbered after it.
bool StageModeManager::CheckEventShopFurnitureBonus(Furniture categoryType, int itemNo, float& rate) {
  const auto* eventItems = BuyDiamondWindow::GetEventItemList(categoryType);
  if (!eventItems) return false;
  for (BuyDiamondButton::ItemType type : *eventItems) {
    const BuyDiamondButton::Item& row = BuyDiamondButton::itemList[type];
    if (row.addNum == itemNo) {
      // The assignment discards deductions gathered from earlier rows. A price of 30 gives a rate
      // of 0.03.
      rate = row.itemPrice / 1000.0f;
      return true;
    }
    if (row.addNum < itemNo) rate -= RateStep;
  }
  return false;
}

int StageModeManager::GetFurnitureBonusPoint() const {
  if (!furnitureFlag) return 0;
  const float points = furnitureBonus * score->currentValue;
  // The bonus is rounded down to a multiple of ten but is never below 10: 43.05 points become 40,
  // and 3 become 10. Even a score of zero earns 10 while furnitureFlag is set.
  return std::max(engine::Truncate(points), 10) / 10 * 10;
}

void StageModeManager::BonusScoreAnimation() {
  if (std::exchange(bonusScoreAnime, true)) return;
  // The bonus is a share of currentValue, so it is read once, before the score grows.
  const int points = GetFurnitureBonusPoint();
  score->currentValue += points;
  bonusScoreLabel->text(Localized("グッズボーナス！\n+", "Furniture Bonus!\n") + std::to_string(points));
  Show(bonusScoreParticle);
  bonusScoreParticle->Play();
  MainManager::instance->PlaySound(Sound::RestTouchBonus);
  BounceIn(bonusScoreLabel->node(), bonusDefaultScale, 1.5f, "BonusScoreAnimeFinish");
}

void StageModeManager::BonusScoreAnimeFinish() {
  Hide(bonusScoreParticle);
  Hide(bonusScoreLabel);
  // The bonus is now part of the score, and lowering the flag makes GetFurnitureBonusPoint return
  // 0 from here on.
  furnitureFlag = false;
}
