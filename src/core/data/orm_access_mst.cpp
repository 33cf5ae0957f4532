/*
 * Answers questions about cats and levels from the master database, which this class only reads.
 * Every query passes through Refresh, which on its first run with a manager compares the working
 * copy with the template byte by byte and replaces it when they differ. So whichever object asks
 * first, the answers come from a copy that has been through this check.
 */
#include "core/data/orm_access_mst.h"

#include "core/data/database_manager.h"
#include "core/data/orm_access.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"

namespace {

constexpr std::string_view VersionKey = "DBVer";

template <class Row>
std::optional<Row> FirstOf(const std::vector<Row>& rows) {
  return rows.empty() ? std::nullopt : std::optional(rows.front());
}

}  // namespace

void ORMAccessMst::OnCreate() {
  if (!Awake()) Refresh();
}

// A copy that differs from the template is replaced whatever its version, so that new content reaches old profiles.
void ORMAccessMst::Refresh() {
  // The flag is set only once there is a manager, so an earlier call does not use up the one
  // attempt.
  if (!dbManager || std::exchange(refreshed, true)) return;
  const std::filesystem::path file = dbManager->WorkingCopyPath();
  // No more than the template is read: a larger copy differs from it anyway.
  if (engine::ReadSmallFile(file, dbManager->TemplateBytes().size()).bytes != dbManager->TemplateBytes()) {
    // Closed before the file is replaced; the next query opens the new one.
    dbManager->Close();
    if (!ORMAccess::FileCopy(file, dbManager->TemplateBytes())) return;
  }
  // A profile without a stored version counts as 1, and a higher stored version is never lowered.
  if (engine::Prefs().GetInt(VersionKey, 1) < DBver) engine::Prefs().SetInt(VersionKey, DBver);
}

template <class Row, class... Args>
std::vector<Row> ORMAccessMst::Query(std::string_view sql, const Args&... args) {
  Refresh();  // The save object may wake, and ask, before this does.
  return dbManager ? dbManager->Query<Row>(sql, args...) : std::vector<Row>();
}

// An unknown id gives a default Mst_Cat, whereas GetMstLevel gives nullopt for an unknown level.
Mst_Cat ORMAccessMst::GetMstCat(int catid) {
  return FirstOf(Query<Mst_Cat>(" SELECT * FROM mst_cat where id = ?", catid)).value_or(Mst_Cat());
}

std::vector<Mst_Cat> ORMAccessMst::GetMstCatAll() { return Query<Mst_Cat>(" SELECT * FROM mst_cat"); }

std::optional<Mst_Cat> ORMAccessMst::GetMstCatStageCondition(int stageNo) {
  return FirstOf(GetMstCatStageConditionAll(stageNo));
}

std::vector<Mst_Cat> ORMAccessMst::GetMstCatStageConditionAll(int stageNo) {
  return Query<Mst_Cat>(" SELECT * FROM mst_cat WHERE stage_no = ?", stageNo);
}

std::vector<Mst_Cat> ORMAccessMst::GetMstCatStageConditionAll(SpecialStageNo stageNo) {
  return GetMstCatStageConditionAll(static_cast<int>(stageNo));
}

// Cats with a negative stage_no are left out.
std::vector<Mst_Cat> ORMAccessMst::GetMstCatStageCondition() {
  return Query<Mst_Cat>(" SELECT * FROM mst_cat WHERE stage_no >= 0");
}

std::optional<Mst_Level> ORMAccessMst::GetMstLevel(int level) {
  return FirstOf(Query<Mst_Level>(" SELECT * FROM mst_level where id = ?", level));
}

std::vector<Mst_Level> ORMAccessMst::GetMstLevelAll() {
  return Query<Mst_Level>(" SELECT * FROM mst_level order by id asc");
}
