// An old-map event against the local server, by taps.
#include "drive/autoplay.h"
#include "online_test.h"

namespace {

constexpr int OldMapWorld = 2, Sakura = 27;

class OldMapTest : public OnlineTest {
 protected:
  // Stands in place of OnlineTest::SetUp and doesn't call it, so TakeOverServer never runs and
  // requests are not answered by the test. The country, date and player are set before Load,
  // because the stage select decides from them what it shows.
  void SetUp() override {
    game.Run("set device.country US");
    game.Run("date 2025-06-18T12:00:00");
    ReachTitle();
    data().userName = "Tama";
    data().newUser = 0;
    data().eventContinueTicket = 99;
    ClearStages({3, 2});
    Load();
    game.Wait(1);
    Tap("LoginBonusWindow/OK");
    Tap("EventButton/Open");
  }

  // From the event's window, continuing as often as it takes.
  void Win(const std::string& stage) {
    Tap("Event/Play");
    game.Wait(3);
    Tap("Icons/" + stage);
    Tap("ReadyWindow/Play");
    game.Run("until scene Stage");
    // Autoplay returns at the end of a try. A lost one is continued from the same board, which is
    // why SetUp hands out 99 continue tickets.
    while (!drive::Autoplay(game).won) {
      game.Wait(1);
      Tap("Continue/Yes");
    }
    game.Wait(8);
  }
};

TEST_F(OldMapTest, AFirstClearGivesTheTreasureAndIsRanked) {
  EXPECT_TRUE(Shows("Stage 1 Clear"));
  EXPECT_FALSE(drive::FindObject("Event/Ranks"));
  // Read before the win, so that the check is on the gain of two hearts and not on a total.
  const int hearts = data().chancePoint;
  Win("1");
  EXPECT_TRUE(Shows("Event reward"));
  EXPECT_EQ(data().chancePoint, hearts + 2);

  Load("Ranking");
  EXPECT_TRUE(Shows("Rank : "));
  EXPECT_FALSE(Shows("out of range"));
}

TEST_F(OldMapTest, TheTenthStageGivesItsCat) {
  // Nine stages are entered as cleared with three stars, both in the star list and through
  // StageSave, which leaves the tenth as the next to play.
  for (int stage = 1; stage < 10; ++stage) {
    save().stageStarsData.eventStage1.push_back(3);
    save().StageSave(OldMapWorld, stage, 3);
  }
  const auto owned = [] {
    return sql().First<int>("SELECT count(*) FROM Tbl_User_Item WHERE category_id = 1 AND item_id = ?", Sakura);
  };
  ASSERT_EQ(owned(), 0);
  Win("10");
  EXPECT_EQ(owned(), 1);
}

}  // namespace
