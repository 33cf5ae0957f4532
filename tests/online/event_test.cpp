/*
 * Feeds event replies to the game and checks what the event managers and windows make of them.
 * Each test sets the replies by path, calls Load to start the game with them, and then reads the
 * managers' state, the screen or the requests that were sent. Some tests load several times,
 * because what matters is what is kept, sent again or cleared between two starts.
 */
#include <fmt/format.h>

#include "core/hub/header.h"
#include "core/message_window.h"
#include "device/browser.h"
#include "engine/ui/label.h"
#include "online/event_ranking_manager.h"
#include "online_test.h"
#include "stage/stage_mode_manager.h"

namespace {

constexpr char Info[] = "/battle/LoadCurrentEvent", Rewards[] = "/battle/LoadEventRewards";
constexpr char Upload[] = "/battle/insertEventUserScore", Ranks[] = "/battle/LoadEventUserRank";

// Builds the reply for an active event around the given fields; doubled braces are fmt's way to
// write one. The value 100 is the player's best as the server knows it, which the test of uploads
// relies on.
std::string Running(std::string_view fields, int id = 5) {
  return fmt::format(R"({{"isTtlStart":1,"eventUserValue01":100,"EventInfoBean2":{{"eventId":{},"activeFlag":1,{}}}}})",
                     id, fields);
}

TEST(EventStage, IsBroughtWithinWhatCanBePlayed) {
  using Stage = online::EventStageSettings;
  // Values out of range are replaced: a third value of 1 becomes 60, and a fourth of 2 or 6
  // becomes 5, while 2 and 3 are kept. The first two are judged together: a second value of 2
  // becomes 3 beside a 1, but stays beside a 0, which itself becomes 9.
  const std::pair<const char*, Stage> cases[] = {
      {"{}", {9, 9, 60, 5}},
      {R"({"eventState01":1,"eventState02":2,"eventState03":1,"eventState04":2})", {3, 3, 60, 5}},
      {R"({"eventState01":2,"eventState02":5,"eventState03":2,"eventState04":3})", {2, 5, 2, 3}},
      {R"({"eventState01":0,"eventState02":2,"eventState04":6})", {9, 2, 60, 5}},
  };
  for (const auto& [json, stage] : cases)
    EXPECT_EQ(Stage::From(*engine::FromJson<online::EventInfoDto>(json)), stage) << json;
}

TEST_F(OnlineTest, OnlyARunningEventOfAKnownKindUnlocksItsButton) {
  // Kind 3 is not one that the game knows, so the event is treated as absent and its id stays -1.
  replies[Info] = Running(R"("rankingType02":3)");
  replies["/battle_3/loadEventInfo"] =
      R"({"eventInfoBean":{"eventId":8,"activeFlag":1,"rankingType02":1000,"rankingType03":9}})";
  // Set beforehand to show that loading clears it when no such event is running.
  Header::WeeklyEventWindowStartOpen = true;
  Load();
  EXPECT_EQ(EventRankingManager::EventId, -1);
  EXPECT_FALSE(Header::WeeklyEventWindowStartOpen);
  EXPECT_EQ(BattleEventRankingManager::EventId, 8);
  EXPECT_EQ(StageModeManager::EnemyScore, 1000);
  // The battle event is taken in with its id and score, but its play button stays locked.
  EXPECT_TRUE(The<BattleEventRankingManager>().playEventButtonLock->activeSelf());
  Tap("EventButton/Open");
  EXPECT_FALSE(The<EventRankingManager>().eventWindow->openFlag());
}

TEST_F(OnlineTest, TheRulesKeepTheHeadingOfAnEmptySectionButNotOfAnAbsentOne) {
  // Only the third description is present, and it is empty, so its heading "Notes" stays. The
  // absent ones leave blank lines without a heading.
  replies[Info] = Running(R"("eventNameEn":"Cup","ttlStartDatetime":"A","ttlEndDatetime":"B","description03En":"")");
  Load();
  Tap("EventButton/Open");
  EXPECT_EQ(The<EventRankingManager>().informationLabel->text(),
            "Cup\n\nEvent period:\nA ～ B\n\n\n\n\n\n◆Notes:\n\n\n");
}

TEST_F(OnlineTest, ABestIsSentOnceAndAFailedTotalAgain) {
  replies[Info] = Running(R"("rankingType02":0)");
  Load();
  // 100 only equals the best in the reply and is not sent, while 101 beats it. Another start must
  // not send it a second time.
  EventRankingManager::SaveUserEventData(100);
  EventRankingManager::SaveUserEventData(101);
  Load();
  ASSERT_EQ(sent[Upload].size(), 1);

  data().eventScore = 77;
  // The id changes from 5 to 6, so the 77 gathered for the old event is reset to 0.
  replies[Info] = Running(R"("rankingType02":2)", 6);
  replies[Upload] = "{}";
  Load();
  EXPECT_EQ(data().eventScore, 0);
  The<EventRankingManager>().SetEventData();
  // The total is changed with no call to save it; the next start sends the 40 and reports success.
  data().eventScore = 40;
  Load();
  EXPECT_EQ(sent[Upload].back()["user_value01"], "40");
  EXPECT_TRUE(EventRankingManager::SaveSuccess);
}

TEST_F(OnlineTest, AnOldMapWithUnknownRewardsAsksForAnUpdate) {
  int opened = 0;
  device::SetUrlOpener([&](const std::string&) { return ++opened; });
  save().stageStarsData.eventStage1 = {3};
  const struct {
    int version;
    const char* rows;
    bool playable;
  } cases[] = {{7, R"(null,{"presentCatId":41,"presentId":39})", true},
               {8, R"({"presentCatId":21,"presentId":1})", false},
               {7, R"({"presentCatId":21,"presentId":0})", false},
               {7, "", false},
               {7, R"({"presentCatId":41,"presentId":40})", false}};
  for (const auto& [version, rows, playable] : cases) {
    replies[Info] = Running(fmt::format(R"("rankingType02":1,"rankingType03":{})", version));
    replies[Rewards] = fmt::format(R"({{"EventRewardBeanList":[{}]}})", rows);
    Load();
    Tap("EventButton/Open");
    EXPECT_EQ(The<EventRankingManager>().playEventButtonLock->activeSelf(), !playable) << rows;
    EXPECT_EQ(Shows("latest version"), !playable) << rows;
  }
  // Stars of the old event's stages do not carry over to the new one.
  EXPECT_TRUE(save().stageStarsData.eventStage1.empty());
  Tap("Update/Update");
  EXPECT_EQ(opened, 0);
}

TEST_F(OnlineTest, AnEventsRankingSurvivesABareReplyAndIsKeptTenMinutes) {
  replies[Info] = Running(R"("rankingType02":0)");
  replies[Rewards] = replies[Ranks] = "{}";
  Load();
  Tap("EventButton/Open");
  // The first look asks the server, the one 590 seconds later uses the kept ranking, and the one
  // 20 seconds after that is past ten minutes and asks again, which makes two requests.
  for (const int seconds : {0, 590, 20}) {
    game.Away(seconds);
    Tap("Event/Ranks");
    EXPECT_TRUE(Shows("Your rank : out of range"));
    Tap("Event/Ranking/Close");
  }
  EXPECT_EQ(sent[Ranks].size(), 2);
}

}  // namespace
