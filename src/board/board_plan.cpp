/*
 * Cuts one stage's record out of a flat table of strings and turns its columns into a board's
 * plan.
 */
#include "board/board_plan.h"

#include <fmt/format.h>

#include "engine/text/number.h"
#include "engine/text/utf8.h"
#include "foundation/debug.h"

namespace {

constexpr std::size_t RecordLength = 17;
constexpr std::size_t BlockColorTotal = 0, ClearBlockExistTotal = 6, ClearBlockA = 7, Blocks = 16;

}  // namespace

BoardPlan BoardPlan::FromRecord(const std::vector<std::string>& table, int stageNumber) {
  BoardPlan plan;
  // Stage 0 needs its own test: 0 * 17 is 0, which the size test would let through.
  if (stageNumber < 1 || table.size() < stageNumber * RecordLength) {
    Debug::LogError(fmt::format("stage {} has no record", stageNumber));
    return plan;
  }

  // Records lie end to end, so stage 3 starts at index 34.
  const std::string* record = &table[(stageNumber - 1) * RecordLength];
  const auto read = [&](std::size_t column, int& field) {
    if (const auto number = engine::ParseInt(record[column])) {
      field = *number;
    } else {
      Debug::LogError(fmt::format("stage {}, column {}: \"{}\" is no number", stageNumber, column, record[column]));
    }
  };
  read(BlockColorTotal, plan.colorTotal);
  read(ClearBlockExistTotal, plan.clearBlockExistMax);
  // The kinds sit in neighbouring columns, here 7, 8 and 9.
  for (std::size_t kind = 0; kind < plan.clearBlockTotals.size(); ++kind) {
    read(ClearBlockA + kind, plan.clearBlockTotals[kind]);
  }
  plan.layout = engine::utf8::Decode(record[Blocks]);
  return plan;
}
