// The server runs three kinds of event: the normal one, the weekly one and the battle. Each has a manager on the stage
// select, which asks what is running, locks or unlocks its button, hands the event's board to the stage and uploads the
// results (event_manager.cpp), and runs the event's window with its rules, rewards and ranking (event_window.cpp).
// What differs between the kinds is a row of event_kinds.h.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/scene/node.h"
#include "online/event_records.h"

class JsonOperation;
class MessageWindow;
class RankingRows;
namespace engine {
class BoxCollider;
class Label;
class Sprite;
}  // namespace engine

enum class EventKind { Normal, Weekly, Battle };

// One row of an event's rewards.
class RewardIndex : public engine::Component {
 public:
  engine::Ref<engine::Label> getCountLabel, getRankLabel, itemNameLabel;
  engine::Ref<engine::Sprite> icon;
  online::EventReward::EventRewardDto reward;
};

class EventManager : public engine::Component {
 public:
  using EventInformation = online::EventInformation;
  using EventReward = online::EventReward;
  using RankListEvent = online::RankListEvent;
  enum class TabMode { HowTo, Star, Gift, Max };

  // What a kind remembers from scene to scene.
  struct State {
    int EventId = -1;      // -1 while there is no event
    int EventIdTemp = -1;  // the event that the lists below belong to
    int CurrentScore = 0;
    bool SaveSuccess = true;  // false from the start of an upload until its reply
    std::shared_ptr<const EventReward> eventReward;
    std::shared_ptr<const RankListEvent> eventRankList, eventRankListLastWeek;
    engine::Ticks successTime = 0;  // of the last ranking, whichever week's
  };

  static constexpr float rewardIndexHeight = 105;

  static inline std::string MarketURL;
  static inline bool SaveSuccessOldMap = false;

  explicit EventManager(EventKind kind) : kind(kind) {}

  static void SaveUserOldEventStarsNum();

  void CheckEvent();
  // The play button sends this and then the stage select's PlayEndlessEvent.
  void SetEventData();
  void CloseEventWindow();
  // Reads true until the running event has been played from its window; setting it records that it has.
  bool EventBaloonFlag() const;
  void EventBaloonFlag(bool played);

  void SwitchTab(const std::string& tabName);
  void SetHowToLabel();
  void SetGiftLabel();
  void LoadWebDataInformation();
  void SetRanking() { LoadRanking(false); }
  void SetRankingThisWeek() { LoadRanking(false); }
  void SetRankingLastWeek() { LoadRanking(true); }
  void SetRankingWeek() { LoadRanking(lastWeek); }
  void StartMessageWindow() { CloseMessageWindow(); }
  void SendAppMarket();

  void OnStart() override;
  void OnFrame() override;
  void Receive(engine::Message& message) override;

  const EventKind kind;
  bool eventButtonCollider = false;  // the button may open the window

  // The button.
  engine::Ref<engine::Node> eventButtonLockSprite, eventButtonLevelLockSprite, baloon, finger;
  engine::Ref<engine::Label> baloonLabel;

  // The window.
  engine::Ref<MessageWindow> eventWindow, versionUpWindow;
  engine::Ref<engine::Node> playEventButtonLock, rankingButton, informationWindow, rewardWindow;
  engine::Ref<engine::Component> playEventButtonBreathMove;
  engine::Ref<engine::BoxCollider> playEventButtonCollider;
  engine::Ref<engine::Sprite> howToTabSprite, giftTabSprite, howToTabLabelSprite, giftTabLabelSprite;
  engine::Ref<engine::Label> informationLabel, updateText, eventNameLabel;
  engine::Ref<RewardIndex> rewardIndexOriginal;
  engine::Ref<engine::Node> messageWindow, touchFillter;
  engine::Ref<engine::Label> messageText;

  // The ranking. The normal event has no weeks.
  engine::Ref<MessageWindow> rankingWindow;
  engine::Ref<RankingRows> rows;
  engine::Ref<engine::Label> reloadLabel, selfRankLabel, thisWeekLabel, lastWeekLabel;
  engine::Ref<engine::Sprite> thisWeekSprite, lastWeekSprite;

 protected:
  static void UploadScore(EventKind kind, int score, bool win);
  static void DropRankings(EventKind kind);

  static State states[3];

 private:
  State& state() const { return states[static_cast<int>(kind)]; }

  void CheckEventSuccess(JsonOperation& reply);
  void CheckEventFailure(JsonOperation&);
  void ShowNoEvent();
  void LockPlayButton(bool locked);
  void SetRival(const EventInformation& information);
  void BeginEndlessEvent(const EventInformation& information);
  void BeginOldMapEvent();

  void hideOtherTab(TabMode selected);
  void ShowHowTo();
  void LoadWebDataInformationSuccess(JsonOperation&) { ShowHowTo(); }
  void LoadWebDataInformationFailure(JsonOperation&);
  void LoadWebDataReward();
  void LoadWebDataRewardSuccess(JsonOperation& reply);
  void LoadWebDataRewardFailure(JsonOperation&) { ShowRewardFailure(); }
  void ShowRewardFailure();
  void LoadWebDataRewardOldMapEvent();
  void LoadWebDataRewardSuccessOldMapEvent(JsonOperation& reply);
  void RemoveRewardRows();
  void CreateRewardIndex(const EventReward& rewards);
  void SetGiftTab();

  std::shared_ptr<const RankListEvent>& ShownRanking() const;
  void LoadRanking(bool ofLastWeek);
  void LoadWebDataStar();
  void LoadWebDataSuccess(JsonOperation& reply);
  void LoadWebDataFailure(JsonOperation&);
  void SetRankingData();

  void OpenMessageWindow(std::string_view message, bool fillterFlag);
  void CloseMessageWindow();

  std::optional<online::EventInfoDto> eventInfoDto;
  online::EventStageSettings stage;
  bool eventPlayLock = true;
  bool stageEventFlag = false, accumulationEventFlag = false;
  int eventDataNo = 0, eventStageNo = -1;

  TabMode tabMode = TabMode::Max;
  engine::Refs<RewardIndex> rewardIndexList;
  bool versionUpFlag = false;  // the update message waits for the window to open
  bool touchFlag = false;      // a ranking is on its way
  bool lastWeek = false;
};

inline EventManager::State EventManager::states[3];

template <EventKind Kind>
class EventManagerOf : public EventManager {
 public:
  static constexpr int& EventId = states[static_cast<int>(Kind)].EventId;
  static constexpr int& CurrentScore = states[static_cast<int>(Kind)].CurrentScore;
  static constexpr bool& SaveSuccess = states[static_cast<int>(Kind)].SaveSuccess;
  static constexpr auto& eventReward = states[static_cast<int>(Kind)].eventReward;

  EventManagerOf() : EventManager(Kind) {}

  // Sends a new best, a new total, or any battle.
  static void SaveUserEventData(int score, bool win = false) { UploadScore(Kind, score, win); }
};

class EventRankingManager : public EventManagerOf<EventKind::Normal> {};
class WeeklyEventRankingManager : public EventManagerOf<EventKind::Weekly> {};
class BattleEventRankingManager : public EventManagerOf<EventKind::Battle> {};
