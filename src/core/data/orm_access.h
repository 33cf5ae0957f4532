// The only way into the user database, reached as SaveData::instance->oRMAccess: one operation for each statement that
// the game needs. Without a database a query finds nothing and a write does nothing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/data/rows.h"
#include "foundation/singleton.h"

class DatabaseManager;

class ORMAccess : public Halv::SingletonDontDestroy<ORMAccess> {
 public:
  using CategoryType = ItemCategory;
  using UseFlagType = ItemUseFlag;
  enum class StateType { Stroke = 1, Eat, IdentityNo, Scale, CoupleTime };
  enum class State05Type { NotUse, Use, LastUse };

  engine::Ref<DatabaseManager> dbManager;

  // The save record's slots, by ascending id.
  std::vector<Tbl_Data_Int> GetDataInt();
  void UpdateDataInt2(int id, int data);
  void InsertDataInt2(int id, int data);
  std::vector<Tbl_Data_Str> GetDataStr();
  Tbl_Data_Str GetDataStr(int id);
  void UpdateDataStr2(int id, const std::optional<std::string>& data);
  void InsertDataStr2(int id, const std::optional<std::string>& data);

  // Stars. The game mode is a WorldManager::Mode; stages count from 1.
  std::vector<Tbl_Stage> GetStageList(int gamemode);
  Tbl_Stage GetStage(int gamemode, int stageid);
  void UpdateStage(int gamemode, int stage, int stagestatus);
  void DeleteStage();
  void DeleteStageType(int gamemode);

  // Owned things, by ascending item number. An id is -1 when there is no row.
  std::vector<Tbl_User_Item> GetDataItemList(CategoryType categoryID);
  std::vector<Tbl_User_Item> GetDataItemList(CategoryType categoryID, UseFlagType useFlagType);
  std::vector<Tbl_User_Item> GetDataItemList(CategoryType categoryType, int catNo);
  std::optional<Tbl_User_Item> GetDataItemOne(CategoryType categoryID, UseFlagType useFlagType);
  std::optional<Tbl_User_Item> GetDataItemOne(CategoryType categoryType, int catNo, int identityNo);
  int GetDataItemOneId(CategoryType categoryID, UseFlagType useFlagType);
  int GetDataItemRandomOneId(CategoryType categoryID, UseFlagType useFlagType);

  // Both give the item number, or -1 without a database. The table has no room for state06 to state10.
  int InsertDataItem(CategoryType categoryType, int itemNo, int state01, int state02, int identityNo, int state04,
                     int state05, UseFlagType useFlagType);
  int InsertDataItem(CategoryType categoryType, int itemNo, int state01, int state02, int identityNo, int state04,
                     int state05, int state06, int state07, int state08, int state09, int state10,
                     UseFlagType useFlagType);

  void UpdateDataItem(CategoryType categoryType, int catNo, int identityNo, UseFlagType useFlagType);
  void UpdateDataItem(CategoryType categoryType, int catNo, int identityNo, UseFlagType useFlagType,
                      State05Type state05Type);
  void UpdateDataItem(CategoryType categoryType, int catNo, int identityNo, UseFlagType useFlagType, int x, int y,
                      int f);
  void UpdateDataItem(CategoryType categoryType, int catNo, int identityNo, UseFlagType useFlagType, int x, int y,
                      int r, int maxTime, int restTime, int state09, int state10);
  // These three change every row of the item, whatever its identity number.
  void UpdateDataItem(CategoryType categoryType, int catNo, UseFlagType useFlagType, int itemNum);
  void UpdateDataItemOrder(const std::optional<Tbl_User_Item>& item);
  void UpdateIdentityNo(CategoryType categoryType, int itemNo, int identityNo);
  // Each row that shares its item and identity number with an earlier row of the category takes one more than the
  // highest identity number of its item, and keeps the rest. Gives the moved rows as they are now.
  std::vector<Tbl_User_Item> PartTwinRows(CategoryType categoryType);

  void UpdateDataState(CategoryType categoryType, int itemNo, int identityNo, StateType stateNo, int value);
  void UpdateDataState(CategoryType categoryType, int itemNo, int identityNo, int state04, StateType stateNo,
                       int value);
  // Gives the new value, or -1 when there is no such row.
  int AddDataState(CategoryType categoryType, int itemNo, int identityNo, StateType stateNo, int value);
  void UpdateName(CategoryType categoryType, int itemNo, int identityNo, const std::string& name);
  void UpdatePosition(CategoryType categoryType, int itemNo, int identityNo, engine::Vec2 pos, State05Type state05Type);
  void UpdateRestTime(CategoryType categoryType, int itemNo, int identityNo, int restTime, UseFlagType useFlagType);
  void DeleteUserItem();

  std::vector<Tbl_Score> GetDataScore();
  void UpdateDataScore(int score);

  // Back to the empty template. The save object starts afresh too, or its next save would write the account back.
  void DeleteAll();
  // Replaces a file that exists; false only when that failed.
  static bool FileCopy(const std::filesystem::path& path, std::string_view bytes);

 private:
  template <class... Args>
  void Execute(std::string_view sql, const Args&... args);
  template <class Row, class... Args>
  std::vector<Row> Query(std::string_view sql, const Args&... args);
  template <class Row, class... Args>
  std::optional<Row> First(std::string_view sql, const Args&... args);
  template <class... Values>
  void UpdateItemRow(CategoryType category, int itemNo, int identityNo, const std::string& assignments,
                     const Values&... values);
};
