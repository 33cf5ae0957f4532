// An event's window: how to play, the rewards, and the ranking.
#include <fmt/format.h>

#include "core/data/save_data.h"
#include "core/global.h"
#include "core/language.h"
#include "core/message_window.h"
#include "core/nodes.h"
#include "device/browser.h"
#include "engine/input/input.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "foundation/net/post.h"
#include "online/event_kinds.h"
#include "online/ranking_rows.h"
#include "online/replies.h"
#include "progression/stage_data.h"
#include "shop/buy_diamond_window.h"

namespace {

using online::EventReward;
using online::Handler;
using online::Traits;
using Reward = EventReward::EventRewardDto;

// Null means that the reply held no document, which callers treat as a failure. A document without
// usable rows gives an empty list instead.
std::shared_ptr<const EventReward> ReadRewards(const JsonOperation& reply, EventKind kind) {
  const auto document = online::Document(reply);
  if (!document) return nullptr;
  auto rewards = std::make_shared<EventReward>();
  // The rows are read as optionals so that a null among them is skipped and the others are kept.
  for (auto& row : (*document)[Traits(kind).rewardsKey].As<std::vector<std::optional<Reward>>>()) {
    if (row) rewards->EventRewardBeanList.push_back(std::move(*row));
  }
  return rewards;
}

// An id below 1 is unknown in any category. The upper limit is checked for cats alone: the cat
// numbered catKindMax is known, the next one is not.
bool IsKnownReward(const Reward& reward) {
  const bool newerCat = reward.presentCatId == shop::Category::Cat && reward.presentId > SaveData::catKindMax;
  return reward.presentId >= 1 && !newerCat;
}

// The two line breaks are added even when the text is absent, so the sections after it keep their
// spacing.
std::string Section(Wording heading, const std::optional<std::string>& jp, const std::optional<std::string>& en) {
  const auto& text = MainManager::Japanese() ? jp : en;
  return (text ? heading.Text() + *text : "") + "\n\n";
}

// For a stage only ptNeededEnd counts: 3 gives "Stage 3 Clear". Otherwise both ends are shown, so
// 1 and 10 give "Rank.1 ～ 10".
std::string RewardCondition(const Reward& reward, bool ofStage) {
  const int first = reward.ptNeededStart, last = reward.ptNeededEnd;
  if (MainManager::Japanese()) {
    return ofStage ? fmt::format("ステージ{}クリア", last) : fmt::format("{}位 ～ {}位", first, last);
  }
  return ofStage ? fmt::format("Stage {} Clear", last) : fmt::format("Rank.{} ～ {}", first, last);
}

}  // namespace

// Choosing the tab that is already open does nothing. ShowRewardFailure relies on this: it asks
// for "Gift" itself, and would otherwise start the loading that has just failed over again.
void EventManager::SwitchTab(const std::string& tabName) {
  if (tabName == "HowTo" && tabMode != TabMode::HowTo) {
    hideOtherTab(TabMode::HowTo);
    ShowHowTo();
  } else if (tabName == "Gift" && tabMode != TabMode::Gift) {
    hideOtherTab(TabMode::Gift);
    LoadWebDataReward();
  } else if (tabName == "Star") {
    // The ranking is a popup of its own, so the tab below it stays chosen.
    LoadWebDataStar();
  }
}

// Only the other tab's window is hidden here. The chosen one is shown by ShowHowTo or SetGiftTab
// once it has something to show. tabMode must be set before either of them runs, since both
// compare against it.
void EventManager::hideOtherTab(TabMode selected) {
  tabMode = selected;
  for (engine::Sprite* part : {howToTabSprite, howToTabLabelSprite}) online::LightTab(selected == TabMode::HowTo, part);
  for (engine::Sprite* part : {giftTabSprite, giftTabLabelSprite}) online::LightTab(selected == TabMode::Gift, part);
  (selected == TabMode::HowTo ? rewardWindow : informationWindow)->SetActive(false);
  rankingWindow->Close();
}

void EventManager::ShowHowTo() {
  CloseMessageWindow();
  if (!eventInfoDto) return;
  SetHowToLabel();
  // A reply can arrive after the player has moved to the other tab, so the window is shown only if
  // its tab is still chosen.
  informationWindow->SetActive(tabMode == TabMode::HowTo);
}

void EventManager::SetHowToLabel() {
  if (!eventInfoDto) return;
  const online::EventInfoDto& event = *eventInfoDto;
  const bool japanese = MainManager::Japanese();
  // The normal event shows the same dates in both languages; only the weekly event and the battle
  // use the English ones.
  const bool englishDates = !japanese && kind != EventKind::Normal;
  const std::string& name = japanese ? event.eventName : event.eventNameEn;
  eventNameLabel->text(name);
  informationLabel->text(name + Wording{"\n\n◆イベント期間:\n", "\n\nEvent period:\n"}.Text() +
                         (englishDates ? event.ttlStartDatetimeEn : event.ttlStartDatetime) + " ～ " +
                         (englishDates ? event.ttlEndDatetimeEn : event.ttlEndDatetime) + "\n\n" +
                         Section({"◆説明:\n", "◆Information:\n"}, event.description01, event.description01En) +
                         Section({"◆ルール:\n", "◆Rule:\n"}, event.description02, event.description02En) +
                         Section({"◆注意事項:\n", "◆Notes:\n"}, event.description03, event.description03En));
}

void EventManager::LoadWebDataInformation() {
  JsonManager::Send(Traits(kind).info, {Post::DeviceID, Global::deviceId},
                    Handler(this, &EventManager::LoadWebDataInformationSuccess),
                    Handler(this, &EventManager::LoadWebDataInformationFailure));
  OpenMessageWindow(online::LoadingText, true);
}

void EventManager::LoadWebDataInformationFailure(JsonOperation&) {
  OpenMessageWindow(online::NetworkErrorText, false);
  SwitchTab("HowTo");
}

// The rewards are kept in static state, but the rows belong to this scene. After a change of scene
// the rows are therefore built again from the kept rewards, without a request.
void EventManager::LoadWebDataReward() {
  if (state().EventId < 0) return ShowRewardFailure();
  if (state().eventReward) {
    if (rewardIndexList.empty()) CreateRewardIndex(*state().eventReward);
    return SetGiftTab();
  }
  // Rows of an earlier list go before the request, so they cannot be seen under the new event
  // while it is on its way.
  RemoveRewardRows();
  JsonManager::Send(Traits(kind).rewards, {Post::DeviceID, Global::deviceId, "event_id", state().EventId},
                    Handler(this, &EventManager::LoadWebDataRewardSuccess),
                    Handler(this, &EventManager::LoadWebDataRewardFailure));
  OpenMessageWindow(online::LoadingText, true);
}

void EventManager::LoadWebDataRewardSuccess(JsonOperation& reply) {
  // A failed read stores null, so the rewards count as not loaded and a later visit to the tab
  // asks again.
  state().eventReward = ReadRewards(reply, kind);
  if (!state().eventReward) return ShowRewardFailure();
  CreateRewardIndex(*state().eventReward);
  SetGiftTab();
}

void EventManager::ShowRewardFailure() {
  OpenMessageWindow(online::NetworkErrorText, false);
  SwitchTab("Gift");
}

// An old map gives its rewards on the spot, so it can be played only by a game that knows them all.
void EventManager::LoadWebDataRewardOldMapEvent() {
  if (state().EventId < 0) return ShowRewardFailure();
  RemoveRewardRows();
  // No failure handler is given: the play button was locked by BeginOldMapEvent and simply stays
  // locked.
  JsonManager::Send(Traits(kind).rewards, {Post::DeviceID, Global::deviceId, "event_id", state().EventId},
                    Handler(this, &EventManager::LoadWebDataRewardSuccessOldMapEvent));
}

void EventManager::LoadWebDataRewardSuccessOldMapEvent(JsonOperation& reply) {
  const auto rewards = ReadRewards(reply, kind);
  if (!rewards) return;
  state().eventReward = rewards;

  const auto& list = rewards->EventRewardBeanList;
  // The test for an empty list is needed because all_of is true for one, and a map without rewards
  // would pass as known.
  if (!list.empty() && std::ranges::all_of(list, IsKnownReward) && eventStageNo <= Event1StageData::EventNo) {
    // Knowing the rewards lifts only this method's own reason for the lock. Before play has begun,
    // eventPlayLock is still true and the button stays locked.
    LockPlayButton(eventPlayLock);
  } else if (!eventPlayLock) {
    versionUpWindow->text(
        Wording{"アプリのバージョンが\n古いので参加できません。", "Please update \nto the latest version."}.Text());
    updateText->text(Wording{"更新する", "Update"}.Text());
    // The reply usually comes while the event's window is closed, so OnFrame opens the message
    // when that window does.
    versionUpFlag = true;
  }
}

void EventManager::SendAppMarket() {
  if (!MarketURL.empty()) device::OpenUrl(MarketURL);
}

// The list is emptied before the nodes are destroyed, so it holds no reference to a row that is
// gone.
void EventManager::RemoveRewardRows() {
  for (RewardIndex* row : std::exchange(rewardIndexList, {})) row->node().DestroyNow();
}

void EventManager::CreateRewardIndex(const EventReward& rewards) {
  RemoveRewardRows();
  for (const Reward& reward : rewards.EventRewardBeanList) {
    // The offset uses the number of rows already in the list, so each row must be added at the end
    // of the loop. The first three sit at 0, -105 and -210.
    RewardIndex& row = CopyOf(rewardIndexOriginal, {0, -rewardIndexHeight * rewardIndexList.size()});
    row.reward = reward;
    row.getCountLabel->text(std::to_string(reward.presentVolume));
    if (BuyDiamondWindow::SetSpriteName(*row.icon, reward.presentCatId, reward.presentId).empty()) {
      BuyDiamondWindow::NotSupport(*row.icon, *row.itemNameLabel);
    }
    if (reward.rankingStatus01 == -1) row.icon->color = engine::Black;
    rewardIndexList.emplace_back(row);
  }
  SetGiftLabel();
}

// Reads the reward stored in each row, so the texts can be set again without rebuilding the rows.
// stageEventFlag decides between a stage and a range of ranks.
void EventManager::SetGiftLabel() {
  for (RewardIndex* row : rewardIndexList) {
    row->getRankLabel->text(RewardCondition(row->reward, stageEventFlag));
    row->itemNameLabel->text(Localized(row->reward.description, row->reward.descriptionEn));
  }
}

void EventManager::SetGiftTab() {
  CloseMessageWindow();
  rewardWindow->SetActive(tabMode == TabMode::Gift);
}

// Returns a reference to the shared state, so that LoadWebDataSuccess can store a new list through
// it as well as read the old one.
std::shared_ptr<const online::RankListEvent>& EventManager::ShownRanking() const {
  return lastWeek ? state().eventRankListLastWeek : state().eventRankList;
}

void EventManager::LoadRanking(bool ofLastWeek) {
  // Presses are ignored while a ranking is on its way. Every way out of the loading must clear
  // touchFlag, or the ranking buttons would stop answering.
  if (std::exchange(touchFlag, true)) return;
  lastWeek = ofLastWeek;
  // One age serves both weeks, so a stale list takes the other week's with it. A list that is
  // absent needs no check, as it is fetched anyway.
  if (ShownRanking() && RankingRows::IsStale(state().successTime)) DropRankings(kind);
  LoadWebDataStar();
}

// SwitchTab comes here directly, without LoadRanking's check of age, and shows whichever week was
// chosen last.
void EventManager::LoadWebDataStar() {
  if (state().EventId < 0) {
    touchFlag = false;
    return CloseMessageWindow();
  }
  if (ShownRanking()) return SetRankingData();

  const int typeId = kind == EventKind::Normal || lastWeek ? 1 : 0;
  JsonManager::Send(Traits(kind).ranking,
                    {Post::DeviceID, Global::deviceId, "event_id", state().EventId, "type_id", typeId},
                    Handler(this, &EventManager::LoadWebDataSuccess), Handler(this, &EventManager::LoadWebDataFailure));
  OpenMessageWindow(online::LoadingText, true);
}

void EventManager::LoadWebDataSuccess(JsonOperation& reply) {
  const auto document = online::Document(reply);
  if (!document) return LoadWebDataFailure(reply);
  RankListEvent ranking;
  (*document)[Traits(kind).selfRankKey].Read(ranking.SelfUserRankDto);
  (*document)[Traits(kind).rankListKey].Read(ranking.EventUserRankDtoList);
  // Stored before SetRankingData runs, because that reads the list back through ShownRanking.
  ShownRanking() = std::make_shared<const RankListEvent>(std::move(ranking));
  state().successTime = engine::clock::Now();
  SetRankingData();
}

void EventManager::LoadWebDataFailure(JsonOperation&) {
  touchFlag = false;
  CloseMessageWindow();
}

void EventManager::SetRankingData() {
  touchFlag = false;
  // A copy of the pointer, which the row filler below also captures. The rows can thus still be
  // filled after DropRankings has let go of the list.
  const auto ranking = ShownRanking();
  const online::EventTraits& traits = Traits(kind);
  const bool japanese = MainManager::Japanese();

  std::string whose = japanese ? "現在" : "Your rank";
  if (kind != EventKind::Normal) {
    whose = (japanese ? "" : "Your rank ") + (lastWeek ? traits.lastRound : traits.thisRound).Text();
    thisWeekLabel->text(Wording{traits.thisRound.jp, "This"}.Caption());
    lastWeekLabel->text(Wording{traits.lastRound.jp, "Last"}.Caption());
    online::LightTab(!lastWeek, thisWeekSprite);
    online::LightTab(lastWeek, lastWeekSprite);
  }
  // A player without an entry of their own counts as rank 0.
  const int selfRank = ranking->SelfUserRankDto ? ranking->SelfUserRankDto->userRank : 0;
  selfRankLabel->text(whose + RankingRows::RankSuffix(selfRank));
  reloadLabel->text(RankingRows::ReloadNote());

  rankingWindow->Open();
  const std::string unit = kind == EventKind::Battle ? Wording{"勝", "Win"}.Text() : "";
  const auto fill = [ranking, unit](RankingIndex& row, int position) {
    const auto& entry = ranking->EventUserRankDtoList[position];
    // Entries with a value of 0 keep their place in the list, but their row is hidden.
    row.node().SetActive(entry.userValue != 0);
    row.Show(position, entry.userName, entry.updateDatetime, std::to_string(entry.userValue) + unit, entry.countryCode);
  };
  rows->CreateIndexList(static_cast<int>(ranking->EventUserRankDtoList.size()), selfRank, fill);
  CloseMessageWindow();
}

// With fillterFlag true the message stays until code closes it, as loading needs. With false,
// OnFrame closes it the next time the pointer is released, which suits an error.
void EventManager::OpenMessageWindow(std::string_view message, bool fillterFlag) {
  messageWindow->SetActive(true);
  messageText->text(message);
  touchFillter->SetActive(fillterFlag);
}

void EventManager::CloseMessageWindow() {
  messageWindow->SetActive(false);
  // Set back to active so that OnFrame no longer takes a release of the pointer as a wish to close
  // the message.
  touchFillter->SetActive(true);
}

void EventManager::OnFrame() {
  if (!touchFillter->activeSelf() && engine::input::PointerUp()) CloseMessageWindow();
  // The window is tested first, so versionUpFlag is kept while it is closed. The exchange then
  // clears the flag, and the message opens once and not on every frame.
  if (eventWindow->openFlag() && std::exchange(versionUpFlag, false)) versionUpWindow->Open();
  if (baloon->activeSelf()) baloonLabel->text(Traits(kind).baloon.Text());
}

void EventManager::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, SetEventData, CloseEventWindow, SwitchTab, LoadWebDataInformation, SetRanking,
                SetRankingThisWeek, SetRankingLastWeek, SetRankingWeek, StartMessageWindow, SendAppMarket);
}
