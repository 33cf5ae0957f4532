/*
 * Checks the ranking screen against replies that the test writes itself. A list is put in replies
 * under the request's path before the scene loads, and what the game posted is read back from
 * sent. The star list opens with the scene, while the badge list is asked for by a tap.
 */
#include "online/ranking_manager.h"
#include "online/ranking_rows.h"
#include "online_test.h"
#include "progression/world_manager.h"

namespace {

constexpr char Stars[] = "/battle/loadUserRank2", Badges[] = "/battle/loadBadgeRankingList";

// Scores fall as ranks rise: player 1 has 999 and player 100 has 900. The player's own rank is 4
// whatever the length of the list.
std::string ListOf(int players, int selfScore = 0) {
  RankingManager::RankList list;
  for (int i = 1; i <= players; ++i)
    list.rankList.push_back({i, 1000 - i, 1, "Cat " + std::to_string(i) + ".", "jp", ""});
  list.selfRank = 4;
  list.selfScore = selfScore;
  return engine::ToJson(list);
}

TEST_F(OnlineTest, TwentyRowsShowAHundredPlayers) {
  replies[Stars] = ListOf(100);
  Load("Ranking");
  EXPECT_TRUE(Shows("Rank : 4"));
  // The fixture cleared two stages with 3 and 2 stars, hence 5.
  EXPECT_EQ(sent["/battle/updateUserScore2"].at(0)["user_score"], "5");
  for (const auto& [notches, name] : {std::pair{-500.0f, "Cat 100."}, {500.0f, "Cat 1."}}) {
    game.Wheel({240, 420}, notches);
    game.Wait(3);
    EXPECT_TRUE(Shows(name));
    // The same twenty rows are reused at both ends of the list, so scrolling must neither add nor
    // drop one.
    EXPECT_EQ(engine::world::FindAll<RankingIndex>().size(), 20);
  }
}

TEST_F(OnlineTest, BadgesCanBeRankedFromAnyWorld) {
  replies[Badges] = ListOf(3, 12);
  for (const auto mode : {WorldManager::Mode::Event1, WorldManager::Mode::Monday}) {
    WorldManager::worldMode = mode;
    // Drops the list kept from the previous mode, so that the second round has to fetch its own.
    RankingManager::badgeRankList = nullptr;
    data().badgeNum = 9;
    Load("Ranking");
    EXPECT_EQ(Shows("Network error"), mode == WorldManager::Mode::Event1);
    Tap("Badges");
    EXPECT_TRUE(Shows("Cat 3."));
    // The server's selfScore replaces the local count of 9.
    EXPECT_EQ(data().badgeNum, 12);
  }
}

}  // namespace
