/*
 * Holds the single save object together and moves the player's record between memory and the user
 * database. Creation clears the memory, then reads the cats, the globals and the record, from
 * which the level, dress lists and sale timers follow. After that, frames count down mixes and
 * sales, and a pause saves. Saving does nothing until a read has succeeded.
 */
#include "core/data/save_data.h"

#include <tuple>

#include "core/data/database_manager.h"
#include "core/global.h"
#include "engine/io/preferences.h"
#include "foundation/android/user_data.h"
#include "foundation/storage/data.h"
#include "progression/world_manager.h"

void SaveData::OnCreate() {
  if (instance) {
    enabled(false);
    Destroy();
    return;
  }
  instance = this;
  StartAfresh();
}

void SaveData::OnFrame() {
  UpdateCouplingCat();
  UpdateSaleRestTime();
}

void SaveData::OnPause() { Save(); }

void SaveData::StartAfresh() {
  data = {};
  stageStarsData = {};
  mstSaleList.clear();
  playLockFlag = playUnlockFlag = false;
  successAction = nullptr;

  // The cats come first, so the confirmations that they send again carry no account key.
  LoadCat();
  InitGlobal();
  Load();
}

void SaveData::InitGlobal() {
  Global::deviceId.clear();
  Global::country = Halv::Android::UserData::CountryCode();
  Debug::Log("deviceId = " + Global::deviceId);
  Debug::Log("country = " + Global::country);
}

void SaveData::Load() {
  if (!HasDatabase() || !oRMAccess->dbManager->Transact([&] { data = ReadSlots(); })) return;
  loaded = true;

  WorldManager::LoadStageData();
  // The debug-device check looks for the stored key, so the key goes first.
  if (!data.deviceId.empty()) Global::deviceId = data.deviceId;
  WorldManager::InitDebugDevice();
  SetLevelFromStar(false);
  // Each list is parsed from a text in data, so this has to follow the read.
  for (const DressType type : AllDressTypes) LoadDressList(type);
  LoadSaleRestTime();
}

void SaveData::Save(bool) {
  if (!instance || !instance->loaded || !instance->HasDatabase()) return;
  instance->oRMAccess->dbManager->Transact([] { instance->WriteSlots(); });
  // Some progress lives in the preferences, and a crash must not leave it behind the record.
  engine::Prefs().Save();
}

bool SaveData::Transact(const std::function<void()>& work) {
  if (!HasDatabase()) return false;
  // A tuple of references: the next line copies the values out, and assigning to state after a
  // failure writes them back into the members.
  auto state = std::tie(data, stageStarsData, headDressList, clothesDressList, faceDressList, tailDressList,
                        couplingCatList, couplingFinish, saleRestTimeList);
  const auto before = std::apply([](const auto&... members) { return std::tuple(members...); }, state);
  if (oRMAccess->dbManager->Transact(work)) return true;

  state = before;
  // The cat list, its totals and the level rows are not in the tuple. They are rebuilt from the
  // rolled-back rows and the restored data.level, hence after the assignment.
  LoadUserCat();
  LoadLevel();
  return false;
}

void SaveData::StageSave(int gameMode, int stage, int stars) {
  if (HasDatabase()) oRMAccess->UpdateStage(gameMode, stage, stars);
}

void SaveData::ScoreSave(int score) { oRMAccess->UpdateDataScore(score); }

std::vector<Tbl_Score> SaveData::GetScore() { return oRMAccess->GetDataScore(); }

void SaveData::AddChancePoint(int add) {
  if (!instance) return;
  instance->data.chancePoint += add;
  Save();
}

void SaveData::Commit() { Halvenor::Basic::Data::Serialize::Commit(); }
