// The only way into the read-only master database, reached as SaveData::instance->oRMAccessMst.
#pragma once

#include <optional>
#include <vector>

#include "core/data/rows.h"
#include "foundation/singleton.h"

class DatabaseManager;

class ORMAccessMst : public Halv::SingletonDontDestroy<ORMAccessMst> {
 public:
  // How a cat is won when no stage awards it.
  enum class SpecialStageNo {
    EventOnly = -1,
    Purchase = -2,
    Mix = -3,
    StageStart = -4,
    StageContinue = -5,
    Badge = -6,
    Love = -7,
    CatCapacity = -8,
  };
  enum class ConditionType { Stage = 1 };
  enum class ItemType { Diamond = 1 };

  static constexpr int DBver = 16;

  engine::Ref<DatabaseManager> dbManager;

  // An empty row when there is no such cat.
  Mst_Cat GetMstCat(int catid);
  std::vector<Mst_Cat> GetMstCatAll();
  std::optional<Mst_Cat> GetMstCatStageCondition(int stageNo);
  std::vector<Mst_Cat> GetMstCatStageConditionAll(int stageNo);
  std::vector<Mst_Cat> GetMstCatStageConditionAll(SpecialStageNo stageNo);
  // Every cat that a stage awards.
  std::vector<Mst_Cat> GetMstCatStageCondition();
  std::optional<Mst_Level> GetMstLevel(int level);
  std::vector<Mst_Level> GetMstLevelAll();

  void OnCreate() override;

 private:
  void Refresh();
  template <class Row, class... Args>
  std::vector<Row> Query(std::string_view sql, const Args&... args);

  bool refreshed = false;
};
