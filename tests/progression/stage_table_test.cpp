/*
 * Checks the text form of the stage tables: reading, writing back, the errors for bad input, and
 * the boards of the tutorial stages. Parse turns text into stage records, Format turns them back,
 * and Flatten builds the table that StageData reads by stage number and field. The error cases
 * damage one part of a good text and look for the place named in the message.
 */
#include "progression/tables/stage_table.h"

#include <gmock/gmock.h>

#include "engine/text/strings.h"
#include "engine/text/utf8.h"
#include "progression/stage_data.h"

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Makes a heading and StageRecord::Height rows of nine cells. With 99 cells to a stage that is 11
// rows, or 12 lines in all.
std::string Stage(int number) {
  std::string text = "stage " + std::to_string(number) + ": colors 4, moves 20, star1 10, star2 30\n|# ③種0000g|\n";
  for (int row = 1; row < StageRecord::Height; ++row) text += "|000000000|\n";
  return text;
}

TEST(StageTable, WritesBackWhatItRead) {
  const std::string text = "# First.\n# And more.\n" + Stage(1) + "\n" + Stage(2);
  const auto stages = stage_table::Parse(text, "t.txt");
  EXPECT_EQ(stage_table::Format(stages), text);

  const StageTable table = stage_table::Flatten(stages);
  EXPECT_EQ(StageData::StageCount(table), 2);
  EXPECT_EQ(StageData::Field(table, 1, StageData::DataOffset::Star2), "30");
  // Counted in characters, since ③ and 種 take several bytes each in UTF-8.
  EXPECT_EQ(engine::utf8::Length(StageData::Field(table, 1, StageData::DataOffset::Blocks)), 99u);
}

TEST(StageTable, AMistakeNamesItsFileLineStageAndField) {
  const struct {
    const char *from, *to, *error;
  } cases[] = {
      {"stage 2", "stage 3", "t.txt:13: stage 2, heading"},
      {"colors 4", "colors 6", "t.txt:13: stage 2, colors"},
      {"moves 20", "moves many", "stage 2, moves: expected a whole number"},
      {"moves 20", "turns 20", "stage 2, turns: no such field"},
      {"moves 20", "moves 20, moves 9", "stage 2, moves: given twice"},
      {"moves 20", "score 5", "stage 2, moves: a stage needs"},
      {"moves 20", "moves 20, color5 9", "stage 2, color5"},
      {"star1 10", "star1 40", "stage 2, star1"},
      {"g|", "|", "t.txt:14: stage 2, layout: a row is"},
      {"g|", "?|", "stage 2, layout: unknown cell \"?\""},
      {"g|\n", "g|\n|000000000|\n", "stage 2, layout: more than"},
      {"|# ③種0000g|\n", "", "stage 2, layout: fewer than"},
  };
  for (const auto& each : cases) {
    const std::string text = Stage(1) + engine::ReplaceAll(Stage(2), each.from, each.to);
    EXPECT_THAT([&] { stage_table::Parse(text, "t.txt"); }, ThrowsMessage<StageTableError>(HasSubstr(each.error)));
  }
}

// A filler zero left open would make a run before the player's first move.
TEST(StageTable, TutorialBoardsOpenWithoutARun) {
  const auto stages = stage_table::Load("normal");
  for (const auto& tutorial : StageData::tutorialStageData) {
    // The tutorial data may name stages that this table doesn't reach.
    if (tutorial.stageNo > std::ssize(stages)) continue;
    const auto color = [&](int cell) {
      const bool coloured = std::u32string_view(U"012678").find(stages[tutorial.stageNo - 1].layout[cell]) < 6;
      // A cell without a fixed colour gets a negative number of its own, such as -5 for cell 4, so
      // it can't match a neighbour.
      return coloured && tutorial.FirstColor[cell] < 5 ? tutorial.FirstColor[cell] : -1 - cell;
    };
    for (int cell = 0; cell < 99; ++cell) {
      const auto run = [&](int step) {
        return color(cell) == color(cell + step) && color(cell) == color(cell + 2 * step);
      };
      // The bounds are tested before run reads ahead. A row run needs two more columns, and a
      // column run two more rows: from cell 80 it ends at 80 + 18 = 98, the last one.
      EXPECT_FALSE((cell % 9 < 7 && run(1)) || (cell < 81 && run(9)))
          << "stage " << tutorial.stageNo << ", cell " << cell;
    }
  }
}

}  // namespace
