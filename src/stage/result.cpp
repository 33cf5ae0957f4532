// Closing a cleared play: its stars, its cat, its log, and the result's count-up.
#include <fmt/core.h>

#include "board/block_manager.h"
#include "core/global.h"
#include "engine/ui/label.h"
#include "foundation/net/json_manager.h"
#include "foundation/net/post.h"
#include "foundation/net/url.h"
#include "online/event_ranking_manager.h"
#include "online/ranking_manager.h"
#include "progression/level_up_manager.h"
#include "progression/stage_map_manager.h"
#include "services/analytics/affiliate_setting.h"
#include "stage/level_meter.h"
#include "stage/result_window.h"
#include "stage/score.h"
#include "stage/stage_mode_manager.h"
#include "stage/star_manager.h"
#include "stage/support.h"

using namespace stage;

namespace {

// Screen height at which AwardStars places the level meter before showing it.
constexpr float LevelMeterY = 270;
constexpr float RecordTime = 60;         // frames of the count-up
constexpr float NewRecordDispDelay = 1;  // seconds for which the final score stands
// The first clears that count as conversions 1 to 5.
constexpr int ConversionStages[] = {5, 7, 10, 20, 35};

enum Condition { Always = 1, MovesLeft = 2 };

}  // namespace

// Settles a won play in a fixed order. Stars come before the log, which reports starTotal, and the
// log comes before MoveOnToNextStage, because SendPlayLog asks WorldManager for the current stage
// number and that call advances it.
void StageModeManager::OpenClear() {
  MainManager::instance->SetHalfVolumeBGM();
  MainManager::instance->PlaySound(Sound::StageClear);
  Hide(catClearLogo);
  HideTimeUp();

  // UseLife took a point at the first move, so this gives it back on a win. NotUpdateFlag blocks
  // both counters.
  if (!StageData::NotUpdateFlag) {
    ++Player().chancePoint;
    ++Player().stageClearTotal;
  }
  // Tested apart from NotUpdateFlag. In the difficult world a clear yields two points with that
  // flag off and one with it on.
  if (StageData::OldMapEventFlag() || InWorld(WorldManager::Mode::Difficult)) ++Player().chancePoint;

  int points = score->currentValue;
  // An event play logs what SetRecord returns instead of the raw score, and starTotal is not
  // computed for it here.
  if (EventPlay()) {
    points = SetRecord();
    Hide(starManager);
  } else {
    AwardStars();
  }

  using enum UserActionCategory;
  SendPlayLog(!StageData::EndlessEventFlag() ? Clear
              : BattleFlag                   ? BattleClear
                                             : EventClear,
              starTotal, restTouchClear, points);
  if (StageData::OldMapEventFlag() && !WeeklyEvent) EventRankingManager::SaveUserOldEventStarsNum();

  AwardCat();
  SendAll(clearCallMethodList);
  MoveOnToNextStage();
  resultWindow->Open();
  if (!EventPlay()) {
    // Read after AwardCat, which may have dropped a cat treasure. GetTreasure pays out nothing
    // while getItem is false.
    getItem = stageTreasureItem.has_value();
    InitRecord();
  }
  // The buttons stay hidden until AllEnd has gone through the prizes.
  SetResultEndButton(false);
}

// A clear earns at least one star, so scoreStar1 is not tested. With scoreStar2 at 3000 and
// scoreStar3 at 5000, a score of 4200 gives 2.
void StageModeManager::AwardStars() {
  starTotal = score->currentValue >= scoreStar3 ? 3 : score->currentValue >= scoreStar2 ? 2 : 1;

  // The meter starts from the total as it was before this clear.
  levelMeter->node().localPosition.y = LevelMeterY;
  levelMeter->notStart = true;
  levelMeter->Init();
  Show(levelMeter);

  // Starting equal makes the gain in EndLevelUpAnime zero. It is replaced by the stored count
  // below when this clear can raise the level.
  prevStarTotal = starTotal;
  if (CountsForProgress()) {
    // Must be read before SaveStarData overwrites it. A stored 1 and a new 3 make the meter gain
    // 2.
    const int stored = GetPrevStarTotal(stageNo, WorldManager::GetStageStarsCount());
    const bool raisesLevel = !StageData::NotUpdateFlag;
    if (raisesLevel) prevStarTotal = stored;
    // An equal or poorer replay leaves the stored stars alone.
    if (stored < starTotal) {
      SaveStarData(stageNo, starTotal);
      RankingManager::SetScoreNewVersion();
      if (raisesLevel) levelUpManager->LevelUp();
    }
  }
  starManager->InitStar(starTotal, prevStarTotal);
}

// Stars are stored for stages 1 to stageStarsCount. With 12 stored, stage 13 yields 0 without a
// lookup past the end.
int StageModeManager::GetPrevStarTotal(int stageNumber, int stageStarsCount) {
  return stageStarsCount < stageNumber ? 0 : WorldManager::GetStarsOfStage(stageNumber);
}

// True for the stage right after the last one with stars: with 12 stored, stage 13. It tests
// WorldManager's current stage, so it must run before MoveOnToNextStage.
bool StageModeManager::CheckFirstClear(int stageStarsCount) {
  return WorldManager::GetStageNumber() == stageStarsCount + 1;
}

void StageModeManager::SaveStarData(int stageNumber, int stars) {
  // Reset first, so that a replay does not inherit the flag from an earlier clear.
  // AskForNextStageMotion reads it later.
  firstClearFlag = false;
  const int clearedStages = WorldManager::GetStageStarsCount();
  // One past the next stage would open those between it and the last one cleared.
  if (stageNumber > clearedStages + 1) return;

  if (CheckFirstClear(clearedStages)) {
    // The last stage has no successor to open: with 39 of 40 cleared, 40 < 40 leaves the flag
    // false.
    firstClearFlag = clearedStages + 1 < WorldManager::GetStageTotal();
    // The position in the table gives the number: clearing stage 10 finds index 2 and reports 3.
    const int* conversion = std::ranges::find(ConversionStages, clearedStages + 1);
    if (InWorld(WorldManager::Mode::Normal) && conversion != std::end(ConversionStages)) {
      AffiliateSetting::CPA(static_cast<int>(conversion - ConversionStages) + 1, "");
    }
  }

  std::vector<int> list = *WorldManager::GetStageStars();
  // Grows by one for a first clear and keeps its length for a replay. With 12 stored, stage 13
  // makes 13 entries and stage 4 leaves 12. stageNumber must be at least 1, as it is used less one
  // as the index.
  list.resize(std::max(clearedStages, stageNumber));
  list[stageNumber - 1] = stars;
  WorldManager::SaveStarData(list, stageNumber, stars);
}

// Grants the stage's cat once. An old map event or a special cat skips the conditions, but an
// owned cat is refused before that. GetCat later consumes newCat to announce it.
void StageModeManager::AwardCat() {
  if (!MasterOpen() || !mst_cat || !CountsForProgress()) return;
  // A cat treasure waits through lost plays; here it is paid out as the stage's cat.
  if (stageTreasureItem && stageTreasureItem->category == BuyDiamondWindow::Category::Cat) stageTreasureItem.reset();
  if (OwnsCat(mst_cat->image_id)) return;
  if (!StageData::OldMapEventFlag() && !specialCatFlag && !CheckConditionAll(*mst_cat, GetComparedList())) return;

  SaveData& save = *SaveData::instance;
  const auto category = ORMAccess::CategoryType::Cat;
  save.oRMAccess->InsertDataItem(category, mst_cat->id, 0, 0, 0, 0, 0, ORMAccess::UseFlagType::Waiting);
  save.SendGetCatData(mst_cat->id, 0, 0, category);
  save.LoadUserCat();
  newCat = true;
}

// CheckCondition reads index 1, the moves left at the clear; index 0 just fills the place.
std::vector<int> StageModeManager::GetComparedList() const { return {0, restTouchClear}; }

// The conditions must hold together. A negative second pattern ends the list, so the third is not
// looked at; a negative first pattern fails.
bool StageModeManager::CheckConditionAll(const Mst_Cat& cat, const std::vector<int>& comparedList) {
  if (!CheckCondition(cat.condition_patterns1, cat.condition_patterns1_value, comparedList)) return false;
  if (cat.condition_patterns2 < 0) return true;
  if (!CheckCondition(cat.condition_patterns2, cat.condition_patterns2_value, comparedList)) return false;
  return cat.condition_patterns3 < 0 ||
         CheckCondition(cat.condition_patterns3, cat.condition_patterns3_value, comparedList);
}

// With MovesLeft and a value of 5, five or more moves left pass. An unknown pattern fails.
bool StageModeManager::CheckCondition(int patterns, int patterns_value, const std::vector<int>& comparedList) {
  return patterns == Always || (patterns == MovesLeft && comparedList.at(1) >= patterns_value);
}

// Moves WorldManager's selection but not stageNo or worldNo, which still name the play just won.
// RetrySameStage uses them to go back.
void StageModeManager::MoveOnToNextStage() {
  if (stageNo == WorldManager::GetStageTotal() || !CountsForProgress() || EventPlay()) return;
  resultWindow->retryLogo->spriteName(LocalizedCaption("logo_20_jp", "logo_20"));
  const auto* map = StageMapManager::CurrentStageMap();
  const int stagesInWorld = map ? map->stageMax : 0;
  // With 20 stages in a world, clearing stage 40 also steps the world. The test for zero comes
  // first because without a map the remainder would divide by zero.
  if (stagesInWorld > 0 && stageNo % stagesInWorld == 0) WorldManager::SetWorldNumber(worldNo + 1);
  WorldManager::SetStageNumber(stageNo + 1);
}

// Builds a flat list of key, value, key, value. The first colour's goal and released count become
// state01 and state02, the second colour's state03 and state04. It is empty when no colour has a
// goal.
std::vector<std::string> StageModeManager::SetColorData() const {
  std::vector<std::string> pairs;
  if (std::ranges::none_of(colorRestTotals, [](int goal) { return goal > 0; })) return pairs;
  for (std::size_t color = 0; color < colorRestTotals.size(); ++color) {
    for (int value : {colorRestTotals[color], blockManager->colorReleaseCounts.at(color)}) {
      // Two strings are stored per entry, so half the size plus one is the next number.
      pairs.push_back(fmt::format("state{:02}", pairs.size() / 2 + 1));
      pairs.push_back(std::to_string(value));
    }
  }
  return pairs;
}

void StageModeManager::SendPlayLog(UserActionCategory category, int stars, int movesLeft, int points) const {
  if (forcing) return;
  const std::vector<std::string> colors = SetColorData();
  FormPairList form(colors.begin(), colors.end());
  AddPair(form, Post::DeviceID, Global::deviceId);
  AddPair(form, Post::ActionCategory, category);
  AddPair(form, Post::ActionState01, WorldManager::GetStageNumberAsServer());
  AddPair(form, Post::ActionState02, stars);
  AddPair(form, Post::ActionState03, engine::Truncate(playTime));
  AddPair(form, Post::UserState1, movesLeft);
  AddPair(form, Post::UserState2, restTouchTotal);
  AddPair(form, Post::UserState3, points);
  AddPair(form, Post::UserState4, continueCount);
  AddPair(form, Post::AppVerStr, Post::AppVer);
  JsonManager::Send(URL::InsertUserAction2_2, form);
}

void StageModeManager::InitRecord() {
  recordLabel->text("0");
  Show(recordLabel);
  newRecordDispTimer = 0;
  SetRecordChangeSpeed();
  recordAnimeFlag = true;
}

// A score of 6000 climbs by 100 a frame. A score of 30 would climb by 0.5, so the floor of 1
// applies and it takes 30 frames.
void StageModeManager::SetRecordChangeSpeed() { recordChangeSpeed = std::max(score->currentValue / RecordTime, 1.0f); }

// Runs in stages: the number climbs, then a bonus plays if furnitureFlag is set, then the final
// score stands for a while. The target is read anew each frame, so a score raised meanwhile sets
// the climb going again.
void StageModeManager::UpdateRecord() {
  if (!recordAnimeFlag || !recordLabel->node().activeInHierarchy()) return;
  const auto target = static_cast<float>(score->currentValue);
  // The exact comparison relies on MoveTowards stopping on the target and not stepping past it.
  if (dispRecord != target) {
    dispRecord = MoveTowards(dispRecord, target, recordChangeSpeed);
  } else if (furnitureFlag) {
    BonusScoreAnimation();
  } else {
    newRecordDispTimer += engine::clock::Delta();
    if (newRecordDispTimer >= NewRecordDispDelay) {
      recordAnimeFlag = false;
      // An event play shows no stars whose animation could lead on to the close, so it is called
      // here.
      if (EventPlay()) CloseLevelUpAnime();
    }
  }
  recordLabel->text(std::to_string(engine::Truncate(dispRecord)));
}

// Sets the meter's follow-up before any tween starts. Without a new star there is no tween to wait
// for, and the close follows at once.
void StageModeManager::StartLevelUpAnime() {
  if (levelUpManager->levelUp) {
    levelMeter->callMethod.Set(levelUpManager, "Open");
  } else {
    levelMeter->callMethod.Set(this, "CloseLevelUpAnime");
  }
  if (starManager->newStarFlag) {
    starManager->StartNewStarTween();
  } else {
    CloseLevelUpAnime();
  }
}

void StageModeManager::EndLevelUpAnime() { levelMeter->AddHaveStar(starTotal - prevStarTotal); }

void StageModeManager::CloseLevelUpAnime() {
  // Set before ShowAd, which may run AllEnd at once, and LastStageCheck there needs it.
  endFlag = true;
  levelUpManager->Finish();
  ShowAd();
}
