// Reads and writes the stage tables of assets/stages/, whose format is described in that folder's README.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// One stage, as tools edit it.
struct StageRecord {
  static constexpr int Width = 9;
  static constexpr int Height = 11;
  static constexpr int NumberCount = 16;

  std::array<int, NumberCount> numbers{};  // in the order of StageData::DataOffset
  std::u32string layout;                   // row by row from the top
  std::string note;                        // the comment lines above it, without their "#"

  bool operator==(const StageRecord&) const = default;
};

// A table as the game reads it: seventeen texts a stage, back to back.
using StageTable = std::vector<std::string>;

// Its text names the file, the line, the stage and the field.
struct StageTableError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

namespace stage_table {

// `file` only labels the errors.
std::vector<StageRecord> Parse(std::string_view text, std::string_view file);
std::string Format(const std::vector<StageRecord>& stages);
StageTable Flatten(const std::vector<StageRecord>& stages);

// "normal" is "stages/normal.txt" in the asset folder.
std::string AssetName(std::string_view table);
// Empty when the file is not there.
std::vector<StageRecord> Load(std::string_view table);

}  // namespace stage_table
