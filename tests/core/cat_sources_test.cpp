// The master data says how each cat is won, but what gives it lives elsewhere.
#include "core/game_test.h"
#include "engine/io/json.h"
#include "progression/stage_data.h"
#include "progression/tables/stage_table.h"
#include "shop/achieve_manager.h"

namespace {

using CatSources = GameTest;
using enum ORMAccessMst::SpecialStageNo;

// Event and badge prizes share this shape, but `to` matters for event prizes alone, where it is
// held against the number of stages on the map.
struct Prize {
  shop::Category category{};
  int item = 0, to = 0;
  RECORD_FIELDS(category, item, to)
};

engine::JsonView Offer(const std::string& name) {
  return engine::JsonView::Parse(engine::ReadAsset("server/" + name + ".json").value()).value();
}

// Being a set, it leaves row order and repeats out of the comparisons below.
std::set<int> CatsWonBy(ORMAccessMst::SpecialStageNo way) {
  std::set<int> cats;
  for (const Mst_Cat& cat : SaveData::instance->oRMAccessMst->GetMstCatStageConditionAll(way)) cats.insert(cat.id);
  return cats;
}

TEST_F(CatSources, AStageCatHasAStageOfItsOwnThatCanMeetItsCondition) {
  constexpr int MovesLeft = 2;
  const auto stages = stage_table::Load("normal");
  for (const Mst_Cat& cat : save().oRMAccessMst->GetMstCatStageCondition()) {
    SCOPED_TRACE(cat.name_en);
    // A failure here must leave the test, since stage_no - 1 indexes `stages` below. The lookup by
    // stage must then return this very cat, so two cats sharing a stage would fail.
    ASSERT_LE(cat.stage_no, std::ssize(stages));
    EXPECT_EQ(save().oRMAccessMst->GetMstCatStageCondition(cat.stage_no)->id, cat.id);
    if (cat.condition_patterns1 != MovesLeft) continue;
    // Strictly more: a cat that asks for 10 moves left fails on a stage with 10 touches and passes
    // with 11.
    EXPECT_GT(stages[cat.stage_no - 1].numbers[static_cast<size_t>(StageData::DataOffset::TouchTotal)],
              cat.condition_patterns1_value);
  }
}

TEST_F(CatSources, TheServerGivesEveryEventAndBadgeCat) {
  std::set<int> onOldMaps, forBadges;
  const auto events = Offer("events")["normal"]["events"];
  for (size_t i = 0; i < events.size(); ++i) {
    for (const Prize& prize : events[i]["prizes"].As<std::vector<Prize>>()) {
      const auto map = stage_table::Load("event" + std::to_string(events[i]["table"].As<int>()));
      // On a map of 20 stages, a cat with `to` 20 counts and one with 21 is passed over.
      if (prize.category == shop::Category::Cat && prize.to <= std::ssize(map)) onOldMaps.insert(prize.item);
    }
  }
  for (const Prize& prize : Offer("badge_prizes").As<std::vector<Prize>>()) {
    if (prize.category == shop::Category::Cat) forBadges.insert(prize.item);
  }
  // Equal sets check both directions: a cat marked for events that no event gives fails, and so
  // does one given but marked otherwise.
  EXPECT_EQ(onOldMaps, CatsWonBy(EventOnly));
  EXPECT_EQ(forBadges, CatsWonBy(Badge));
}

TEST_F(CatSources, TheAchievementsGiveEveryLoveAndCapacityCat) {
  using Type = AchieveManager::AchieveType;
  for (const auto& [type, way] : {std::pair(Type::Love, Love), std::pair(Type::CatCapacity, CatCapacity)}) {
    std::set<int> given;
    for (const auto& achieve : *AchieveManager::GetAchieveList(type)) {
      if (achieve.itemCategory == shop::Category::Cat) given.insert(achieve.itemId);
    }
    EXPECT_EQ(given, CatsWonBy(way));
  }
}

}  // namespace
