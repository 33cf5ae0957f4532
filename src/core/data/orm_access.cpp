/*
 * Turns each operation on the user's items, stages, scores and save slots into one or a few SQL
 * statements, and passes them to the DatabaseManager through three small wrappers that also cope
 * with its absence. Values are bound to placeholders, and only column names and assignments fixed
 * in this code are joined into the text. An item row is mostly addressed by category, item number
 * and identity number, the last kept in state03. The table itself does not stop two rows from
 * sharing all three, which is why PartTwinRows exists. DeleteAll goes round the statements and
 * replaces the database file.
 */
#include "core/data/orm_access.h"

#include "core/data/database_manager.h"
#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/global.h"
#include "core/random_pick.h"
#include "engine/engine.h"
#include "engine/io/files.h"

namespace {

// Stroke, which is 1, gives "state01", and CoupleTime, which is 5, gives "state05". The name has
// to become part of the SQL text, because a placeholder can stand for a value but not for a
// column. The fixed "state0" allows for one digit only.
std::string Column(ORMAccess::StateType stateNo) { return "state0" + std::to_string(static_cast<int>(stateNo)); }

}  // namespace

template <class... Args>
void ORMAccess::Execute(std::string_view sql, const Args&... args) {
  if (dbManager) dbManager->Execute(sql, args...);
}

// An empty list may mean no database, a failed statement or simply no rows; callers cannot tell
// these apart.
template <class Row, class... Args>
std::vector<Row> ORMAccess::Query(std::string_view sql, const Args&... args) {
  return dbManager ? dbManager->Query<Row>(sql, args...) : std::vector<Row>();
}

template <class Row, class... Args>
std::optional<Row> ORMAccess::First(std::string_view sql, const Args&... args) {
  return dbManager ? dbManager->First<Row>(sql, args...) : std::nullopt;
}

// The placeholders in the assignments come first in the text, so their values are bound first and
// the three keys last. "use_flag = ?, state05 = ?" needs exactly two values, which take places 1
// and 2, and the keys take 3 to 5. The assignments go into the SQL as they are, so pass text fixed
// in the code there and let player input come in as a value.
template <class... Values>
void ORMAccess::UpdateItemRow(CategoryType category, int itemNo, int identityNo, const std::string& assignments,
                              const Values&... values) {
  Execute(" Update Tbl_User_Item set " + assignments + " WHERE item_id = ? and category_id = ? and state03 = ?",
          values..., itemNo, category, identityNo);
}

std::vector<Tbl_Data_Int> ORMAccess::GetDataInt() {
  return Query<Tbl_Data_Int>(" SELECT * FROM Tbl_Data_Int order by Id asc");
}

// An id without a row is left without one: the slot has to be made by InsertDataInt2 first.
void ORMAccess::UpdateDataInt2(int id, int data) {
  Execute(" Update Tbl_Data_Int set Data = ?  Where Id = ?;", data, id);
}

void ORMAccess::InsertDataInt2(int id, int data) { Execute(" INSERT INTO Tbl_Data_Int VALUES(?, ?);", id, data); }

std::vector<Tbl_Data_Str> ORMAccess::GetDataStr() {
  return Query<Tbl_Data_Str>(" SELECT * FROM Tbl_Data_Str order by Id asc");
}

// A missing row comes back as a default Tbl_Data_Str, so the caller gets a row either way.
Tbl_Data_Str ORMAccess::GetDataStr(int id) {
  return First<Tbl_Data_Str>(" SELECT * FROM Tbl_Data_Str Where ID = ?", id).value_or(Tbl_Data_Str());
}

void ORMAccess::UpdateDataStr2(int id, const std::optional<std::string>& data) {
  Execute(" Update Tbl_Data_Str set Data = ?  Where Id = ?", data, id);
}

void ORMAccess::InsertDataStr2(int id, const std::optional<std::string>& data) {
  Execute(" INSERT INTO Tbl_Data_Str VALUES(?, ?);", id, data);
}

std::vector<Tbl_Stage> ORMAccess::GetStageList(int gamemode) {
  return Query<Tbl_Stage>(" SELECT * FROM Tbl_Stage where Game_Mode = ?", gamemode);
}

Tbl_Stage ORMAccess::GetStage(int gamemode, int stageid) {
  return First<Tbl_Stage>(" SELECT * FROM Tbl_Stage where Game_Mode = ? and Stage_id = ?", gamemode, stageid)
      .value_or(Tbl_Stage());
}

// Looks for the row first, so that a stage played again changes its row and does not gain a second
// one. The new status replaces the old even when it is lower; keeping the best result is up to the
// caller.
void ORMAccess::UpdateStage(int gamemode, int stage, int stagestatus) {
  if (First<Tbl_Stage>(" SELECT * FROM Tbl_Stage where Game_Mode = ? and Stage_Id = ? ", gamemode, stage)) {
    Execute(" Update Tbl_Stage set Stage_Data = ?  Where   Game_Mode = ? and Stage_Id = ?", stagestatus, gamemode,
            stage);
  } else {
    Execute(" INSERT INTO Tbl_Stage VALUES(?, ?, ?);", gamemode, stage, stagestatus);
  }
}

void ORMAccess::DeleteStage() { Execute(" delete from Tbl_Stage"); }

void ORMAccess::DeleteStageType(int gamemode) { Execute(" delete from Tbl_Stage where Game_Mode = ?", gamemode); }

std::vector<Tbl_User_Item> ORMAccess::GetDataItemList(CategoryType categoryID) {
  return Query<Tbl_User_Item>(" SELECT * FROM Tbl_User_Item WHERE category_id = ? order by item_id asc ", categoryID);
}

std::vector<Tbl_User_Item> ORMAccess::GetDataItemList(CategoryType categoryID, UseFlagType useFlagType) {
  return Query<Tbl_User_Item>(
      " SELECT * FROM Tbl_User_Item WHERE use_flag = ? and category_id = ? order by category_id asc, item_id asc ",
      useFlagType, categoryID);
}

std::vector<Tbl_User_Item> ORMAccess::GetDataItemList(CategoryType categoryType, int catNo) {
  return Query<Tbl_User_Item>(
      " SELECT * FROM Tbl_User_Item WHERE category_id = ? and item_id = ? order by category_id asc, item_id asc ",
      categoryType, catNo);
}

// The list is sorted by item number, so with several matches this gives the lowest.
std::optional<Tbl_User_Item> ORMAccess::GetDataItemOne(CategoryType categoryID, UseFlagType useFlagType) {
  const auto rows = GetDataItemList(categoryID, useFlagType);
  return rows.empty() ? std::nullopt : std::optional(rows.front());
}

std::optional<Tbl_User_Item> ORMAccess::GetDataItemOne(CategoryType categoryType, int catNo, int identityNo) {
  return First<Tbl_User_Item>(
      " SELECT * FROM Tbl_User_Item WHERE category_id = ? and item_id = ? and state03 = ?"
      " order by category_id asc, item_id asc ",
      categoryType, catNo, identityNo);
}

int ORMAccess::GetDataItemOneId(CategoryType categoryID, UseFlagType useFlagType) {
  const auto row = GetDataItemOne(categoryID, useFlagType);
  return row ? row->item_id : -1;
}

int ORMAccess::GetDataItemRandomOneId(CategoryType categoryID, UseFlagType useFlagType) {
  const auto rows = GetDataItemList(categoryID, useFlagType);
  return rows.empty() ? -1 : PickRandom(rows).item_id;
}

// The values follow the table's column order: category, item, use flag, an empty name, then
// state01 to state05, with the identity number as state03. Changing the table's columns means
// changing this line too. The result depends on the manager alone, since Execute reports nothing
// back.
int ORMAccess::InsertDataItem(CategoryType categoryType, int itemNo, int state01, int state02, int identityNo,
                              int state04, int state05, UseFlagType useFlagType) {
  Execute(" INSERT INTO Tbl_User_Item VALUES(?, ?, ?, '', ?, ?, ?, ?, ?)", categoryType, itemNo, useFlagType, state01,
          state02, identityNo, state04, state05);
  return dbManager ? itemNo : -1;
}

int ORMAccess::InsertDataItem(CategoryType categoryType, int itemNo, int state01, int state02, int identityNo,
                              int state04, int state05, int, int, int, int, int, UseFlagType useFlagType) {
  return InsertDataItem(categoryType, itemNo, state01, state02, identityNo, state04, state05, useFlagType);
}

void ORMAccess::UpdateDataItem(CategoryType categoryType, int catNo, int identityNo, UseFlagType useFlagType) {
  UpdateItemRow(categoryType, catNo, identityNo, "use_flag = ?", useFlagType);
}

void ORMAccess::UpdateDataItem(CategoryType categoryType, int catNo, int identityNo, UseFlagType useFlagType,
                               State05Type state05Type) {
  UpdateItemRow(categoryType, catNo, identityNo, "use_flag = ?, state05 = ?", useFlagType, state05Type);
}

// Here f goes into state05. The longer overload below writes the same columns except state05,
// which it leaves as it was, and drops its last five arguments.
void ORMAccess::UpdateDataItem(CategoryType categoryType, int catNo, int identityNo, UseFlagType useFlagType, int x,
                               int y, int f) {
  UpdateItemRow(categoryType, catNo, identityNo, "use_flag = ?, state01 = ?, state02 = ?, state05 = ?", useFlagType, x,
                y, f);
}

void ORMAccess::UpdateDataItem(CategoryType categoryType, int catNo, int identityNo, UseFlagType useFlagType, int x,
                               int y, int, int, int, int, int) {
  UpdateItemRow(categoryType, catNo, identityNo, "use_flag = ?, state01 = ?, state02 = ?", useFlagType, x, y);
}

// Told apart from the first overload only by the order of the last two arguments: flag then number
// here, number then flag there. This one has no identity number, and itemNum lands in state01.
void ORMAccess::UpdateDataItem(CategoryType categoryType, int catNo, UseFlagType useFlagType, int itemNum) {
  Execute(" Update Tbl_User_Item set use_flag = ?, state01 = ? WHERE item_id = ? and category_id = ?", useFlagType,
          itemNum, catNo, categoryType);
}

void ORMAccess::UpdateDataItemOrder(const std::optional<Tbl_User_Item>& item) {
  if (!item) return;
  Execute(" Update Tbl_User_Item set use_flag = ?, state01 = ?, state02 = ? WHERE item_id = ? and category_id = ?",
          item->use_flag, item->state01, item->state02, item->item_id, item->category_id);
}

void ORMAccess::UpdateIdentityNo(CategoryType categoryType, int itemNo, int identityNo) {
  Execute(" Update Tbl_User_Item set state03 = ? WHERE item_id = ? and category_id = ?", identityNo, itemNo,
          categoryType);
}

// The list is read in full before any row changes. Rows are named by rowid, since twins may be
// alike in every column.
std::vector<Tbl_User_Item> ORMAccess::PartTwinRows(CategoryType categoryType) {
  // The earliest row of a number keeps it: it is the one the server's answers have been finding.
  const auto twins = Query<Tbl_Utility>(
      " SELECT rowid AS id FROM Tbl_User_Item AS twin WHERE category_id = ? and EXISTS (SELECT 1 FROM Tbl_User_Item"
      " WHERE category_id = twin.category_id and item_id = twin.item_id and state03 = twin.state03"
      " and rowid < twin.rowid) order by rowid",
      categoryType);
  std::vector<Tbl_User_Item> parted;
  for (const Tbl_Utility& twin : twins) {
    // The maximum is worked out anew for each twin, so the numbers given out never meet. If three
    // rows of one item all have identity number 1, the first keeps it, the second gets 2, and the
    // third, now seeing 2 as the highest, gets 3.
    Execute(
        " Update Tbl_User_Item set state03 = (SELECT max(other.state03) + 1 FROM Tbl_User_Item AS other"
        " WHERE other.category_id = Tbl_User_Item.category_id and other.item_id = Tbl_User_Item.item_id)"
        " WHERE rowid = ?",
        twin.id);
    // Read back, because the new number was worked out inside the statement.
    if (auto row = First<Tbl_User_Item>(" SELECT * FROM Tbl_User_Item WHERE rowid = ?", twin.id)) {
      parted.push_back(std::move(*row));
    }
  }
  return parted;
}

// With StateType::IdentityNo this writes state03, the column by which the row is found, so later
// calls must use the new number.
void ORMAccess::UpdateDataState(CategoryType categoryType, int itemNo, int identityNo, StateType stateNo, int value) {
  UpdateItemRow(categoryType, itemNo, identityNo, Column(stateNo) + " = ?", value);
}

void ORMAccess::UpdateDataState(CategoryType categoryType, int itemNo, int identityNo, int state04, StateType stateNo,
                                int value) {
  Execute(" Update Tbl_User_Item set " + Column(stateNo) +
              " = ? WHERE item_id = ? and category_id = ? and state03 = ? and state04 = ?",
          value, itemNo, categoryType, identityNo, state04);
}

// The sum is done inside the statement, so the caller need not know the old value: 3 in the column
// and a value of 2 give 5. The column is then read under the name id to fit Tbl_Utility. A stored
// -1 looks the same as a missing row.
int ORMAccess::AddDataState(CategoryType categoryType, int itemNo, int identityNo, StateType stateNo, int value) {
  const std::string column = Column(stateNo);
  UpdateItemRow(categoryType, itemNo, identityNo, column + " = " + column + " + ?", value);
  const auto row = First<Tbl_Utility>(
      "select " + column + " as id from Tbl_User_Item where item_id = ? and category_id = ? and state03 = ?", itemNo,
      categoryType, identityNo);
  return row ? row->id : -1;
}

void ORMAccess::UpdateName(CategoryType categoryType, int itemNo, int identityNo, const std::string& name) {
  UpdateItemRow(categoryType, itemNo, identityNo, "name = ?", name);
}

void ORMAccess::UpdatePosition(CategoryType categoryType, int itemNo, int identityNo, engine::Vec2 pos,
                               State05Type state05Type) {
  UpdateItemRow(categoryType, itemNo, identityNo, "state01 = ?, state02 = ?, state05 = ?", engine::Truncate(pos.x),
                engine::Truncate(pos.y), state05Type);
}

// The rest time shares state05 with the State05Type that UpdatePosition writes, so each of the two
// overwrites the other.
void ORMAccess::UpdateRestTime(CategoryType categoryType, int itemNo, int identityNo, int restTime,
                               UseFlagType useFlagType) {
  UpdateItemRow(categoryType, itemNo, identityNo, "state05 = ?, use_flag = ?", restTime, useFlagType);
}

void ORMAccess::DeleteUserItem() { Execute(" delete from Tbl_User_Item"); }

std::vector<Tbl_Score> ORMAccess::GetDataScore() {
  return Query<Tbl_Score>(" SELECT * FROM Tbl_Score order by Score desc ");
}

// Adds a row on each call and changes none, so the table grows into a history, stamped with the
// name, country and day current at the time.
void ORMAccess::UpdateDataScore(int score) {
  Execute(" INSERT INTO Tbl_Score VALUES(?, ?, ?, ?);", score, Player().userName, Global::country,
          engine::clock::Today().Format());
}

// The connection is closed first, so that no open one goes on working with the replaced file; the
// next statement opens it again. The save object starts afresh only once the file is dealt with,
// so a failed write leaves the player's data in memory as it was.
void ORMAccess::DeleteAll() {
  if (!dbManager) return;
  dbManager->Close();
  const std::filesystem::path file = dbManager->WorkingCopyPath();
  if (FileCopy(file, dbManager->TemplateBytes()) && SaveData::instance) SaveData::instance->StartAfresh();
}

// The log goes before the new bytes are written, or its old changes would later be laid over them.
// With no file there is nothing to replace, and that counts as success.
bool ORMAccess::FileCopy(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) return true;
  engine::ForgetLog(path);
  if (engine::WriteFile(path, bytes)) return true;
  Debug::Log("データベース読み込み失敗");
  return false;
}
