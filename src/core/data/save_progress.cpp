// The gates that halt the normal stages, the player's level, and what the player has been given or asked once.
#include "core/data/save_data.h"
#include "core/global.h"
#include "engine/io/preferences.h"
#include "foundation/net/json_manager.h"
#include "foundation/net/post.h"
#include "foundation/net/url.h"
#include "progression/world_manager.h"

namespace {

constexpr int GateOpenedAction = 9;

std::string OkKey(int index) { return SaveData::dialogOkIdListKey + std::to_string(index); }
std::string NoKey(int index) { return SaveData::dialogNoIdListKey + std::to_string(index); }

}  // namespace

// Together with CheckPlayLockStageMaxNum this gives the stretch before the gate: gate 35 counts
// stages 1 to 34, gate 60 counts 35 to 59, and gate 75 counts 60 to 74. The two functions must
// change together.
int SaveData::CheckPlayLockStageMinNum() const {
  if (data.playLockStage <= playLockStageStart) return 1;
  if (data.playLockStage <= playLockStageSecond) return playLockStageStart;
  return data.playLockStage - playLockStageSpan;
}

int SaveData::CheckPlayLockStageMaxNum() const {
  if (data.playLockStage <= playLockStageStart) return playLockStageStart - 1;
  if (data.playLockStage <= playLockStageSecond) return playLockStageSecond - playLockStageStart;
  return playLockStageSpan;
}

int SaveData::CalcPlayLockStageStarNum() const {
  const int first = CheckPlayLockStageMinNum() - 1;
  // Stage n is at n - 1. Stages beyond the end of the list add no stars.
  const int end = std::min(first + CheckPlayLockStageMaxNum(), static_cast<int>(data.stageStars.size()));
  int stars = 0;
  for (int i = first; i < end; ++i) stars += data.stageStars[i];
  return stars;
}

float SaveData::GetPlayLockStageUnlockStar() const {
  return data.playLockStage < playLockStageSevere ? playLockStageUnlockStar : playLockStageUnlockStarSevere;
}

int SaveData::CalcNeedPlayLockStageStarNum() const {
  // Rounds down: gate 35 asks for 34 * 2.7 = 91.8, so 91 stars, and gate 75 for 15 * 2.4 = 36.
  return engine::Truncate(static_cast<float>(CheckPlayLockStageMaxNum()) * GetPlayLockStageUnlockStar());
}

float SaveData::GetPlayLockTime() const {
  return data.playLockStage < playLockStageSevere ? playLockTime : playLockTimeSevere;
}

void SaveData::AddPlayLockStage(PlayUnlockType playUnlockType) {
  // Kept because the report names the gate just opened, while the record already moves on to the
  // next: 35 to 60, 60 to 75, then 15 further each time.
  const int opened = data.playLockStage;
  data.playLockStage = opened == playLockStageStart ? playLockStageSecond : opened + playLockStageSpan;
  data.playLockTimer = InitLockTime;
  playLockFlag = false;
  playUnlockFlag = true;

  // The counter goes up only for an opening by strokes; any other kind reports 0. It changes
  // before Save, so the new count is stored with the new gate.
  const int byStrokes = playUnlockType == PlayUnlockType::Stroke ? ++data.unlockStroke : 0;
  JsonManager::Send(URL::InsertUserAction, {Post::DeviceID, Global::deviceId, Post::ActionCategory, GateOpenedAction,
                                            Post::ActionState01, opened, Post::ActionState02, playUnlockType,
                                            Post::ActionState03, byStrokes, Post::AppVerStr, Post::AppVer});
  Save();
}

void SaveData::SetLevelFromStar(bool save) {
  if (!oRMAccessMst) return;
  const int total = WorldManager::getStageStarsNumAll();
  data.level = 1;
  for (const Mst_Level& level : oRMAccessMst->GetMstLevelAll()) {
    // Stops at the first level out of reach, so the rows must come in rising order of stars. If
    // levels 1, 2 and 3 need 0, 10 and 30, a total of 12 gives level 2.
    if (level.star > total) break;
    data.level = level.id;
  }
  LoadLevel();
  if (save) Save();
}

void SaveData::LoadLevel() {
  currentLevel = oRMAccessMst->GetMstLevel(data.level);
  nextLevel = oRMAccessMst->GetMstLevel(data.level + 1);
  // Has to be noted before the next line, which fills nextLevel with the current row at the top
  // level so that readers still find a value.
  levelMax = !nextLevel;
  if (levelMax) nextLevel = currentLevel;
}

bool SaveData::HasString(std::string_view s, int i) { return !s.empty() && i < std::ssize(s); }

bool SaveData::IsIncentiveParam(int i) {
  const std::string& bits = instance->data.incentiveParam;
  // Positions count from the right end: in "100" only number 2 is set. A negative number counts as
  // already set.
  return i < 0 || (HasString(bits, i) && bits.rbegin()[i] == '1');
}

void SaveData::SetIncentiveParam(int i) {
  if (i < 0) return;
  std::string& bits = instance->data.incentiveParam;
  // Zeros go in on the left, so the positions already in use keep their numbers: setting 3 in "1"
  // makes "0001", then "1001". Only the record in memory changes here; a later Save stores it.
  if (!HasString(bits, i)) bits.insert(0, static_cast<size_t>(i) + 1 - bits.size(), '0');
  bits.rbegin()[i] = '1';
}

void SaveData::SaveDialogOkIdList(int index, bool flag) { engine::Prefs().SetInt(OkKey(index), flag ? 1 : 0); }

bool SaveData::GetDialogOkIdList(int index) {
  // The first question about a dialog also writes its key, with 0.
  if (!engine::Prefs().HasKey(OkKey(index))) SaveDialogOkIdList(index, false);
  return engine::Prefs().GetInt(OkKey(index)) > 0;
}

void SaveData::SaveDialogNoIdList(int index) { engine::Prefs().SetInt(NoKey(index), GetDialogNo(index) + 1); }

int SaveData::GetDialogNo(int index) { return engine::Prefs().GetInt(NoKey(index)); }

// True from the fifth SaveDialogNoIdList for this index onward.
bool SaveData::GetDialogNoIdList(int index) { return GetDialogNo(index) >= NoSumMax; }
