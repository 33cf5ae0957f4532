// Which event is running, what its stage is, and the uploads of its results.
#include "core/data/counts.h"
#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/global.h"
#include "core/message_window.h"
#include "core/nodes.h"
#include "core/scene_names.h"
#include "engine/core/random.h"
#include "engine/io/preferences.h"
#include "engine/scene/world.h"
#include "engine/ui/collider.h"
#include "engine/ui/label.h"
#include "foundation/net/post.h"
#include "online/event_kinds.h"
#include "online/ranking_manager.h"
#include "online/replies.h"
#include "progression/stage_select_manager.h"
#include "progression/world_manager.h"
#include "room/cage_manager.h"
#include "stage/stage_mode_manager.h"

namespace {

using online::Traits;

// What rankingType02 means outside a battle.
enum Scoring { BestScore, OldMap, Accumulation };

// An event with a scoring number that is refused here is treated as no event. A battle passes with
// any number, since there it is the base score of a made-up rival: 250 is fine for a battle and
// refused for a weekly event.
bool Accepts(EventKind kind, int scoring) {
  return kind == EventKind::Battle || scoring == BestScore || scoring == Accumulation ||
         (scoring == OldMap && kind == EventKind::Normal);
}

// The normal event's keys begin with a capital and the others' with a small letter. The first bean
// wins, the second stands in when it is absent, and the result is empty when both are.
std::optional<online::EventInfoDto> EventOf(const online::EventInformation& information, EventKind kind) {
  if (kind == EventKind::Normal)
    return information.EventInfoBean ? information.EventInfoBean : information.EventInfoBean2;
  return information.eventInfoBean ? information.eventInfoBean : information.eventInfoBean2;
}

// `saved` stays false unless the server answers.
void Upload(EventKind kind, int first, int second, bool& saved) {
  FormPairList form{Post::DeviceID, Global::deviceId, "user_value01", first, "user_value02", second};
  for (const char* unused : {"user_value03", "user_value04", "user_value05"}) AddPair(form, unused, 0);
  if (kind == EventKind::Battle) AddPair(form, "battle_user_id", StageModeManager::EnemyId);
  AddPair(form, "login_datetime", engine::clock::Today().Format());
  saved = false;
  // The handler keeps a reference to `saved`, so the flag must still exist when the reply comes.
  // The callers pass static ones, which outlive the scene.
  JsonManager::Send(Traits(kind).upload, form, [&saved](JsonOperation&) { saved = true; });
}

}  // namespace

online::EventStageSettings online::EventStageSettings::From(const EventInfoDto& event) {
  // A value outside the range becomes the upper bound, even when it is too low: a height of 0
  // gives 9, and 2 colours give 5.
  const auto within = [](int value, int low, int high) { return value >= low && value <= high ? value : high; };
  EventStageSettings stage{.eventStageHeight = within(event.eventState01, 1, 9),
                           .eventStageWidth = within(event.eventState02, 1, 9),
                           .eventStageTime = event.eventState03 < 2 ? 60 : event.eventState03,
                           .eventBlockColorTotal = within(event.eventState04, 3, 5)};
  // No line of three fits on such a board.
  if (stage.eventStageHeight <= 2 && stage.eventStageWidth <= 2) stage.eventStageHeight = stage.eventStageWidth = 3;
  return stage;
}

void EventManager::OnStart() {
  // Cleared ahead of the early return, so that it is also reset in the room and in the old map's
  // world.
  if (kind == EventKind::Battle) StageModeManager::BattleFlag = false;
  if (InRoom() || InWorld(WorldManager::Mode::Event1)) return;

  // The button starts locked and stays so until a reply brings an event that is accepted.
  ShowNoEvent();
  CheckEvent();
  CloseMessageWindow();
  const SaveRecord& data = Player();
  eventButtonLevelLockSprite->SetActive(data.newUser == 1 && data.level < Traits(kind).unlockLevel);
}

void EventManager::CheckEvent() {
  JsonManager::Send(Traits(kind).info, {Post::DeviceID, Global::deviceId},
                    online::Handler(this, &EventManager::CheckEventSuccess),
                    online::Handler(this, &EventManager::CheckEventFailure));
}

void EventManager::CheckEventFailure(JsonOperation&) {
  *Traits(kind).startOpen = false;
  ShowNoEvent();
}

// EventIdTemp keeps its value, so rewards and rankings already loaded are used again if the next
// check finds the same event.
void EventManager::ShowNoEvent() {
  state().EventId = -1;
  state().CurrentScore = 0;
  stageEventFlag = false;
  eventPlayLock = true;
  eventButtonCollider = false;
  eventButtonLockSprite->SetActive(true);
  baloon->SetActive(false);
  SetActive(finger, false);
}

void EventManager::CheckEventSuccess(JsonOperation& reply) {
  const auto information = reply.GetJson<EventInformation>();
  if (!information) return ShowNoEvent();
  stageEventFlag = accumulationEventFlag = false;
  eventInfoDto = EventOf(*information, kind);
  // One without an id would pass for a new event, and reset the progress in the running one.
  if (!eventInfoDto || eventInfoDto->eventId <= 0 || eventInfoDto->activeFlag <= 0 ||
      !Accepts(kind, eventInfoDto->rankingType02)) {
    return ShowNoEvent();
  }

  // The lists are static and outlive the scene, so they are thrown away once the id differs.
  // EventIdTemp starts at -1, so the first event found counts as new.
  if (std::exchange(state().EventIdTemp, eventInfoDto->eventId) != eventInfoDto->eventId) {
    state().eventReward = nullptr;
    DropRankings(kind);
  }
  state().EventId = eventInfoDto->eventId;
  if (kind == EventKind::Normal) MarketURL = information->marketURL;

  eventButtonLockSprite->SetActive(false);
  eventButtonCollider = true;
  // An event can be looked at before play has begun: the button opens the window, but the play
  // button inside stays locked while isTtlStart is 0.
  eventPlayLock = information->isTtlStart == 0;
  LockPlayButton(eventPlayLock);

  SetActive(finger, FingerPrefs::GetFingerPrefsKey(Traits(kind).finger));
  // The normal event is announced whenever it can be played, the other two only on their last day.
  const bool worthSaying = !eventPlayLock && (kind == EventKind::Normal || information->isSunday == 1);
  const bool covered = eventButtonLevelLockSprite->activeSelf() || (finger && finger->activeSelf());
  if (CageManager::CatTutorialFlag() && worthSaying && !covered) baloon->SetActive(true);

  if (kind == EventKind::Battle) SetRival(*information);
  if (kind == EventKind::Normal && eventInfoDto->rankingType02 == OldMap) {
    BeginOldMapEvent();
  } else {
    BeginEndlessEvent(*information);
  }
  // This comes last because loading the rewards needs EventId, and labelling their rows needs
  // stageEventFlag.
  SwitchTab("Gift");
}

void EventManager::LockPlayButton(bool locked) {
  playEventButtonLock->SetActive(locked);
  playEventButtonBreathMove->enabled(!locked);
  playEventButtonCollider->enabled(!locked);
}

// A rival with an id of 1 or more is used as received. Otherwise the score and the cat are made
// up, while the id, name and bed stay as they came. With a base of 200 and a spread of 50, a draw
// of 3 gives 230.
void EventManager::SetRival(const EventInformation& information) {
  StageModeManager::EnemyScore = std::clamp(information.rivalScore, 0, LargestCount);
  StageModeManager::EnemyId = information.rivalId;
  StageModeManager::EnemyName = information.rivalName;
  StageModeManager::EnemyCatNo = information.rivalCatId;
  StageModeManager::EnemyBedNo = information.rivalBedId;
  if (information.rivalId >= 1) return;

  const int tens = engine::random::Range(0, eventInfoDto->rankingType03 / 10 + 1);
  StageModeManager::EnemyScore = eventInfoDto->rankingType02;
  AddTo(StageModeManager::EnemyScore, 10 * tens);
  StageModeManager::EnemyCatNo = engine::random::Range(1, 6);
}

void EventManager::BeginEndlessEvent(const EventInformation& information) {
  const online::EventTraits& traits = Traits(kind);
  state().CurrentScore = information.*traits.score;
  stage = online::EventStageSettings::From(*eventInfoDto);
  rankingButton->SetActive(true);

  // The kind is tested because a battle's rankingType02 is a score and could happen to equal
  // Accumulation. The return below also keeps a battle away from its null savedId and savedTotal.
  accumulationEventFlag = kind != EventKind::Battle && eventInfoDto->rankingType02 == Accumulation;
  if (!accumulationEventFlag) return;
  SaveRecord& data = Player();
  // A new event starts its total at 0; without this the points of the previous one would be
  // carried into it.
  if (std::exchange(data.*traits.savedId, state().EventId) != state().EventId) data.*traits.savedTotal = 0;
  if (!state().SaveSuccess) UploadScore(kind, data.*traits.savedTotal, false);
}

void EventManager::BeginOldMapEvent() {
  stageEventFlag = true;
  eventStageNo = eventInfoDto->rankingType03;
  eventDataNo = eventInfoDto->eventState01;
  // Locked until the reward reply shows that this game knows the stages and the gifts. If no
  // usable reply comes, it stays locked.
  LockPlayButton(true);
  LoadWebDataRewardOldMapEvent();
  rankingButton->SetActive(false);

  SaveData& save = *SaveData::instance;
  if (std::exchange(save.data.eventId, state().EventId) != state().EventId) {
    save.oRMAccess->DeleteStageType(static_cast<int>(WorldManager::Mode::Event1));
    save.stageStarsData.eventStage1.clear();
  }
  // The flag starts false, so the first pass after the game starts uploads the stars, and later
  // ones do so only while no upload has been answered.
  if (!SaveSuccessOldMap) SaveUserOldEventStarsNum();
}

void EventManager::SetEventData() {
  EventBaloonFlag(true);
  if (stageEventFlag) {
    Event1StageData::EventDataNo = eventDataNo;
  } else {
    StageModeManager::AccumulationEventFlag = accumulationEventFlag;
    // The order is colours, time, height, width: the default board is passed as 5, 60, 9, 9.
    StageData::SetEventStageData(stage.eventBlockColorTotal, stage.eventStageTime, stage.eventStageHeight,
                                 stage.eventStageWidth);
  }
  StageSelectManager::StageEventFlag = stageEventFlag;
  StageModeManager::WeeklyEvent = kind == EventKind::Weekly;
  StageModeManager::BattleFlag = kind == EventKind::Battle;
}

void EventManager::CloseEventWindow() {
  eventWindow->Close();
  StageData::EndlessEventFlag(false);
  if (kind == EventKind::Battle) StageModeManager::BattleFlag = false;
}

bool EventManager::EventBaloonFlag() const { return engine::Prefs().GetInt(Traits(kind).baloonKey) != state().EventId; }

void EventManager::EventBaloonFlag(bool played) {
  if (played) engine::Prefs().SetInt(Traits(kind).baloonKey, state().EventId);
}

// A battle is sent even when lost, as 1 or 0 for the win and then the score. Elsewhere a score
// must beat CurrentScore unless totals are being gathered: with 500 on record, 500 is not sent and
// 501 is. Only a result that is sent drops the rankings.
void EventManager::UploadScore(EventKind kind, int score, bool win) {
  State& event = states[static_cast<int>(kind)];
  if (kind == EventKind::Battle) {
    Upload(kind, win ? 1 : 0, score, event.SaveSuccess);
  } else if (StageModeManager::AccumulationEventFlag || score > event.CurrentScore) {
    Upload(kind, score, 0, event.SaveSuccess);
  } else {
    return;
  }
  DropRankings(kind);
}

// The answer is tracked in SaveSuccessOldMap and not in the normal event's SaveSuccess, which
// belongs to scores.
void EventManager::SaveUserOldEventStarsNum() {
  constexpr auto World = WorldManager::Mode::Event1;
  Upload(EventKind::Normal, WorldManager::getStageStarsNum(World), WorldManager::GetStageStarsCount(World),
         SaveSuccessOldMap);
}

// Both weeks go together, so the next look at either asks the server again.
void EventManager::DropRankings(EventKind kind) {
  State& event = states[static_cast<int>(kind)];
  event.eventRankList = event.eventRankListLastWeek = nullptr;
  if (kind != EventKind::Normal) RankingManager::badgeRankList = nullptr;
}
