// The table of achievements, and where each kind keeps its progress and its claims.
#include "room/cat_manager.h"
#include "shop/achieve_manager.h"
#include "shop/common.h"

namespace {

using Achieve = AchieveManager::Achieve;
using Type = AchieveManager::AchieveType;
using Data = SaveData::Data;
using enum shop::Category;

// One target and its reward. Fields left out fall back to the defaults, so {10} gives 1 Diamond at
// a count of 10. The amount comes before the id: {1, Cat, 1, 35} is one cat with id 35.
struct Rung {
  int target;
  shop::Category reward = Diamond;
  int amount = 1;
  int itemId = 1;
};

// One counter: its captions, how to read it, where its claims are counted and its rungs. progress
// is a plain function pointer, so a lambda put there must capture nothing.
struct Ladder {
  const char *captionJp, *captionEn;
  int (*progress)();
  // Points at a member and not at a value, so the count belongs to whatever data Player() gives at
  // the time.
  int Data::*claimed;
  // A rung's place is its id and the save holds only a count, so new rungs belong at the end. With
  // {5} put before {10} and {30}, a player with 2 claims could claim 30 a second time.
  std::vector<Rung> rungs;
};

// Makes one function per field, so that a plain int field fits the progress pointer just as the
// lambdas do.
template <int Data::*field>
int Field() {
  return Player().*field;
}

// In AchieveType order.
// clang-format off
const Ladder Ladders[] = {
    {"ネコちゃんをなでよう！", "Please stroke the cat", [] { return CatManager::StrokeNum; }, &Data::strokeAchieveId,
     {{10}, {30}, {100}, {300}, {500, Diamond, 1, 3}, {1000}, {1500}, {3000}, {5000}, {7500}, {10000}, {15000}, {25000},
      {40000}, {60000}, {85000}, {115000}, {150000}, {200000}, {300000}, {400000}, {500000}, {1000000}, {1500000},
      {3000000}}},
    {"ネコちゃんにえさをあげよう！", "Please give food to the cat", [] { return CatManager::EatNum; }, &Data::eatAchieveId,
     {{3}, {10}, {50}, {100}, {300}, {1000}, {2000}, {5000}, {10000}, {30000}}},
    {"ネコちゃん達の愛情度を上げてね！", "Please love a lot of cats", [] { return CatManager::LoveMaxNum; },
     &Data::loveAchieveId,
     {{1, Cat, 1, 35}, {5, Cat, 1, 36}, {15, Cat, 1, 37}, {30, Cat, 1, 38}}},
    {"ログイン日数", "Total login day", Field<&Data::totalLoginDay>, &Data::loginDayAchieveId,
     {{3, LifeUp, 3}, {7, Cross}, {14, Hammer}, {30, Bomb}, {50, Rainbow}, {100, Diamond, 10}}},
    {"ネコちゃん飼育数", "Cat num", [] { return int(SaveData::instance->tbl_user_catList.size()); }, &Data::catNumAchieveId,
     {{3, Bomb}, {5, Rainbow}, {10, Cross}, {15, LifeUp, 3}, {20, Diamond, 5}}},
    {"ステージ到達数", "Stage num", [] { return int(Player().stageStars.size()); }, &Data::stageNumAchieveId,
     {{30, Rainbow}, {50, Cross}, {100, LifeUp, 3}, {150, Bomb}, {200, Diamond, 5}, {250, Diamond, 5},
      {300, Diamond, 5}}},
    {"ステージクリア回数", "Stage clear", Field<&Data::stageClearTotal>, &Data::stageClearAchieveId,
     {{50, Cross}, {100, Bomb}, {300, Rainbow}, {500, LifeUp, 3}, {1000, Hammer}}},
    {"ゲームオーバー回数", "Game Over", Field<&Data::stageGameOverTotal>, &Data::stageGameOverAchieveId,
     {{30, Hammer}, {50, LifeUp, 3}, {100, Bomb}, {300, Cross}}},
    {"アイテム使用数", "Item use", Field<&Data::itemUseTotal>, &Data::itemUseAchieveId,
     {{5, LifeUp, 3}, {10, Bomb}, {30, Cross}, {50, Rainbow}, {75, Hammer}, {100, Bomb}, {300, Cross}, {500, Rainbow},
      {1000, Hammer}}},
    {"レベル", "Level", Field<&Data::level>, &Data::levelAchieveId,
     {{10, Bomb}, {15, Cross}, {30, Rainbow}, {50, LifeUp, 3}, {70, Hammer}}},
    {"プレイ時間", "Play time", [] { return engine::Truncate(Player().playTime / 3600); }, &Data::playTimeAchieveId,
     {{3, LifeUp, 3}, {10, Bomb}, {30, Cross}, {50, Rainbow}, {75, Hammer}, {100, Bomb}, {300, Cross}, {500, Rainbow},
      {1000, Hammer}}},
    {"ネコバッジ数", "Cat badge num", Field<&Data::badgeNum>, &Data::badgeAchieveId,
     {{3, Diamond, 3}, {10, Diamond, 5}, {30, Diamond, 5}, {50, Diamond, 5}, {75, Diamond, 5}, {100, Diamond, 5},
      {300, Diamond, 5}, {500, Diamond, 5}}},
    {"ネコちゃん枠数", "Cat Capacity num", Field<&Data::catCapacityCurrent>, &Data::catCapacityAchieveId,
     {{10, Cat, 1, 31}}},
};
// clang-format on
static_assert(std::size(Ladders) == static_cast<size_t>(Type::Max));

// Null for Max and for numbers outside the enum. The functions below answer that with null, 0 or
// an empty text, or do nothing, instead of reading past the table.
const Ladder* LadderOf(Type type) {
  return type >= Type{} && type < Type::Max ? &Ladders[static_cast<int>(type)] : nullptr;
}

}  // namespace

const std::vector<Achieve>* AchieveManager::GetAchieveList(AchieveType type) {
  // Built on the first call and constant from then on, so pointers into it, such as those the
  // window's rows hold, stay valid while the program runs.
  static const auto AchieveAll = [] {
    std::vector<std::vector<Achieve>> all;
    for (int number = 0; const Ladder& ladder : Ladders) {
      // This reference is good only until the next emplace_back, which may move the inner lists.
      auto& list = all.emplace_back();
      for (const Rung& rung : ladder.rungs) {
        // The size before the push is the new id, so ids start at 0 without gaps. Rung and Achieve
        // order the item id and the amount differently, hence the swap.
        list.push_back({int(list.size()), Type{number}, rung.reward, rung.itemId, rung.amount, rung.target});
      }
      ++number;
    }
    return all;
  }();
  return LadderOf(type) ? &AchieveAll[static_cast<int>(type)] : nullptr;
}

const Achieve* AchieveManager::CheckAchieve(AchieveType type, int count) {
  const auto* list = GetAchieveList(type);
  if (!list) return nullptr;
  // Only an equal target matches: for Stroke, 30 finds id 1 and 31 finds nothing, so a counter
  // that jumps over a target gets null.
  const auto found = std::ranges::find(*list, count, &Achieve::conditionNum);
  return found == list->end() ? nullptr : &*found;
}

int AchieveManager::GetAchieveSaveId(AchieveType type) {
  const Ladder* ladder = LadderOf(type);
  // The arrow binds tighter than .*, so this reads the player's field that the ladder names.
  return ladder ? Player().*ladder->claimed : 0;
}

// Changes the data in memory only. AchieveBase::GetItem relies on the grant that follows to save
// it.
void AchieveManager::SetAchieveSaveId(AchieveType type, int id) {
  if (const Ladder* ladder = LadderOf(type)) Player().*ladder->claimed = id;
}

// Asks the source on each call, so the result can fall as well as rise. Playing time is divided by
// 3600 and cut to a whole number: 7199 gives 1.
int AchieveManager::GetAchieveConditionNum(AchieveType type) {
  const Ladder* ladder = LadderOf(type);
  return ladder ? ladder->progress() : 0;
}

// Sets nothing: it returns the caption in the language that Localized picks.
std::string AchieveManager::SetAchieveConditionText(AchieveType type) {
  const Ladder* ladder = LadderOf(type);
  return ladder ? Localized(ladder->captionJp, ladder->captionEn) : "";
}
