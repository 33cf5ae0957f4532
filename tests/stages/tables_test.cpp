// What the shipped tables promise the rest of the game. That each stage can be won is the bot's to prove.
#include <gmock/gmock.h>

#include <set>

#include "progression/tables/stage_table.h"
#include "stage/talk_event.h"

namespace {

// Positions in StageRecord::numbers, so the order has to follow the table's columns. CatA to CatC
// must stay adjacent because they are reached by adding to CatA, and everything from
// FirstColorGoal to the end is read as colour goals.
enum Field { Colors, Moves, Score, Star1, Star2, Time, CatsAtOnce, CatA, CatB, CatC, FirstColorGoal };

// True if any one of the codes occurs, not all of them. An empty list of codes gives false.
bool Holds(const StageRecord& stage, std::u32string_view codes) {
  return stage.layout.find_first_of(codes) != codes.npos;
}

// Both bounds are included, so equal bounds count one exact value.
int Count(const std::vector<StageRecord>& stages, Field field, int least, int most) {
  return std::ranges::count_if(
      stages, [&](const StageRecord& stage) { return stage.numbers[field] >= least && stage.numbers[field] <= most; });
}

std::set<char32_t> Codes(std::u32string_view text) { return {text.begin(), text.end()}; }

std::set<char32_t> CodesIn(const std::vector<StageRecord>& stages) {
  std::set<char32_t> codes;
  // Codes already collected stay behind in the temporary set, which is then dropped.
  for (const StageRecord& stage : stages) codes.merge(Codes(stage.layout));
  return codes;
}

// Normal stages come first, so a traced number from 551 on means a difficult stage: 551 is the
// first of them.
std::vector<StageRecord> MainStages() {
  std::vector<StageRecord> stages = stage_table::Load("normal");
  std::ranges::copy(stage_table::Load("difficult"), std::back_inserter(stages));
  return stages;
}

TEST(Tables, HaveTheirSizes) {
  const std::pair<const char*, int> sizes[] = {{"normal", 550}, {"difficult", 100}, {"event0", 30},   {"event1", 50},
                                               {"event2", 50},  {"event3", 50},     {"event4", 50},   {"sunday", 1},
                                               {"monday", 50},  {"tuesday", 3},     {"wednesday", 4}, {"thursday", 5},
                                               {"friday", 6}};
  for (const auto& [table, size] : sizes) EXPECT_EQ(std::ssize(stage_table::Load(table)), size) << table;
}

TEST(Tables, MainStagesAreAllDifferentAndUseEveryGimmick) {
  std::set<std::u32string> layouts;
  for (int number = 0; const StageRecord& stage : MainStages()) {
    SCOPED_TRACE(++number);
    // The insertion reports false when an earlier stage, normal or difficult, has the same layout.
    EXPECT_TRUE(layouts.insert(stage.layout).second);
    EXPECT_LT(stage.numbers[Score], stage.numbers[Star1]);
    EXPECT_LT(stage.numbers[Star1], stage.numbers[Star2]);
    // A mouse out of a mystery box would count towards the goal.
    EXPECT_FALSE(Holds(stage, U"j") && Holds(stage, U"inopqrstuvw"));
  }
  const std::set<char32_t> codes = CodesIn(MainStages());
  // Each of these codes, the space included, has to occur somewhere. Codes beyond the list are not
  // objected to.
  for (const char32_t code : std::u32string_view(U" !#$%&*=36dhijlmnopqrstuvwxyz←↑■□①③⑥⑧りリ回石扉鍵す種色二")) {
    EXPECT_TRUE(codes.contains(code)) << "U+" << std::hex << static_cast<int>(code);
  }
}

TEST(Tables, NormalStagesFitTheirLessonsCatsAndTalks) {
  const auto normal = stage_table::Load("normal");
  const std::pair<int, std::u32string_view> lessons[] = {{2, U"12"},   {7, U"abc"},  {10, U"345"},      {37, U"678"},
                                                         {451, U"鍵"}, {501, U"色"}, {526, U"一二三四"}};
  for (const auto& [number, codes] : lessons) {
    // Finds the first stage with any of the lesson's codes, so none may appear before the lesson
    // that explains it. Index 6 is stage 7. If no stage had the code, the result would be 551 and
    // fail as well.
    EXPECT_EQ(std::ranges::find_if(normal, [&](auto& stage) { return Holds(stage, codes); }) - normal.begin() + 1,
              number);
  }
  EXPECT_GT(normal.at(15 - 1).numbers[Time], 0);
  for (const int number : {22, 42, 88, 135, 240, 350}) EXPECT_GT(normal.at(number - 1).numbers[Moves], 0) << number;

  // By the talks' faces, from the bird on.
  constexpr std::u32string_view Bosses = U"rstuvw";
  for (const TalkEvent::EventData& talk : TalkEvent::eventDatas()) {
    if (talk.stageNumber % 20 != 0 || talk.clearEventFlag) continue;
    std::u32string speakers;
    // Face 2 stands for r and face 7 for w, while faces 0 and 1 add nothing. A talk with only
    // those two would leave the string empty and fail below, so at least one boss has to speak and
    // one of the speakers has to be on the board.
    for (const int face : talk.faces) speakers += face >= 2 ? Bosses.substr(face - 2, 1) : U"";
    EXPECT_TRUE(Holds(normal.at(talk.stageNumber - 1), speakers)) << talk.stageNumber;
  }
}

TEST(Tables, OldMapStagesKeepTheirBounds) {
  struct Range {
    int least, most;
  };
  // One row for each event table, in order. The colour counts are for 3, 4 and 5 colours and add
  // up to the whole table, as 2 + 2 + 26 = 30 does for event0, so no stage may have another
  // number. The cats at once are counted for 1 to 4, and stages outside that range go uncounted.
  const struct {
    std::array<int, 3> byColors;
    int timed, withScore;
    Range moves, star1, star2;
    std::array<int, 4> byCatsAtOnce;
    std::array<int, 3> byCatKind;
    std::u32string codes;
  } events[] = {
      {{2, 2, 26}, 3, 3, {11, 47}, {7000, 220000}, {10000, 337000}, {2, 5, 2, 0}, {9, 1, 4}, U""},
      {{0, 5, 45}, 5, 9, {10, 69}, {6500, 70000}, {10000, 100000}, {0, 9, 3, 0}, {6, 7, 4}, U"%x←→③■□▲△"},
      {{0, 3, 47}, 6, 8, {13, 47}, {8000, 58000}, {15000, 89000}, {2, 7, 2, 1}, {6, 3, 8}, U"%x←→③⑤■□▲"},
      {{0, 4, 46}, 2, 6, {13, 69}, {8000, 60000}, {17000, 84000}, {2, 8, 4, 0}, {10, 4, 6}, U"%x→③■"},
      {{1, 5, 44}, 5, 5, {11, 60}, {5700, 220000}, {10000, 337000}, {2, 4, 3, 0}, {5, 4, 4}, U"%x←→③⑤■□▲▼"},
  };
  std::set<std::u32string> layouts;
  for (int index = 0; const auto& event : events) {
    SCOPED_TRACE(index);
    const auto stages = stage_table::Load("event" + std::to_string(index++));
    const int size = std::ssize(stages);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Count(stages, Colors, i + 3, i + 3), event.byColors[i]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Count(stages, CatsAtOnce, i + 1, i + 1), event.byCatsAtOnce[i]);
    // The first kind may be 1 or 2, the other two only 1.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Count(stages, Field(CatA + i), 1, i == 0 ? 2 : 1), event.byCatKind[i]);
    EXPECT_EQ(Count(stages, Time, 40, 150), event.timed);
    // Stages without a time limit in range must make up the rest: 30 - 3 = 27 for event0.
    EXPECT_EQ(Count(stages, Moves, event.moves.least, event.moves.most), size - event.timed);
    EXPECT_EQ(Count(stages, Score, 1, 99999), event.withScore);
    EXPECT_EQ(Count(stages, Star1, event.star1.least, event.star1.most), size);
    EXPECT_EQ(Count(stages, Star2, event.star2.least, event.star2.most), size);
    // An exact match, unlike the check of the main stages: a code too many fails just as a missing
    // one does.
    EXPECT_EQ(CodesIn(stages), Codes(U"!#$&012345678abcdefghyz" + event.codes));
    for (const StageRecord& stage : stages) {
      layouts.insert(stage.layout);
      EXPECT_LT(stage.numbers[Score], stage.numbers[Star1]);
      EXPECT_LT(stage.numbers[Star1], stage.numbers[Star2]);
      // The largest colour goal is 0, so no stage here asks for colours.
      EXPECT_EQ(*std::max_element(stage.numbers.begin() + FirstColorGoal, stage.numbers.end()), 0);
    }
  }
  // The set spans all five tables. Their 230 stages share 150 layouts, so repeats are expected
  // here, unlike among the main stages.
  EXPECT_EQ(layouts.size(), 150u);
}

// On a wide board three colours match by themselves for minutes on end.
TEST(Tables, ThreeColorStagesAreNarrow) {
  constexpr int WidestRow = 4;
  std::vector<StageRecord> stages = MainStages();
  for (const char* table : {"event0", "event1", "event2", "event3", "event4"}) {
    std::ranges::copy(stage_table::Load(table), std::back_inserter(stages));
  }
  for (const StageRecord& stage : stages) {
    if (stage.numbers[Colors] != 3) continue;
    for (int run = 0, index = 0; const char32_t cell : stage.layout) {
      // The run starts afresh with each row, before its first cell is counted, so cells at the end
      // of one row and the start of the next do not join.
      if (index++ % StageRecord::Width == 0) run = 0;
      // A g breaks the run and every other code extends it: 00g0000 counts 1, 2, 0, 1, 2, 3, 4 and
      // passes, while one more cell would make 5 and fail.
      run = cell == 'g' ? 0 : run + 1;
      ASSERT_LE(run, WidestRow) << stage.note;
    }
  }
}

TEST(Tables, ShortWeekdaysBeginAsFridayDoes) {
  const auto friday = stage_table::Load("friday");
  EXPECT_EQ(CodesIn(friday), Codes(U"*012345678abcdefgijkl"));
  for (const char* day : {"sunday", "tuesday", "wednesday", "thursday"}) {
    const auto stages = stage_table::Load(day);
    // Compares as many stages as the day has, so friday must be at least as long: its 6 cover the
    // 1, 3, 4 and 5 of these days. Monday, with 50, could not be compared this way.
    EXPECT_TRUE(std::equal(stages.begin(), stages.end(), friday.begin())) << day;
  }
}

}  // namespace
