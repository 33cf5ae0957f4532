// The stage tables of every world mode, each with the stage and the world that the player has reached in it, and the
// flags that tell what kind of play is under way. Tables are read on first use; the game goes through WorldManager.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progression/tables/stage_table.h"

// The Normal and the Difficult table.
class StageDataExtra {
 public:
  // Logs an error, and tries again at the next call, while either table is missing or empty.
  static const StageDataExtra& Instance();
  static const StageTable& Stage() { return Instance().stage; }
  static const StageTable& DifficultStage() { return Instance().difficultStage; }

  StageTable stage;
  StageTable difficultStage;
};

class StageData {
 public:
  enum class DataOffset {
    BlockColorTotal,
    TouchTotal,
    ScoreTotal,
    Star1,  // the score that earns two stars
    Star2,  // and three
    TimeTotal,
    ClearBlockExistTotal,
    ClearBlockA,
    ClearBlockB,
    ClearBlockC,
    ReleaseColor1,
    ReleaseColor2,
    ReleaseColor3,
    ReleaseColor4,
    ReleaseColor5,
    ReleaseColor6,
    Blocks,
    Total,
  };

  // The preset colours of a tutorial stage, in rows of 9.
  struct TutorialStageData {
    int stageNo = 0;
    std::vector<int> FirstColor;  // the opening board
    std::vector<int> NextColor;   // what drops into each column; 9 is "any"
  };

  static int StageCount(const StageTable& table);
  // Here and in every Get, stages count from 0. Throws outside the table.
  static const std::string& Field(const StageTable& table, int stageNumber, DataOffset offset);

  static const StageTable& data() { return StageDataExtra::Stage(); }
  static int stageTotal() { return StageCount(data()); }
  static const std::string& Get(int stageNumber, DataOffset offset) { return Field(data(), stageNumber, offset); }

  // A server event's timed stage is being played. Setting it makes the stage number 1 while it lasts.
  static bool EndlessEventFlag() { return endlessEventFlag; }
  static void EndlessEventFlag(bool value);
  // The world mode is the old-map stage event.
  static bool OldMapEventFlag() { return oldMapEventFlag; }
  static void OldMapEventFlag(bool value);

  static void SetEventStageData(int eventBlockColorTotal, int eventStageTime, int eventStageHeight,
                                int eventStageWidth);

  // The stage's index in tutorialStageData, or -1 when this play has no preset colours.
  static int InitTutorialStageData(int stageNo);
  // A copy of that entry's refill colours.
  static std::optional<std::vector<int>> GetTutorialStageData(int index);

  static inline int stageNumber = -1;
  static inline int worldNumber = -1;
  static inline bool EventTicketFlag = false;  // continues take the event's ticket
  static inline bool NotUpdateFlag = false;    // this play does not advance Normal progress
  static inline bool OldMapFlag = false;       // the stage select shows the old map
  static StageTable endlessEventStageData;
  static const std::vector<TutorialStageData> tutorialStageData;

 private:
  static inline bool endlessEventFlag = false;
  static inline bool oldMapEventFlag = false;
};

// A table of assets/stages/ by name, read once.
const StageTable& NamedStageTable(std::string_view name);

// What the holders of all other modes share; each says where its table comes from.
template <class Holder>
struct ModeStageData {
  static int stageTotal() { return StageData::StageCount(Holder::data()); }
  static const std::string& Get(int stageNumber, StageData::DataOffset offset) {
    return StageData::Field(Holder::data(), stageNumber, offset);
  }

  static inline int worldNumber = -1;
  static inline int stageNumber = -1;
};

struct DifficultStageData : ModeStageData<DifficultStageData> {
  static const StageTable& data() { return StageDataExtra::DifficultStage(); }
};

struct Event1StageData : ModeStageData<Event1StageData> {
  static constexpr int EventNo = 7;   // events numbered above this need a newer game
  static inline int EventDataNo = 0;  // 1 to 4 pick those tables, anything else table 0

  static const StageTable& GetEventData();
  static const StageTable& data() { return GetEventData(); }
};

struct SundayEventStageData : ModeStageData<SundayEventStageData> {
  static const StageTable& data() { return NamedStageTable("sunday"); }
};
struct MondayEventStageData : ModeStageData<MondayEventStageData> {
  static const StageTable& data() { return NamedStageTable("monday"); }
};
struct TuesdayEventStageData : ModeStageData<TuesdayEventStageData> {
  static const StageTable& data() { return NamedStageTable("tuesday"); }
};
struct WednesdayEventStageData : ModeStageData<WednesdayEventStageData> {
  static const StageTable& data() { return NamedStageTable("wednesday"); }
};
struct ThursdayEventStageData : ModeStageData<ThursdayEventStageData> {
  static const StageTable& data() { return NamedStageTable("thursday"); }
};
struct FridayEventStageData : ModeStageData<FridayEventStageData> {
  static const StageTable& data() { return NamedStageTable("friday"); }
};
