// Events, rankings, presents, transfer and removal.
#include <set>

#include "server_test.h"

namespace server {
namespace {

using engine::JsonView;
using testing::ElementsAre;

constexpr int BadgeCategory = 34, CatCategory = 41;

class OnlineTest : public ServerTest {
 protected:
  // A Wednesday of a best-score event, which is followed by an old map.
  OnlineTest() { engine::clock::UseVirtualWallClock(engine::DateTime{2025, 6, 11, 12}.ToTicks()); }

  static void Pass(int days) { engine::clock::UseVirtualWallClock(engine::clock::Now() + days * engine::TicksPerDay); }
  JsonView Ask(std::string_view path, const std::string& key, const engine::HttpForm& more = {}) {
    return Post(path, With({{"device_id", key}}, more));
  }
  static engine::HttpForm Score(const std::string& key, int first, int second = 0) {
    return {{"device_id", key}, {"user_value01", std::to_string(first)}, {"user_value02", std::to_string(second)}};
  }
  static std::vector<int> Column(const JsonView& rows, std::string_view key) {
    std::vector<int> values;
    for (size_t i = 0; i < rows.size(); ++i) values.push_back(rows[i][key].As<int>());
    return values;
  }
  JsonView Presents(const std::string& key) { return Ask("/user/requestPresentList", key)["present_list"]; }
  Status Claim(const std::string& key, int id) {
    return StatusOf("/user/requestPresentItem", {{"device_id", key}, {"present_id", std::to_string(id)}});
  }
  JsonView Upload(const std::string& key) { return Post("/user/updateUserStatus", StatusForm(key)); }
  std::string IssueCode(const std::string& key) {
    return Ask("/device/loadChangeCode", key)["newDeviceChangeCode"].As<std::string>();
  }
  int Redeem(const std::string& key, const std::string& invitation, const std::string& code) {
    const auto reply =
        Ask("/device/executeDeviceChange", key, {{"invitation_code", invitation}, {"change_code", code}});
    EXPECT_EQ(reply["isComplete"].As<bool>(), reply["errorCode"].As<int>() == 0);
    return reply["errorCode"].As<int>();
  }
};

TEST_F(OnlineTest, TheCalendarCyclesThroughEveryKindAndOffersEveryEventCat) {
  std::set<int> ids, tables, cats;
  for (int week = 0; week < 15; ++week, Pass(7)) {
    const JsonView event = Ask("/battle/LoadCurrentEvent", "")["EventInfoBean"];
    EXPECT_TRUE(ids.insert(event["eventId"].As<int>()).second);
    ASSERT_EQ(event["rankingType02"].As<int>(-1), week % 3);
    EXPECT_EQ(Ask("/battle_w/loadEventInfo", "")["eventInfoBean"]["activeFlag"].As<int>(), 1);
    EXPECT_GT(Ask("/battle_3/loadEventInfo", "")["rivalScore"].As<int>(), 0);
    if (week % 3 != 1) continue;

    EXPECT_LE(event["rankingType03"].As<int>(), 7);
    const int table = event["eventState01"].As<int>();
    tables.insert(table);
    const JsonView rewards = Ask("/battle/LoadEventRewards", "",
                                 {{"event_id", std::to_string(event["eventId"].As<int>())}})["EventRewardBeanList"];
    for (size_t i = 0; i < rewards.size(); ++i) {
      EXPECT_GE(rewards[i]["presentId"].As<int>(), 1);
      EXPECT_LE(rewards[i]["ptNeededEnd"].As<int>(), table == 0 ? 30 : 50);
      if (rewards[i]["presentCatId"].As<int>() == CatCategory) cats.insert(rewards[i]["presentId"].As<int>());
    }
  }
  EXPECT_THAT(tables, ElementsAre(0, 1, 2, 3, 4));
  EXPECT_THAT(cats, ElementsAre(27, 28, 29, 30));
}

TEST_F(OnlineTest, BattlesCountWinsAndLastWeekStaysOnShow) {
  const std::string key = Register({{"user_name", "Tama"}});
  const auto id = [&] {
    return std::to_string(Ask("/battle_3/loadEventInfo", key)["eventInfoBean"]["eventId"].As<int>());
  };
  for (const auto& [won, score] : {std::pair{1, 500}, {0, 900}, {1, 700}}) {
    Post("/battle_3/insertUserScore", Score(key, won, score));
  }
  EXPECT_EQ(StatusOf("/battle_3/insertUserScore", Score(key, 50, 1)), Status::BadRequest);
  EXPECT_EQ(Ask("/battle_3/loadEventInfo", key)["maxScore2"].As<int>(), 900);

  Pass(7);
  const auto ranking = [&](const char* type) {
    return Ask("/battle_3/loadEventUserRank", key, {{"event_id", id()}, {"type_id", type}});
  };
  EXPECT_EQ(ranking("0")["selfRankDto"]["userRank"].As<int>(-1), 0);
  const JsonView last = ranking("1");
  EXPECT_TRUE(std::ranges::is_sorted(Column(last["eventRankList"], "userValue"), std::greater()));
  const JsonView own = last["eventRankList"][last["selfRankDto"]["userRank"].As<int>() - size_t{1}];
  EXPECT_EQ(own["userName"].As<std::string>(), "Tama");
  EXPECT_EQ(own["userValue"].As<int>(), 2);
}

TEST_F(OnlineTest, PrizesComeOnceAfterTheEndAndEachIsClaimedOnceByItsOwner) {
  const std::string key = Register(), other = Register();
  for (const std::string& player : {key, other}) Ask("/battle/LoadCurrentEvent", player);
  Post("/battle/insertEventUserScore", Score(key, 10));
  EXPECT_EQ(Presents(key).size(), 0);

  // This play began before the end, so it is not taken for stars on the old map that follows.
  Pass(7);
  Post("/battle/insertEventUserScore", Score(key, 999'999));
  const std::vector<int> ids = Column(Presents(key), "id");
  EXPECT_THAT(Column(Presents(key), "elementVolume"), ElementsAre(15, 50));
  EXPECT_EQ(StatusOf("/battle/insertEventUserScore", Score(key, 5)), Status::Conflict);
  EXPECT_EQ(Ask("/battle/LoadCurrentEvent", key)["eventUserValue01"].As<int>(-1), 0);
  EXPECT_EQ(Presents(other).size(), 0);

  EXPECT_EQ(Claim(other, ids.at(0)), Status::NotFound);
  EXPECT_EQ(Claim(key, ids[0]), Status::Ok);
  EXPECT_EQ(Claim(key, ids[0]), Status::Conflict);
  EXPECT_THAT(Column(Presents(key), "id"), ElementsAre(ids.at(1)));
  EXPECT_THAT(Column(Ask("/user/requestPresentHistory", key)["present_list"], "id"), ElementsAre(ids[0]));
}

TEST_F(OnlineTest, TenBadgesEarnTheGentlemanOnce) {
  const std::string key = Register();
  for (int week = 0; week < 3; ++week) {
    Ask("/battle_w/loadEventInfo", key);
    Post("/battle_w/insertUserScore", Score(key, 999'999));
    Pass(7);
    const JsonView presents = Presents(key);
    for (size_t i = 0; i < presents.size(); ++i) {
      if (presents[i]["presentType"].As<int>() == BadgeCategory) Claim(key, presents[i]["id"].As<int>());
    }
  }
  EXPECT_EQ(Upload(key)["user_state09"].As<int>(), 15);
  EXPECT_EQ(Ask("/battle/loadBadgeRankingList", key)["selfScore"].As<int>(), 15);
  EXPECT_EQ(std::ranges::count(Column(Presents(key), "elementId"), 32), 1);
}

TEST_F(OnlineTest, StrokesAndMealsAreRankedByDay) {
  const std::string key = Register();
  for (const char* strokes : {"100", "20", "3"}) {
    Pass(1);
    Ask("/history/insertUserLogin", key, {{"total_playtime", "1"}, {"user_value01", strokes}, {"user_value02", "1"}});
  }
  const auto own = [&](const char* category, const char* date) {
    return Ask("/battle/loadNadeEsaRank", key, {{"category_id", category}, {"date_type", date}})["selfScore"].As<int>();
  };
  EXPECT_THAT((std::vector{own("1", "0"), own("1", "1"), own("1", "2"), own("2", "2")}), ElementsAre(3, 20, 123, 3));
}

TEST_F(OnlineTest, ATransferCodeNeedsItsInvitationExpiresAndWorksOnce) {
  const std::string old = Register({{"user_name", "Tama"}}), next = Register(), third = Register();
  const auto invitation = [&](const std::string& key) { return Upload(key)["resistered_id"].As<std::string>(); };
  const std::string stale = IssueCode(old);
  Pass(7);
  EXPECT_EQ(Redeem(next, invitation(old), stale), 2);

  const std::string code = IssueCode(old);
  EXPECT_EQ(Redeem(next, invitation(old), stale), 1);
  EXPECT_EQ(Redeem(next, invitation(third), code), 1);
  EXPECT_EQ(Redeem(old, invitation(old), code), 1);
  EXPECT_EQ(Redeem(next, invitation(old), code), 0);
  EXPECT_EQ(Redeem(third, invitation(old), code), 1);
  EXPECT_EQ(Upload(next)["user_name"].As<std::string>(), "Tama");
  EXPECT_EQ(Database().First<int>("SELECT count(*) FROM account"), 2);
}

// Ten wrong guesses hold back the guessing device, a hundred from many devices hold back the whole server: for an
// hour even the right code fails.
TEST_F(OnlineTest, GuessingATransferCodeIsHeldBackForAnHour) {
  struct Guessers {
    int devices, guessesEach;
  };
  for (const Guessers guessers : {Guessers{1, 10}, Guessers{20, 5}}) {
    SCOPED_TRACE(guessers.devices);
    const std::string old = Register({{"user_name", "Tama"}});
    const std::string invitation = Upload(old)["resistered_id"].As<std::string>(), code = IssueCode(old);
    const std::string wrong = code == "123456789" ? "987654321" : "123456789";
    std::string last;
    for (int device = 0; device < guessers.devices; ++device) {
      last = Register();
      for (int guess = 0; guess < guessers.guessesEach; ++guess) EXPECT_EQ(Redeem(last, invitation, wrong), 1);
    }
    const std::string honest = Register();
    EXPECT_EQ(Redeem(last, invitation, code), 1);
    EXPECT_EQ(Redeem(honest, invitation, code), guessers.devices == 1 ? 0 : 1);
    if (guessers.devices == 1) continue;
    engine::clock::UseVirtualWallClock(engine::clock::Now() + 3599 * engine::TicksPerSecond);
    EXPECT_EQ(Redeem(honest, invitation, code), 1);
    engine::clock::UseVirtualWallClock(engine::clock::Now() + engine::TicksPerSecond);
    EXPECT_EQ(Redeem(honest, invitation, code), 0);
    EXPECT_EQ(Upload(honest)["user_name"].As<std::string>(), "Tama");
  }
}

TEST_F(OnlineTest, RemovalLeavesNoRowOfTheAccount) {
  const std::string key = Register();
  Ask("/battle/updateUserScore2", key, {{"category_id", "2"}, {"user_score", "3"}, {"user_score2", "1"}});
  Post("/battle_w/insertUserScore", Score(key, 10));
  Pass(7);
  ASSERT_GT(Presents(key).size(), 0);
  IssueCode(key);

  // Asked again, as after a lost answer.
  for (int ask = 0; ask < 2; ++ask) {
    Ask("/user/RemoveAccount", key);
    for (const std::string table : {"account", "device", "star_score", "event_score", "present", "transfer_code"}) {
      EXPECT_EQ(Database().First<int>("SELECT count(*) FROM " + table), 0) << table;
    }
  }
}

}  // namespace
}  // namespace server
