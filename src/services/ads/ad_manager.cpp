/*
 * Keeps the ad table in use and draws from its weights. Awake puts the cached table in place, then
 * OnStart asks the server for a newer one. Whatever comes of that, the load ends in Publish, which
 * runs StartExecute and copies out the percentages.
 */
#include "services/ads/ad_manager.h"

#include "core/global.h"
#include "engine/core/random.h"
#include "engine/io/preferences.h"
#include "foundation/net/halv_json_manager.h"
#include "foundation/net/url.h"

namespace Halv::Android::Ad {
namespace {

constexpr int BannerRow = 1, ResultRow = 8, SceneChangeRow = 30;

// Each weight is a share of a hundred; what they leave over picks nothing.
int Pick(const AdManager::Row& row) {
  const int weights[] = {row.state01, row.state02, row.state03, row.state04, row.state05,
                         row.state06, row.state07, row.state08, row.state09, row.state10};
  // Each draw is among what the earlier weights left, which keeps every weight's share of the
  // whole. With weights 30 and 20, the second is drawn as 20 of 70 in the 70% of cases that reach
  // it, which is 20%. With 60 and 60, the second gets only the remaining 40.
  int rest = 100;
  for (int i = 0; i < std::ssize(weights); ++i) {
    if (weights[i] <= 0) continue;
    if (engine::random::Range(0, rest) < weights[i]) return i + 1;
    rest -= weights[i];
  }
  return 0;
}

}  // namespace

std::string AdManager::CountryCode() { return Utility::CountryCode(); }

AdManager::Table AdManager::OldAdTable() {
  // Never null, so LoadAdTable can dereference it when it has no other table.
  static const Table cached =
      std::make_shared<Halv::AdTable>(AdTableCache::Read(engine::Prefs().GetString(OldAdTableKey)));
  return cached;
}

void AdManager::OldAdTable(const Table& table) {
  engine::Prefs().SetString(OldAdTableKey, table ? AdTableCache::Write(*table) : "");
  engine::Prefs().Save();
}

void AdManager::LoadAdTable(ReplyHandler success, ReplyHandler failure, ReplyHandler finally) {
  // The pair only makes it a POST.
  const auto request =
      JsonManager::Create(URL::LoadAdTable, std::move(success), std::move(failure), std::move(finally), {"a", "a"});
  if (request) request->Start();
}

void AdManager::LoadAdTable(TableHandler result) {
  const auto adopt = [](JsonOperation& reply) {
    AdTable = reply.GetJson<Halv::AdTable>();
    IsConnect = IsLoaded();
    OldAdTable(AdTable);
  };
  // Passed as `finally`, and so the one place that calls `result`. After a failed request AdTable
  // is still the earlier table, and the cached one steps in only if it is null.
  const auto conclude = [result = std::move(result)](JsonOperation&) {
    if (!AdTable) {
      IsConnect = false;
      AdTable = OldAdTable();
    }
    if (result) result(*AdTable);
  };
  LoadAdTable(adopt, {}, conclude);
}

void AdManager::Publish(const Halv::AdTable& table) {
  // Emptied before the call, so a handler set during it is kept for the next time. It runs before
  // the percentages below are updated, so it should go by the table it is given.
  if (const auto once = std::exchange(StartExecute, {})) once(table);
  for (const auto& row : table.list) {
    // An inactive row leaves its percentage as it was, which is 0 at first.
    if (!row || row->active == 0) continue;
    if (row->id == SceneChangeRow) ChangeSceneInterstatial = row->state01;
    if (row->id == ResultRow) ResultInterstatialPercent = row->state01;
    if (row->id == BannerRow) BannerPercent = row->state01;
  }
}

void AdManager::Judge(AdSetting setting, const std::function<void(int, const Row*)>& result) {
  const int id = static_cast<int>(setting);
  const Row* row = nullptr;
  if (AdTable) {
    // Outside Japan a placement's own row for abroad comes first. The common row replaces it only
    // if it is missing, not if it is inactive.
    if (!Utility::Japanese()) row = AdTable->Find(id + Halv::AdTable::Abroad);
    if (!row) row = AdTable->Find(id);
  }
  result(row && row->active != 0 ? Pick(*row) : 0, row);
}

bool AdManager::AdEnabled(AdSetting setting) {
  const Row* row = AdTable ? AdTable->Find(static_cast<int>(setting)) : nullptr;
  // Looks at the common row alone and takes only 1 for enabled, while Judge takes anything but 0.
  return row && row->active == 1;
}

// The index is a place in the list, not a row's id. The pointer is good only as long as the table
// it came from.
const AdManager::Row* AdManager::GetAdStatus(int index) {
  if (!AdTable || index < 0 || index >= std::ssize(AdTable->list) || !AdTable->list[index]) return nullptr;
  return &*AdTable->list[index];
}

bool AdManager::Awake() {
  if (Singleton::Awake()) return true;
  AdTable = OldAdTable();
  return false;
}

void AdManager::OnStart() { LoadAdTable(Publish); }

}  // namespace Halv::Android::Ad
