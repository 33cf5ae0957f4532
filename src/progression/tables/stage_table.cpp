/*
 * Turns the text of a stage table into records and back, and flattens records into the run of
 * texts that the game reads. The parser goes through the text once: comment lines gather until the
 * next heading takes them, a heading opens a record and fills its numbers, and rows fill that
 * record's layout. The first mistake throws, so a caller gets a complete table or none. Format and
 * Flatten write what they are given without checking it.
 */
#include "progression/tables/stage_table.h"

#include <fmt/format.h>

#include <algorithm>
#include <bitset>

#include "engine/io/files.h"
#include "engine/text/number.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"

namespace stage_table {
namespace {

struct Field {
  std::string_view name;
  int lowest, highest;
};

constexpr int MaxScore = 99'999'999;
// A field's place here is its index in StageRecord::numbers, so the order must stay that of the
// record. An omitted field stays 0, which makes colors and star2 compulsory: their lowest values
// are 3 and 1.
constexpr std::array<Field, StageRecord::NumberCount> Fields{{
    {"colors", 3, 5},
    {"moves", 0, 999},
    {"score", 0, MaxScore},
    {"star1", 0, MaxScore},
    {"star2", 1, MaxScore},
    {"time", 0, 999},
    {"cats_at_once", 0, 9},
    {"cat_a", 0, 99},
    {"cat_b", 0, 99},
    {"cat_c", 0, 99},
    {"color1", 0, 999},
    {"color2", 0, 999},
    {"color3", 0, 999},
    {"color4", 0, 999},
    {"color5", 0, 999},
    {"color6", 0, 999},
}};
// Places in Fields, to be shifted along when a row is put in before them.
enum FieldIndex { Colors = 0, Moves = 1, Star1 = 3, Star2 = 4, Time = 5, FirstColorGoal = 10 };

// The board takes any other character for a plain cell, which would hide a slip of the pen.
constexpr std::u32string_view CellCodes =
    U" !#$%&(*012345678=[abcdefghijklmnopqrstuvwxyz"
    U"←↑→↓①②③④⑤⑥⑦⑧■□▲△▼▽◆◇"
    U"くしすクシスりリ一二三四回堅鎖障岩扉石鍵種芽花色";

constexpr size_t CellCount = StageRecord::Width * StageRecord::Height;

class Parser {
 public:
  explicit Parser(std::string_view file) : file_(file) {}

  std::vector<StageRecord> Run(std::string_view text) {
    for (const std::string& raw : engine::Split(text, "\n")) {
      ++line_;
      const std::string_view line = engine::Trim(raw);
      if (line.starts_with('#')) {
        if (!note_.empty()) note_ += '\n';
        note_ += engine::Trim(line.substr(1));
      } else if (line.starts_with('|')) {
        ReadRow(line);
      } else if (!line.empty()) {
        CheckLayoutComplete();
        ReadHeading(line);
      }
    }
    CheckLayoutComplete();
    // Moves the records out, so a Parser is good for one Run.
    return std::move(stages_);
  }

 private:
  [[noreturn]] void Fail(std::string_view field, std::string_view problem) const {
    throw StageTableError(fmt::format("{}:{}: stage {}, {}: {}", file_, line_, stages_.size(), field, problem));
  }

  void ReadHeading(std::string_view line) {
    // The record is added before anything is checked, so that Fail, which takes the stage number
    // from stages_.size(), names this stage and not the one before.
    stages_.emplace_back().note = std::exchange(note_, {});
    const std::string heading = fmt::format("stage {}:", stages_.size());
    if (!line.starts_with(heading)) Fail("heading", fmt::format("expected \"{}\"", heading));

    std::bitset<Fields.size()> given;
    for (const std::string& piece : engine::Split(line.substr(heading.size()), ",")) {
      const std::string_view pair = engine::Trim(piece);
      const std::string_view name = pair.substr(0, pair.find(' '));
      const size_t index = std::ranges::find(Fields, name, &Field::name) - Fields.begin();
      if (index == Fields.size()) Fail(name, "no such field");
      if (given[index]) Fail(name, "given twice");
      const auto value = engine::ParseInt(pair.substr(name.size()));
      if (!value) Fail(name, "expected a whole number");
      given[index] = true;
      stages_.back().numbers[index] = *value;
    }
    CheckNumbers();
  }

  void CheckNumbers() const {
    const auto& numbers = stages_.back().numbers;
    for (int i = 0; i < StageRecord::NumberCount; ++i) {
      const auto& [name, lowest, highest] = Fields[i];
      if (numbers[i] < lowest || numbers[i] > highest) Fail(name, fmt::format("must be {} to {}", lowest, highest));
      // With 3 colours the goals at 10, 11 and 12 are allowed, and a goal above 0 from index 13,
      // color4, on fails.
      if (numbers[i] > 0 && i >= FirstColorGoal + numbers[Colors]) Fail(name, "the stage lacks that colour");
    }
    if (numbers[Moves] == 0 && numbers[Time] == 0) Fail("moves", "a stage needs moves or a time");
    if (numbers[Star1] > numbers[Star2]) Fail("star1", "must not be above star2");
  }

  void ReadRow(std::string_view line) {
    if (stages_.empty()) Fail("layout", "a row comes before the first heading");
    std::u32string& layout = stages_.back().layout;
    const std::u32string row = engine::utf8::Decode(line);
    // Counted in decoded characters, since a cell such as "①" takes several bytes. The bars also
    // keep blank cells at either end of a row from being trimmed away.
    if (row.size() != StageRecord::Width + 2 || row.back() != '|') Fail("layout", "a row is 9 cells between two bars");
    if (layout.size() == CellCount) Fail("layout", "more than 11 rows");
    for (const char32_t cell : row.substr(1, StageRecord::Width)) {
      if (CellCodes.find(cell) == CellCodes.npos) {
        Fail("layout", fmt::format("unknown cell \"{}\"", engine::utf8::Encode(cell)));
      }
      layout += cell;
    }
  }

  // Too few rows show only when the next heading or the end of the text arrives, so the error
  // carries that line's number. ReadRow has already refused too many.
  void CheckLayoutComplete() const {
    if (!stages_.empty() && stages_.back().layout.size() < CellCount) Fail("layout", "fewer than 11 rows");
  }

  std::string_view file_;
  int line_ = 0;
  std::string note_;
  std::vector<StageRecord> stages_;
};

}  // namespace

std::vector<StageRecord> Parse(std::string_view text, std::string_view file) { return Parser(file).Run(text); }

std::string Format(const std::vector<StageRecord>& stages) {
  std::string text;
  int number = 0;
  for (const StageRecord& stage : stages) {
    if (++number > 1) text += '\n';
    if (!stage.note.empty()) text += "# " + engine::ReplaceAll(stage.note, "\n", "\n# ") + "\n";

    std::vector<std::string> pairs;
    for (size_t i = 0; i < Fields.size(); ++i) {
      // Zeros can be left out because Parse starts each number at 0.
      if (stage.numbers[i] != 0) pairs.push_back(fmt::format("{} {}", Fields[i].name, stage.numbers[i]));
    }
    text += fmt::format("stage {}: {}\n", number, engine::Join(pairs, ", "));
    for (size_t row = 0; row < stage.layout.size(); row += StageRecord::Width) {
      text += "|" + engine::utf8::Encode(stage.layout.substr(row, StageRecord::Width)) + "|\n";
    }
  }
  return text;
}

// Each stage takes 17 texts, its 16 numbers and then its layout: counted from 0, stage 2 starts at
// 34 and has its layout at 50.
StageTable Flatten(const std::vector<StageRecord>& stages) {
  StageTable table;
  table.reserve(stages.size() * (StageRecord::NumberCount + 1));
  for (const StageRecord& stage : stages) {
    for (const int number : stage.numbers) table.push_back(std::to_string(number));
    table.push_back(engine::utf8::Encode(stage.layout));
  }
  return table;
}

std::string AssetName(std::string_view table) { return fmt::format("stages/{}.txt", table); }

std::vector<StageRecord> Load(std::string_view table) {
  const std::string file = AssetName(table);
  // A missing asset is read as empty text and gives no stages, while a faulty one throws.
  return Parse(engine::ReadAsset(file).value_or(""), file);
}

}  // namespace stage_table
