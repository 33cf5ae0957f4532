// The world mode being played, and the one door to its current stage, its table and the player's stars in it.
// With a mode outside the enumeration, numbers read as -1 and pointers as null.
#pragma once

#include <string>
#include <vector>

#include "progression/stage_data.h"

class WorldManager {
 public:
  // Also the Game_Mode of the stored stars.
  enum class Mode { Normal, Difficult, Event1, Saturday_Sunday, Monday, Tuesday, Wednesday, Thursday, Friday };

  // Both load the stage select.
  static void SetWorld(Mode mode);
  static void SetPrevWorld();

  // Stages count from 1 and worlds (the map's pages) from 0.
  static int GetStageNumber();
  static void SetStageNumber(int stageNumber);
  // What a mode itself keeps, which GetStageNumber hides during an event; -1 for no mode.
  static int HeldStageNumber(Mode mode);
  static void HeldStageNumber(Mode mode, int stageNumber);
  static int GetWorldNumber();
  static void SetWorldNumber(int worldNumber);
  static void SetStageSelect();
  // The number by which the server's logs know the current stage.
  static int GetStageNumberAsServer();

  static const StageTable* GetStageData();
  // This one counts stages from 0, and throws outside the table.
  static const std::string& GetStageData(int stageNumber, StageData::DataOffset offset);
  // A numeric field of the current stage.
  static int GetStageValue(StageData::DataOffset offset);
  static int GetStageTotal();

  // The live list: the best stars of each cleared stage, in stage order.
  static std::vector<int>* GetStageStars(Mode mode = worldMode);
  static int GetStageStarsCount(Mode mode = worldMode);
  // The stars of one stage of the current mode; 0 until it is cleared.
  static int GetStarsOfStage(int stageNumber);
  static int getStageStarsNum(Mode mode = worldMode);
  static int getStageStarsNumAll() { return getStageStarsNum(Mode::Normal); }

  // Makes the list the current mode's and stores that stage's row. Endless events store nothing.
  static bool SaveStarData(std::vector<int> starDataTemp, int stageNumber, int starTotal);
  // Fills each empty star list from the database.
  static void LoadStageData();
  // Opens every Normal stage on a device listed in the setting "debug.device_ids".
  static void InitDebugDevice();

  static std::string GetStageName();
  static std::string GetBackgroundSpriteName();

  static inline Mode prevWorldMode = Mode::Normal;
  static inline Mode worldMode = Mode::Normal;
  static inline bool DebugUser = false;
};

inline bool InWorld(WorldManager::Mode mode) { return WorldManager::worldMode == mode; }
