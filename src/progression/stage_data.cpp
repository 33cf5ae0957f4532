/*
 * Keeps stage tables as flat lists of strings, one fixed-length record per stage, and finds a
 * field by stage number and offset. Tables from assets are read on first request and held in
 * function-local statics, while the endless event's single record is built in code and overwritten
 * by SetEventStageData. The event setters also switch the shared play flags; the endless one puts
 * the player's stage number aside and returns it at the end.
 */
#include "progression/stage_data.h"

#include <map>

#include "board/block_manager.h"
#include "engine/io/log.h"
#include "progression/world_manager.h"

namespace {

using Offset = StageData::DataOffset;
// Total follows the last field and so equals their count, 17. The TimeTotal of stage 2, counted
// from 0, is at 2 * 17 + 5 = 39. A new field must go before Total and shifts the layout of every
// table.
constexpr int RecordLength = static_cast<int>(Offset::Total);

StageTable EndlessTemplate() {
  StageTable table(RecordLength, "0");
  table[static_cast<int>(Offset::BlockColorTotal)] = "5";
  table[static_cast<int>(Offset::TimeTotal)] = "60";
  table[static_cast<int>(Offset::Blocks)] = std::string(9, 'g') + std::string(81, '0') + std::string(9, 'g');
  return table;
}

void SetEventPlay(bool event) {
  StageData::EventTicketFlag = event;
  // Leaving an event in the Difficult world keeps the flag on. The mode is read at this moment, so
  // a later change of world does not alter the flag.
  StageData::NotUpdateFlag = event || InWorld(WorldManager::Mode::Difficult);
}

// The player's own stage, which an endless event takes over while it lasts.
struct LentStage {
  WorldManager::Mode mode;
  int stageNumber;
};
std::optional<LentStage> lentStage;

StageTable ReadTable(std::string_view name) { return stage_table::Flatten(stage_table::Load(name)); }

}  // namespace

const StageDataExtra& StageDataExtra::Instance() {
  static StageDataExtra instance;
  // Each table is tested by itself, so a retry leaves one that has loaded alone.
  if (instance.stage.empty()) instance.stage = ReadTable("normal");
  if (instance.difficultStage.empty()) instance.difficultStage = ReadTable("difficult");
  if (instance.stage.empty() || instance.difficultStage.empty()) engine::LogError("ステージデータがありません！");
  return instance;
}

const StageTable& NamedStageTable(std::string_view name) {
  static std::map<std::string, StageTable, std::less<>> tables;
  auto found = tables.find(name);
  // Inserting into a std::map moves no entry, so references handed out earlier stay valid. An
  // empty result is kept as well and not read again.
  if (found == tables.end()) found = tables.emplace(name, ReadTable(name)).first;
  return found->second;
}

const StageTable& Event1StageData::GetEventData() {
  return NamedStageTable("event" + std::to_string(EventDataNo >= 1 && EventDataNo <= 4 ? EventDataNo : 0));
}

StageTable StageData::endlessEventStageData = EndlessTemplate();

// The division drops an incomplete last record: 40 strings make 2 stages.
int StageData::StageCount(const StageTable& table) { return static_cast<int>(table.size()) / RecordLength; }

const std::string& StageData::Field(const StageTable& table, int stageNumber, DataOffset offset) {
  return table.at(stageNumber * RecordLength + static_cast<int>(offset));
}

void StageData::EndlessEventFlag(bool value) {
  // Only the change from off to on stores the stage. A second true would otherwise store the
  // event's own number 1 over the player's.
  if (value && !endlessEventFlag) {
    lentStage = {WorldManager::worldMode, WorldManager::HeldStageNumber(WorldManager::worldMode)};
  }
  endlessEventFlag = value;
  SetEventPlay(value);
  if (value) return WorldManager::SetStageNumber(1);
  // Back on the map the player's own stage returns, unless a stage was chosen meanwhile.
  if (const std::optional<LentStage> lent = std::exchange(lentStage, std::nullopt);
      lent && WorldManager::HeldStageNumber(lent->mode) == 1) {
    // A held number of 1 is taken as the one the event set: a player lent out at stage 42 gets 42
    // back, but one who has since chosen 7 keeps 7. The exchange above empties lentStage, so
    // switching off twice restores nothing more.
    WorldManager::HeldStageNumber(lent->mode, lent->stageNumber);
  }
}

void StageData::OldMapEventFlag(bool value) {
  oldMapEventFlag = OldMapFlag = value;
  SetEventPlay(value);
}

void StageData::SetEventStageData(int eventBlockColorTotal, int eventStageTime, int eventStageHeight,
                                  int eventStageWidth) {
  // Each side is clamped by itself, or -2 by -3 would give 6 cells. A board of 8 by 7 gets 56
  // zeros; fields not set here keep their template values.
  const int cells = std::max(eventStageHeight, 0) * std::max(eventStageWidth, 0);
  endlessEventStageData[static_cast<int>(Offset::BlockColorTotal)] = std::to_string(eventBlockColorTotal);
  endlessEventStageData[static_cast<int>(Offset::TimeTotal)] = std::to_string(eventStageTime);
  endlessEventStageData[static_cast<int>(Offset::Blocks)] = std::string(cells, '0');
  BlockManager::EventStageHeight = eventStageHeight;
  BlockManager::EventStageWidth = eventStageWidth;
}

int StageData::InitTutorialStageData(int stageNo) {
  // NotUpdateFlag rules out events played from the Normal world.
  if (!InWorld(WorldManager::Mode::Normal) || NotUpdateFlag) return -1;
  const auto found = std::ranges::find(tutorialStageData, stageNo, &TutorialStageData::stageNo);
  return found == tutorialStageData.end() ? -1 : static_cast<int>(found - tutorialStageData.begin());
}

std::optional<std::vector<int>> StageData::GetTutorialStageData(int index) {
  // Also takes the -1 of InitTutorialStageData and turns it into an empty result.
  if (index < 0 || index >= std::ssize(tutorialStageData)) return std::nullopt;
  return tutorialStageData[index].NextColor;
}
