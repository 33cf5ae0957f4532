// What a board is built from: the board's share of a stage's record.
#pragma once

#include <array>
#include <string>
#include <vector>

struct BoardPlan {
  // Reads stage `stageNumber` (from 1) of a flat stage table. What is missing or no number is logged and left at its
  // default.
  static BoardPlan FromRecord(const std::vector<std::string>& table, int stageNumber);

  int colorTotal = 5;
  int clearBlockExistMax = 0;
  std::array<int, 3> clearBlockTotals{};
  std::u32string layout;        // a character a cell, row by row (layout.cpp)
  std::vector<int> firstColor;  // a tutorial's opening colours, a code a cell
};
