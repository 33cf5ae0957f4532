// The players' ranking: by the stars of the current world, by badges, or by a day's strokes and meals. It also tells
// the server the player's own stars.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/io/record.h"
#include "engine/scene/node.h"

class JsonOperation;
class MessageWindow;
class RankingRows;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class RankingManager : public engine::Component {
 public:
  enum class StrokeType { Stroke, Eat, Max };
  enum class DateType { Today, Yesterday, OneWeek, Max };

  struct RankList {
    struct Rank {
      int rankNo = 0;
      int point = 0;
      int point2 = 0;  // stages
      std::string userName, countryCode, insertTime;
      RECORD_FIELDS(rankNo, point, point2, userName, countryCode, insertTime)
    };

    std::vector<Rank> rankList;
    int selfRank = 0, selfScore = 0, selfScore2 = 0;
    RECORD_FIELDS(rankList, selfRank, selfScore, selfScore2)
  };
  using Cache = std::shared_ptr<const RankList>;

  static inline bool stageSelectToRankingFlag = false;  // where the back button leads
  static inline Cache badgeRankList;

  // Uploads the stars of the Normal or the Difficult world, whichever is being played.
  static void SetScoreNewVersion();

  void SetRanking() { LoadRanking(false, false); }
  void SetBadgeRanking() { LoadRanking(true, false); }
  void SetStrokeRanking();
  void ChangeStrokeType();
  void SetRankingNext() { TurnDate(1); }
  void SetRankingPrev() { TurnDate(2); }
  // The "World" tab shows the list that the "Star" tab has loaded, without the player's own result.
  void StartTab() { SwitchTab(""); }
  void SwitchTab(const std::string& tabName);
  void CloseMessageWindow();
  void TouchBackButton();

  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;
  void Receive(engine::Message& message) override;

  bool opensAtStart = false;
  engine::Ref<MessageWindow> messageWindowPanel;  // the popup
  engine::Ref<RankingRows> rows;
  engine::Ref<engine::Node> messageWindow, touchFillter, strokeRankingButton;
  engine::Ref<engine::Label> messageText, selfRankLabel, selfScoreLabel, reloadLabel;
  engine::Ref<engine::Label> strokeTypeLabel, nextLabel, prevLabel;
  engine::Ref<engine::Sprite> selfScoreIcon, starKindSprite, badgeKindSprite;
  engine::Ref<engine::Node> selfRankRow, kindButtons;
  // Only a view with tabs has these. A filter dims its tab.
  engine::Ref<engine::Node> starFilter, worldFilter, periodSelector;

 private:
  // The cache of the chosen ranking; null in a world that has none.
  Cache* ChosenCache() const;
  void LoadRanking(bool badges, bool strokes);
  void LoadTab();
  void Request(Cache& cache);
  void ShowFailure();
  void SetRankingData(Cache list);
  void ShowOwnResult(const RankList& list);
  void TurnDate(int steps);
  void OpenMessageWindow(std::string_view message, bool fillterFlag);

  static inline Cache normalRankList, difficultRankList, eventRankList;
  static inline Cache strokeRankList[static_cast<int>(DateType::Max)][static_cast<int>(StrokeType::Max)];
  static inline engine::Ticks successTime = 0;  // one stamp for all the caches
  static inline StrokeType strokeType = StrokeType::Stroke;
  static inline DateType dateType = DateType::Today;
  static inline bool NormalStarSave = false, DifficultStarSave = false;

  bool badgeFlag = false, strokeFlag = false;
  bool starRankingFlag = true;
  bool touchFlag = false;  // a ranking is on its way
};
