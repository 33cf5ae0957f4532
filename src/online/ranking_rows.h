// The rows of a ranking. However long the list is, there are at most twenty: a row that scrolls out at one end comes
// back in at the other with another entry's labels.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/core/clock.h"
#include "engine/scene/node.h"

namespace engine {
class Label;
class ScrollView;
class Sprite;
}  // namespace engine

class RankingIndex : public engine::Component {
 public:
  // `position` counts from 0.
  void Show(int position, const std::string& name, const std::string& time, const std::string& value,
            const std::string& countryCode);

  engine::Ref<engine::Label> playerName, rank, date, point, stage, country;
  engine::Ref<engine::Sprite> countrySprite;
  engine::Refs<engine::Node> medals;  // for the first places
  engine::Ref<engine::Node> selfMark;
};

class RankingRows : public engine::Component {
 public:
  using Fill = std::function<void(RankingIndex& row, int entry)>;

  static constexpr int RankMax = 20;
  static constexpr float indexHeight = -90;
  // For how many seconds a ranking is shown again without asking the server.
  static constexpr int reloadTime = 600;
  static constexpr char rankingColor[] = "[2222FF]";

  static bool IsStale(engine::Ticks fetched) {
    return engine::clock::Now() - fetched > reloadTime * engine::TicksPerSecond;
  }
  static std::string ReloadNote();
  // What follows the name of an own rank: " : 7" or "の順位 : 7位". A rank below 1 is out of range.
  static std::string RankSuffix(int rank);

  // Replaces the rows and scrolls to the top. The row of `selfRank` is marked.
  void CreateIndexList(int entries, int selfRank, Fill fill);
  void OnFrame() override;

  engine::Ref<engine::ScrollView> panel;
  engine::Ref<engine::Node> limitTop, limitBottom;
  engine::Ref<RankingIndex> indexOriginal;
  engine::Ref<engine::Sprite> extent;  // blank and as long as the whole list, to be scrolled over
  engine::Ref<engine::Node> emptyNote;

 private:
  void Place(RankingIndex& row, int entry);

  std::deque<engine::Ref<RankingIndex>> indexList;  // from the top
  int topIndex = 0;
  int entries = 0;
  int selfRank = 0;
  Fill fill;
  float oldPnaelPosition = 0;
};
