// Holds the ad table: the cached one from the start, and the server's once that arrives. The game goes by the three
// percentages that it publishes from it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/singleton.h"
#include "services/ads/ad_setting.h"
#include "services/ads/ad_table.h"

namespace Halv {
class JsonOperation;
}

namespace Halv::Android::Ad {

class AdManager : public Singleton<AdManager> {
 public:
  using Table = std::shared_ptr<const Halv::AdTable>;
  using Row = Halv::AdTable::Status;
  using TableHandler = std::function<void(const Halv::AdTable&)>;
  using ReplyHandler = std::function<void(Halv::JsonOperation&)>;

  static constexpr char OldAdTableKey[] = "Halv.AdManager.OldAdTableKey";

  static inline Table AdTable;
  static inline TableHandler StartExecute;  // run once, when the load at the start has ended
  static inline bool IsConnect = false;     // the table came from the server
  static inline int ChangeSceneInterstatial = 0, ResultInterstatialPercent = 0, BannerPercent = 0;

  static bool IsLoaded() { return AdTable != nullptr; }
  static std::string CountryCode();

  // The cache is read once a run; writing it does not change what that read gave.
  static Table OldAdTable();
  static void OldAdTable(const Table& table);

  // `result` gets the table in use, whatever came of the request.
  static void LoadAdTable(TableHandler result);
  static void LoadAdTable(ReplyHandler success, ReplyHandler failure, ReplyHandler finally);

  // Picks one of a placement's weights, from 1, or 0 for none. The row is null when the table lacks it.
  static void Judge(AdSetting setting, const std::function<void(int pick, const Row* row)>& result);
  static bool AdEnabled(AdSetting setting);
  static const Row* GetAdStatus(int index);

  bool Awake() override;
  void OnStart() override;

 private:
  static void Publish(const Halv::AdTable& table);
};

}  // namespace Halv::Android::Ad
