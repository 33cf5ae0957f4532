// An old-map event against the local server, by taps.
#include "board/block_manager.h"
#include "online_test.h"
#include "stage/stage_mode_manager.h"

namespace {

class OldMapTest : public OnlineTest {
 protected:
  void SetUp() override {
    game.Run("set device.country US");
    game.Run("date 2025-06-18T12:00:00");
    ReachTitle();
    data().userName = "Tama";
    data().newUser = 0;
    ClearStages({3, 2});
  }
};

TEST_F(OldMapTest, AFirstClearGivesTheTreasureAndIsRanked) {
  Load();
  game.Wait(1);
  Tap("LoginBonusWindow/OK");
  Tap("EventButton/Open");
  EXPECT_TRUE(Shows("Stage 1 Clear"));
  EXPECT_FALSE(drive::FindObject("Event/Ranks"));
  Tap("Event/Play");
  game.Wait(3);
  Tap("1");
  Tap("ReadyWindow/Play");
  game.Run("until scene Stage");
  game.Wait(6);

  // Any move wins, whatever the stage asks for.
  auto& play = The<StageModeManager>();
  BlockManager& board = *play.blockManager;
  board.plateTotal = board.enemyTotal = board.clearBlockATotal = board.clearBlockBTotal = board.clearBlockCTotal = 0;
  std::ranges::fill(play.colorRestTotals, 0);
  play.scoreStar1 = 1;
  game.Run("hints 1");
  for (int second = 0; second < 60 && !Shows("Event reward"); ++second) game.Wait(1);
  EXPECT_TRUE(Shows("Event reward"));

  Load("Ranking");
  EXPECT_TRUE(Shows("Rank : "));
  EXPECT_FALSE(Shows("out of range"));
}

}  // namespace
