// Every point in which the three kinds of event differ, apart from the battle's rival and the normal event's old map.
#pragma once

#include "core/data/save_record.h"
#include "core/finger_prefs.h"
#include "core/hub/header.h"
#include "foundation/net/url.h"
#include "online/event_ranking_manager.h"
#include "online/wording.h"

namespace online {

// A row gives one kind its endpoints, reply keys, score field and button settings, so that
// EventManager can run the same code for all three kinds and look up the differences through
// Traits().
struct EventTraits {
  URL::Endpoint info, upload, rewards, ranking;
  const char *rewardsKey, *selfRankKey, *rankListKey;
  // A pointer to member, applied as information.*traits.score. The reply record has a score field
  // for each kind, and this picks the one that belongs to the row, such as maxScore2 for the
  // battle.
  int EventInformation::*score;
  // Where the save record keeps the event and the total of an accumulation.
  int SaveRecord::*savedId = nullptr, SaveRecord::*savedTotal = nullptr;
  int unlockLevel;
  FingerPrefs::FingerType finger;
  // Points at the Header flag of this kind, so a failed request for the event's information clears
  // that flag and leaves those of the other two kinds alone.
  bool* startOpen;
  const char* baloonKey;
  Wording baloon;
  // Empty for the normal event, which ranks only the one that is running.
  Wording thisRound, lastRound;
};

// The rows must stand in the order of EventKind, because Traits() uses the enum's value as the
// index. The battle's row names no savedId or savedTotal, so both stay null and must not be
// followed for a battle.
inline constexpr EventTraits EventKinds[] = {
    {.info = URL::LoadCurrentEvent,
     .upload = URL::InsertEventUserScore,
     .rewards = URL::LoadEventRewards,
     .ranking = URL::LoadEventUserRank,
     .rewardsKey = "EventRewardBeanList",
     .selfRankKey = "SelfUserRankDto",
     .rankListKey = "EventUserRankDtoList",
     .score = &EventInformation::eventUserValue01,
     .savedId = &SaveRecord::eventId,
     .savedTotal = &SaveRecord::eventScore,
     .unlockLevel = 6,
     .finger = FingerPrefs::FingerType::NormalEvent,
     .startOpen = &Header::EventWindowStartOpen,
     .baloonKey = "EventBaloonFlagKey",
     .baloon = {"開催中", "Now"},
     .thisRound = {},
     .lastRound = {}},
    {.info = URL::WLoadEventInfo,
     .upload = URL::WInsertUserScore,
     .rewards = URL::WLoadEventRewards,
     .ranking = URL::WLoadEventUserRank,
     .rewardsKey = "eventRewardList",
     .selfRankKey = "selfRankDto",
     .rankListKey = "eventRankList",
     .score = &EventInformation::maxScore,
     .savedId = &SaveRecord::weeklyEventId,
     .savedTotal = &SaveRecord::weeklyEventScore,
     .unlockLevel = 9,
     .finger = FingerPrefs::FingerType::WeeklyEvent,
     .startOpen = &Header::WeeklyEventWindowStartOpen,
     .baloonKey = "WeeklyEventBaloonFlagKey",
     .baloon = {"最終日", "Last\nDay"},
     .thisRound = {"今週", "this week"},
     .lastRound = {"先週", "last week"}},
    {.info = URL::BLoadEventInfo,
     .upload = URL::BInsertUserScore,
     .rewards = URL::BLoadEventRewards,
     .ranking = URL::BLoadEventUserRank,
     .rewardsKey = "eventRewardList",
     .selfRankKey = "selfRankDto",
     .rankListKey = "eventRankList",
     .score = &EventInformation::maxScore2,
     .unlockLevel = 15,
     .finger = FingerPrefs::FingerType::BattleEvent,
     .startOpen = &Header::BattleEventWindowStartOpen,
     .baloonKey = "BattleEventBaloonFlagKey",
     .baloon = {"最終日", "Last\nDay"},
     .thisRound = {"今回", "this time"},
     .lastRound = {"前回", "last time"}},
};

// Weekly has the value 1, for example, and so gets the second row.
constexpr const EventTraits& Traits(EventKind kind) { return EventKinds[static_cast<int>(kind)]; }

}  // namespace online
