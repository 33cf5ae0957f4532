/*
 * Answers which stage, table and stars belong to the mode being played by looking the mode up in a
 * constant table. Find turns a mode into its row, or null, and the accessors read and write the
 * static numbers that the row refers to, so these stay with the stage data classes. An endless
 * event cuts across this, so the methods it affects test for it before they use the row.
 * LoadStageData fills the star lists that GetStageStars hands out live and SaveStarData replaces.
 */
#include "progression/world_manager.h"

#include <numeric>

#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/global.h"
#include "core/scene_manager2.h"
#include "core/scene_names.h"
#include "engine/io/settings.h"
#include "engine/text/number.h"
#include "online/event_ranking_manager.h"
#include "stage/stage_mode_manager.h"

namespace {

using Mode = WorldManager::Mode;
using StarLists = SaveData::StageStarsData;

struct World {
  std::string_view name;
  int serverBase;
  std::vector<int> StarLists::*stars;  // null for Normal, whose list is in the save record
  const StageTable& (*table)();
  int& stageNumber;
  int& worldNumber;
};

template <class Holder>
constexpr World WorldOf(std::string_view name, int serverBase, std::vector<int> StarLists::*stars) {
  return {name, serverBase, stars, &Holder::data, Holder::stageNumber, Holder::worldNumber};
}

// The rows must stand in the order of WorldManager::Mode, because Find uses the mode as an index:
// Monday is 4 and finds the fifth row. LoadStageData also takes a row's index as the mode of the
// stored results.
constexpr std::array Worlds{
    WorldOf<StageData>("Stage", 0, nullptr),
    WorldOf<DifficultStageData>("DifficultStage", 2000, &StarLists::difficult),
    WorldOf<Event1StageData>("EventStage", 10000, &StarLists::eventStage1),
    WorldOf<SundayEventStageData>("SundayEventStage", 8000, &StarLists::saturday_sunday),
    WorldOf<MondayEventStageData>("MondayEventStage", 3000, &StarLists::monday),
    WorldOf<TuesdayEventStageData>("TuesdayEventStage", 4000, &StarLists::tuesday),
    WorldOf<WednesdayEventStageData>("WednesdayEventStage", 5000, &StarLists::wednesday),
    WorldOf<ThursdayEventStageData>("ThursdayEventStage", 6000, &StarLists::thursday),
    WorldOf<FridayEventStageData>("FridayEventStage", 7000, &StarLists::friday),
};

const World* Find(Mode mode = WorldManager::worldMode) {
  // A negative mode turns into a huge unsigned index, so the one comparison below rejects values
  // on both sides of the table.
  const auto index = static_cast<size_t>(mode);
  return index < Worlds.size() ? &Worlds[index] : nullptr;
}

// An endless event's table holds one stage, and its result is not progress in any world.
bool OutsideProgress() {
  return StageData::NotUpdateFlag && !StageData::OldMapEventFlag() && !InWorld(Mode::Difficult);
}

}  // namespace

void WorldManager::SetWorld(Mode mode) {
  StageData::OldMapEventFlag(mode == Mode::Event1);
  // The old mode is kept for SetPrevWorld, which therefore switches back and forth: after going
  // from Normal to Monday, one call returns to Normal and a second one to Monday.
  prevWorldMode = std::exchange(worldMode, mode);
  SceneManager2::instance->Load(StageSelectScene);
}

void WorldManager::SetPrevWorld() { SetWorld(prevWorldMode); }

int WorldManager::GetStageNumber() {
  if (OutsideProgress()) return 1;
  return Find() ? Find()->stageNumber : -1;
}

void WorldManager::SetStageNumber(int stageNumber) {
  if (Find()) Find()->stageNumber = stageNumber;
}

int WorldManager::HeldStageNumber(Mode mode) { return Find(mode) ? Find(mode)->stageNumber : -1; }

void WorldManager::HeldStageNumber(Mode mode, int stageNumber) {
  if (Find(mode)) Find(mode)->stageNumber = stageNumber;
}

int WorldManager::GetWorldNumber() { return Find() ? Find()->worldNumber : -1; }

void WorldManager::SetWorldNumber(int worldNumber) {
  if (Find()) Find()->worldNumber = worldNumber;
}

void WorldManager::SetStageSelect() {
  for (const Mode mode : {Mode::Normal, Mode::Difficult, Mode::Event1}) {
    Find(mode)->stageNumber = GetStageStarsCount(mode) - 1;
  }
}

int WorldManager::GetStageNumberAsServer() {
  if (StageData::EndlessEventFlag()) {
    if (StageModeManager::BattleFlag) return BattleEventRankingManager::EventId + 1000;
    if (StageModeManager::WeeklyEvent) return WeeklyEventRankingManager::EventId + 1000;
    return EventRankingManager::EventId;
  }
  // The stored number is used here, not GetStageNumber, which may answer a fixed 1. Stage 12 of
  // Monday gives 3012; stage 1001 of Difficult would give 3001, the same as stage 1 of Monday.
  return Find() ? Find()->stageNumber + Find()->serverBase : -1;
}

const StageTable* WorldManager::GetStageData() {
  if (StageData::EndlessEventFlag()) return &StageData::endlessEventStageData;
  return Find() ? &Find()->table() : nullptr;
}

const std::string& WorldManager::GetStageData(int stageNumber, StageData::DataOffset offset) {
  const StageTable* table = GetStageData();
  if (!table) throw std::out_of_range("this world mode has no stages");
  return StageData::Field(*table, stageNumber, offset);
}

int WorldManager::GetStageValue(StageData::DataOffset offset) {
  // GetStageNumber counts from 1 and the table from 0, hence the subtraction. The fixed 1 of an
  // endless event lands on row 0, its one stage.
  return engine::ParseInt(GetStageData(GetStageNumber() - 1, offset)).value();
}

int WorldManager::GetStageTotal() { return Find() ? StageData::StageCount(Find()->table()) : -1; }

std::vector<int>* WorldManager::GetStageStars(Mode mode) {
  const World* world = Find(mode);
  if (!world) return nullptr;
  return world->stars ? &(SaveData::instance->stageStarsData.*world->stars) : &Player().stageStars;
}

int WorldManager::GetStageStarsCount(Mode mode) {
  const std::vector<int>* stars = GetStageStars(mode);
  return stars ? static_cast<int>(stars->size()) : -1;
}

int WorldManager::GetStarsOfStage(int stageNumber) {
  // For a mode without a row the count is -1, so no stage number passes the test and the null list
  // is not touched.
  return stageNumber >= 1 && stageNumber <= GetStageStarsCount() ? (*GetStageStars())[stageNumber - 1] : 0;
}

int WorldManager::getStageStarsNum(Mode mode) {
  const std::vector<int>* stars = GetStageStars(mode);
  return stars ? std::accumulate(stars->begin(), stars->end(), 0) : -1;
}

bool WorldManager::SaveStarData(std::vector<int> starDataTemp, int stageNumber, int starTotal) {
  // An endless event reports success without storing anything, which leaves false for a mode
  // without a row.
  if (OutsideProgress()) return true;
  if (!Find()) return false;
  *GetStageStars() = std::move(starDataTemp);
  SaveData::instance->StageSave(static_cast<int>(worldMode), stageNumber, starTotal);
  return true;
}

// Each row goes to the stage it names, so that a row missing, doubled or out of order moves no other stage's stars.
// A stage between two that have rows counts as reached, with no star.
void WorldManager::LoadStageData() {
  const int stages = StageData::stageTotal();
  for (int mode = 0; mode < std::ssize(Worlds); ++mode) {
    std::vector<int>& stars = *GetStageStars(static_cast<Mode>(mode));
    if (!stars.empty()) continue;
    for (const auto& row : UserItems().GetStageList(mode)) {
      if (row.Stage_Id < 1 || row.Stage_Id > stages) continue;
      if (row.Stage_Id > std::ssize(stars)) stars.resize(row.Stage_Id);
      // Rows of 2 stars for stage 1 and 5 for stage 3 make the list 2, 0, 3: the 5 is cut to 3,
      // and stage 2 gets the zero that resize fills in. A second row for a stage counts only if it
      // is higher.
      int& stored = stars[row.Stage_Id - 1];
      stored = std::max(stored, std::clamp(row.Stage_Data, 0, 3));
    }
  }
}

void WorldManager::InitDebugDevice() {
  DebugUser = std::ranges::count(engine::settings::Texts("debug.device_ids"), Global::deviceId) > 0;
  if (!DebugUser) return;
  auto& data = Player();
  // This replaces whatever stars the Normal list held with a single star per stage.
  data.stageStars.assign(StageData::stageTotal(), 1);
  data.playLockStage = 10000;
  data.chancePoint = 1000;
}

std::string WorldManager::GetStageName() { return std::string(Find() ? Find()->name : "error"); }

std::string WorldManager::GetBackgroundSpriteName() { return Find() ? "bg_3" : ""; }
