/*
 * Chooses a ranking, loads it, and fills the popup and its rows. The buttons set which ranking is
 * wanted, LoadRanking drops an outdated list, and LoadTab then shows the cached one or sends a
 * request whose reply ends in SetRankingData or ShowFailure. The caches, and the chosen day and
 * kind of the stroke ranking, are static, so they last from one scene to the next. The player's
 * star count is uploaded separately.
 */
#include "online/ranking_manager.h"

#include "core/app_frame.h"
#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/global.h"
#include "core/message_window.h"
#include "core/nodes.h"
#include "core/scene_manager2.h"
#include "core/scene_names.h"
#include "engine/input/input.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "foundation/net/json_manager.h"
#include "foundation/net/post.h"
#include "foundation/net/url.h"
#include "online/event_ranking_manager.h"
#include "online/ranking_rows.h"
#include "online/wording.h"
#include "progression/world_manager.h"

namespace {

using Mode = WorldManager::Mode;
using RankList = RankingManager::RankList;

constexpr Wording StrokeText[] = {{"なで", "Stroke"}, {"えさ", "Food"}};
constexpr const char* StrokeIcon[] = {"icon_stroke", "icon_food"};
constexpr Wording DateText[] = {{"今日", "Today"}, {"昨日", "Yesterday"}, {"過去7日", "Week"}};
constexpr int OldMapRankingType = 12;

// Steps forward and wraps round. With three days, one step from OneWeek is (2 + 1) % 3 = 0, Today;
// two steps amount to one step back, so Today leads to OneWeek.
template <class Cycle>
int After(Cycle value, int steps) {
  return (static_cast<int>(value) + steps) % static_cast<int>(Cycle::Max);
}

int WorldCategory() { return InWorld(Mode::Normal) ? 2 : 1; }

RankingManager::Cache FromEvent(const std::shared_ptr<online::RankListEvent>& event) {
  // An event without entries yields null, which the caller treats like a failed load.
  if (!event || event->EventUserRankDtoList.empty()) return nullptr;
  auto list = std::make_shared<RankList>();
  for (const auto& row : event->EventUserRankDtoList) {
    // The values go in by position and must follow the order of the fields in Rank.
    list->rankList.push_back(
        {row.userRank, row.userValue, row.userValue2, row.userName, row.countryCode, row.updateDatetime});
  }
  const auto& self = event->SelfUserRankDto;
  list->selfRank = self ? self->userRank : -1;
  list->selfScore = self ? self->userValue : 0;
  list->selfScore2 = self ? self->userValue2 : 0;
  return list;
}

}  // namespace

// The flag for the world goes up on sending, not on the reply, so OnStart uploads once per world
// in a run of the program.
void RankingManager::SetScoreNewVersion() {
  const Mode mode = WorldManager::worldMode;
  if (mode != Mode::Normal && mode != Mode::Difficult) return;
  JsonManager::Send(URL::UpdateUserScore2,
                    {Post::DeviceID, Global::deviceId, "category_id", WorldCategory(), "user_score",
                     WorldManager::getStageStarsNum(), "user_score2", WorldManager::GetStageStarsCount()});
  (mode == Mode::Normal ? NormalStarSave : DifficultStarSave) = true;
}

void RankingManager::OnStart() {
  CloseMessageWindow();
  if (!(InWorld(Mode::Normal) ? NormalStarSave : DifficultStarSave)) SetScoreNewVersion();
  if (!opensAtStart) return;
  messageWindowPanel->Open();
  SetRanking();
}

void RankingManager::OnFrame() {
  const bool shown = messageWindowPanel->GetWindowActiveInHierarchy();
  AndroidBackButtonCustom::NormalRankingFlag = shown;
  // In its own scene the view is all there is, and the key leaves the scene.
  if (shown && !opensAtStart && engine::input::KeyDown(engine::Key::Back)) messageWindowPanel->Close();
}

// OnFrame no longer runs once the component is disabled, so the flag it keeps up to date has to be
// lowered here.
void RankingManager::OnDisable() { AndroidBackButtonCustom::NormalRankingFlag = false; }

void RankingManager::SetStrokeRanking() {
  if (!messageWindow->activeSelf()) LoadRanking(false, true);
}

void RankingManager::ChangeStrokeType() {
  if (messageWindow->activeSelf()) return;
  strokeType = StrokeType{After(strokeType, 1)};
  SetStrokeRanking();
}

void RankingManager::TurnDate(int steps) {
  if (messageWindow->activeSelf()) return;
  dateType = DateType{After(dateType, steps)};
  SetStrokeRanking();
}

void RankingManager::SwitchTab(const std::string& tabName) {
  if (tabName == "Star" || tabName == "World") {
    const bool star = tabName == "Star";
    if (std::exchange(starRankingFlag, star) == star) return;
  }
  SetActive(starFilter, !starRankingFlag);
  SetActive(worldFilter, starRankingFlag);
  SetActive(periodSelector, !starRankingFlag);
  if (!starRankingFlag) selfRankRow->SetActive(false);
  LoadTab();
}

// The pointer leads to a static cache, so it stays valid when the manager is destroyed, and its
// address tells Request and its reply which ranking is meant.
RankingManager::Cache* RankingManager::ChosenCache() const {
  if (badgeFlag) return &badgeRankList;
  if (strokeFlag) return &strokeRankList[static_cast<int>(dateType)][static_cast<int>(strokeType)];
  switch (WorldManager::worldMode) {
    case Mode::Normal: return &normalRankList;
    case Mode::Difficult: return &difficultRankList;
    case Mode::Event1: return &eventRankList;
    default: return nullptr;
  }
}

void RankingManager::LoadRanking(bool badges, bool strokes) {
  // touchFlag comes down again in SetRankingData, in ShowFailure, or when the world has no
  // ranking.
  if (std::exchange(touchFlag, true)) return;
  badgeFlag = badges;
  strokeFlag = strokes;
  SetActive(strokeRankingButton, strokes);
  SetActive(kindButtons, !strokes);
  online::LightTab(!badges, starKindSprite);
  online::LightTab(badges, badgeKindSprite);

  const Cache* cache = ChosenCache();
  if (cache && *cache && RankingRows::IsStale(successTime)) {
    normalRankList = difficultRankList = eventRankList = badgeRankList = nullptr;
    strokeRankList[static_cast<int>(dateType)][static_cast<int>(strokeType)] = nullptr;
  }
  LoadTab();
}

void RankingManager::LoadTab() {
  Cache* cache = ChosenCache();
  if (!cache) {
    touchFlag = false;
    selfRankRow->SetActive(false);
    // With no entries, the empty filler is never called.
    rows->CreateIndexList(0, 0, {});
  } else if (*cache) {
    SetRankingData(*cache);
  } else {
    OpenMessageWindow(online::LoadingText, true);
    // The world tab sends nothing itself; it is served from the cache that the star tab's request
    // fills.
    if (starRankingFlag) Request(*cache);
  }
}

void RankingManager::Request(Cache& cache) {
  const bool ofEvent = &cache == &eventRankList;
  URL::Endpoint url = URL::LoadUserRank2;
  FormPairList form{Post::DeviceID, Global::deviceId};
  if (badgeFlag) {
    url = URL::LoadBadgeRankingList;
    AddPair(form, "sort_type", 2);
  } else if (strokeFlag) {
    url = URL::LoadNadeEsaRank;
    // The kinds are sent counted from 1: Stroke as 1, Eat as 2.
    AddPair(form, "category_id", static_cast<int>(strokeType) + 1);
    AddPair(form, "date_type", dateType);
  } else if (ofEvent) {
    if (EventRankingManager::EventId < 0) return ShowFailure();
    url = URL::LoadEventUserRank;
    AddPair(form, "event_id", EventRankingManager::EventId);
    AddPair(form, "type_id", OldMapRankingType);
  } else {
    AddPair(form, "category_id", WorldCategory());
  }

  // A reply is read as what was asked for, whatever the world or the view has become since.
  const auto conclude = [self = engine::Ref(this), &cache, ofEvent](JsonOperation& reply) {
    if (!self) return;
    const Cache list = ofEvent ? FromEvent(reply.GetJson<online::RankListEvent>()) : reply.GetJson<RankList>();
    if (list) {
      cache = list;
      successTime = engine::clock::Now();
    }
    // A list is kept either way, but shown only if its ranking is still the chosen one; a late
    // reply must not replace another ranking on the screen.
    if (self->ChosenCache() == &cache) list ? self->SetRankingData(list) : self->ShowFailure();
  };
  // The same callback takes both outcomes: without a list, the cache stays as it was and the error
  // is shown.
  JsonManager::Send(url, form, conclude, conclude);
}

void RankingManager::ShowFailure() {
  touchFlag = false;
  messageWindowPanel->Open();
  OpenMessageWindow(online::NetworkErrorText, false);
}

void RankingManager::SetRankingData(Cache list) {
  touchFlag = false;
  reloadLabel->text(RankingRows::ReloadNote());
  ShowOwnResult(*list);

  const std::string prefix = starRankingFlag && !strokeFlag ? "★" : "";
  const std::string suffix = strokeFlag ? StrokeText[static_cast<int>(strokeType)].Caption() : "";
  // The filler holds its own share of the list, because the rows call it again while scrolling,
  // perhaps after the caches have been cleared.
  const auto fill = [list, prefix, suffix, ofWorld = !badgeFlag && !strokeFlag](RankingIndex& row, int position) {
    const RankList::Rank& entry = list->rankList[position];
    row.node().SetActive(entry.point >= 0);
    row.Show(position, entry.userName, entry.insertTime, prefix + std::to_string(entry.point) + suffix,
             entry.countryCode);
    row.stage->text(std::to_string(entry.point2) + " STAGE");
    // Rows are reused, so the stage text is shown or hidden afresh for each entry: it appears only
    // in a world ranking, and only with at least one stage.
    row.stage->color.a = ofWorld && entry.point2 >= 1 ? 1 : 0;
  };
  rows->CreateIndexList(static_cast<int>(list->rankList.size()), list->selfRank, fill);
  CloseMessageWindow();
  messageWindowPanel->Open();

  prevLabel->text(DateText[After(dateType, 2)].Caption());
  nextLabel->text(DateText[After(dateType, 1)].Caption());
  // Names the kind that the next press will switch to, not the one on show.
  strokeTypeLabel->text(StrokeText[After(strokeType, 1)].Caption());
}

void RankingManager::ShowOwnResult(const RankList& list) {
  const int stars = WorldManager::getStageStarsNum();
  if (starRankingFlag) {
    const Wording when = strokeFlag ? DateText[static_cast<int>(dateType)] : Wording{"現在", "Rank"};
    // A player without stars gets rank 0, which RankSuffix words as out of range.
    selfRankLabel->text(when.Text() + RankingRows::RankSuffix(stars > 0 ? list.selfRank : 0));
    selfRankRow->SetActive(true);
  }
  // In a world ranking the player's own stars come from the game, not from the server's list.
  selfScoreLabel->text(std::to_string(badgeFlag || strokeFlag ? list.selfScore : stars));
  selfScoreIcon->spriteName(strokeFlag  ? StrokeIcon[static_cast<int>(strokeType)]
                            : badgeFlag ? "icon_badge"
                                        : "icon_star");
  int& badges = Player().badgeNum;
  // Only ever raised: with 12 badges held and 10 reported, 12 stays.
  if (badgeFlag) badges = std::max(badges, list.selfScore);
}

void RankingManager::OpenMessageWindow(std::string_view message, bool fillterFlag) {
  messageWindow->SetActive(true);
  messageText->text(message);
  touchFillter->SetActive(fillterFlag);
}

void RankingManager::CloseMessageWindow() {
  messageWindow->SetActive(false);
  touchFillter->SetActive(true);
}

void RankingManager::TouchBackButton() {
  SceneManager2::instance->Load(stageSelectToRankingFlag ? StageSelectScene : "ModeSelect");
}

void RankingManager::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, SetRanking, SetBadgeRanking, SetStrokeRanking, ChangeStrokeType, SetRankingNext,
                SetRankingPrev, StartTab, SwitchTab, CloseMessageWindow, TouchBackButton);
}
