/*
 * Plays single moves on drawn boards and checks what is released, what is born from it and what it
 * scores. Most rules stand in a table of pictures taken after a given number of waves; rules about
 * timing, cascades and falling have tests of their own. The last tests go through the pointer,
 * from press to release, and so cover selection, dragging and the hint as well.
 */
#include "board/board_test.h"

namespace {

using Match = BoardTest;

// The picture is taken right after the given number of waves, when the cells already hold what
// fell into them. A score is the released blocks' points times the number of the wave: in the case
// of 600 + 680, the second wave released 340 points and counted them twice.
struct Case {
  const char* name;
  Drawing before;
  Cell from, to;
  int waves;
  Drawing after;
  int score;
};

// clang-format off
const Case Cases[] = {
  {"three in a row", {"B.Y.",
                      "RR.R"}, {3, 1}, {2, 1}, 1, {"???.",
                                                   "B.Y."}, 60},
  {"a row of four makes a column blast where the player swapped",
   {"..R.",
    "RR.R"}, {2, 0}, {2, 1}, 1, {"??.?",
                                 "..|."}, 120},
  {"a column of four makes a row blast", {"R.", "R.", ".R", "R."}, {1, 2}, {0, 2}, 1, {"?.", "?.", "?.", "-."}, 80},
  {"five make a rainbow", {"..R..",
                           "RR.RR"}, {2, 0}, {2, 1}, 1, {"??.??",
                                                         "..@.."}, 200},
  {"a corner makes a bomb", {".R..",
                             ".R..",
                             "R.RR"}, {0, 2}, {1, 2}, 1, {".???",
                                                          ".?..",
                                                          ".O.."}, 100},
  {"a row blast stops at a stone, which cracks",
   {"..R....",
    "-R.B石Y."}, {2, 0}, {2, 1}, 1, {"????...",
                                     "....割Y."}, 380},
  {"blasts chain", {"..R.B",
                    "-R..|",
                    "....B"}, {2, 0}, {2, 1}, 1, {"?????",
                                                  "....?",
                                                  "....?"}, 700},
  {"a plus takes its four neighbours", {".B..",
                                        "R+.R",
                                        ".B.."}, {3, 1}, {2, 1}, 1, {"???.",
                                                                     ".?..",
                                                                     ".?.."}, 100},
  {"a bomb clears its square and stays for a second blast",
   {".....",
    "RO.R.",
    "....B"}, {3, 1}, {2, 1}, 1, {"???..",
                                  "???..",
                                  "?Q?.B"}, 310},
  {"crates break beside a run, and cages open in one",
   {"6R.R",
    "3d.3"}, {3, 0}, {2, 0}, 1, {"R??.",
                                 "33.3"}, 60},
  {"blocks fall past a wall", {"B...", "g...", "RR.R"}, {3, 2}, {2, 2}, 1, {"???.", "g...", "B..."}, 60},

  {"a rainbow takes its partner's colour", {"B.RB",
                                            "@BY."}, {0, 1}, {1, 1}, 1, {"??R?",
                                                                         "?.Y."}, 80},
  {"the same, dragged the other way", {"B.RB",
                                       "@BY."}, {1, 1}, {0, 1}, 1, {"??R?",
                                                                    "?.Y."}, 80},
  {"two rainbows clear the board, setting nothing off", {"B-石", "@@Y"}, {0, 1}, {1, 1}, 1, {"??石", "??_"}, 380},
  {"two lines become crosses", {"....", ".-|."}, {1, 1}, {2, 1}, 1, {"....", ".ZZ."}, 600},
  {"which then go off", {"B..B", ".-|."}, {2, 1}, {1, 1}, 2, {"????", "B??B"}, 600 + 680},
  {"a bomb and a line make a square of crosses", {"....", "O-..", "...."}, {0, 1}, {1, 1}, 1,
   {"ZZZ.", "-ZZ.", "ZZZ."}, 290},
  {"two bombs spread", {".....", ".OO.3"}, {1, 1}, {2, 1}, 1, {"QQQQ.", "QQQQ3"}, 420},
  {"a rainbow and a bomb make bombs of a colour", {"R.B.", "@O.R"}, {0, 1}, {1, 1}, 1, {"Q.B.", "Q_.Q"}, 210},
  {"the slow block clears itself", {"B.", "k."}, {0, 1}, {1, 1}, 1, {"B?", ".."}, 20},
};
// clang-format on

TEST_F(Match, Pictures) {
  for (const Case& test : Cases) {
    SCOPED_TRACE(test.name);
    Lay(test.before);
    Swap(test.from, test.to);
    // Waiting until the board settles would be too long: crosses and bombs about to go off, drawn
    // Z and Q, would be gone from the picture.
    Waves(test.waves);
    EXPECT_EQ(Picture(), test.after);
    EXPECT_EQ(score, test.score);
    EXPECT_EQ(heard->swaps, 1);
  }
}

// The colour is red, as a line's is. Each red block becomes a row or a column line by chance,
// hence the pattern, and the rainbow's own cell is a hole. Half a second is 30 frames: after 25
// nothing has gone off, after 35 it has.
TEST_F(Match, ARainbowAndALineMakeLinesThatWaitHalfASecond) {
  Lay({"R.B.", "@-.R"});
  Swap({1, 1}, {0, 1});
  Waves(1);
  EXPECT_THAT(engine::Join(Picture(), "/"), testing::MatchesRegex("[HV].B./H_.[HV]"));
  Frames(25);
  EXPECT_EQ(waves, 1);
  Frames(10);
  EXPECT_EQ(waves, 2);
}

TEST_F(Match, ASwapWithoutARunBouncesAndTakesNoTurn) {
  Lay({"RB!."});
  Swap({0, 0}, {1, 0});
  // Ten frames in, the blocks are visibly on their way, which shows that the swap was played and
  // taken back rather than refused.
  Frames(10);
  EXPECT_GT(At({0, 0}).blockPos().x, 20);
  Settle();
  EXPECT_EQ(Picture(), Drawing{"RB~."});
  EXPECT_EQ(heard->swaps + heard->turns, 0);
  EXPECT_EQ(At({2, 0}).timeBombCount, 3);
}

// The move stands three reds in column 2. When they go, the blue block on top drops between the
// two blues of row 3 and makes the second wave, worth 60 times 2. Two waves are still one turn.
TEST_F(Match, CascadesMultiplyTheScoreAndEndOneTurn) {
  Lay({"..B..", "..R..", "..R..", ".B.B.", "..R.."});
  Move({2, 4}, {2, 3});
  EXPECT_EQ(score, 60 + 2 * 60);
  EXPECT_EQ(heard->turns, 1);
  EXPECT_EQ(board->colorReleaseCounts[0], 3);
  EXPECT_EQ(board->colorReleaseCounts[1], 3);
}

// Setting judgeFlag makes the board look for runs without a swap. Four in a row would otherwise
// leave a line.
TEST_F(Match, NoLineIsBornBeforeTheFirstSwap) {
  Lay({"RRRR"});
  board->judgeFlag = true;
  Settle();
  EXPECT_EQ(Picture(), Drawing{"????"});
}

// The stone blocks the way from above and both upper neighbours could slide in; the left one, B,
// goes first.
TEST_F(Match, BlocksSlideInUnderAnObstacleFromTheLeft) {
  Lay({"B石Y", ".R.", "..."});
  At({1, 1}).ReleaseTweenStart();
  Settle();
  EXPECT_EQ(Picture(), (Drawing{"?石Y", ".B.", "..."}));
}

TEST_F(Match, NewBlocksComeInFromTheTopEvenUnderAHedge) {
  Lay({"*", "*", "."});
  At({0, 2}).ReleaseTweenStart();
  Waves(1);
  // The hedges fill rows 0 and 1, so the new block starts in the row above the board, three cells
  // over its place in row 2.
  EXPECT_EQ(At({0, 2}).blockPos().y, 3 * board->blockOffsetY);
}

// Each cell shows what it holds, however many blocks passed through it on the way.
TEST_F(Match, MarksFallWithTheirBlocksAndLeaveNoneBehind) {
  // Compares what each cell displays with the rules of the type it now holds. The name of a mark
  // is read only while the mark is shown, because a hidden sprite's name tells nothing.
  const auto expectLooks = [this] {
    for (const Block* cell : board->cells()) {
      SCOPED_TRACE(testing::Message() << cell->indexX << "," << cell->indexY);
      const Block::Attribute& rules = cell->attribute();
      EXPECT_EQ(cell->sprite->spriteName(), rules.spriteNames.at(cell->blockColor).name());
      const engine::SpriteName& mark = rules.onSpriteName;
      EXPECT_EQ(cell->hideSprite->node().activeSelf(), !mark.empty());
      if (!mark.empty()) {
        EXPECT_EQ(cell->hideSprite->spriteName(), mark.name());
      }
      EXPECT_EQ(cell->bonusParticle->isPlaying(), !rules.bonusParticleMaterialList.empty());
      EXPECT_EQ(cell->life->activeSelf(), rules.lifePoint > 1);
    }
  };
  Lay({"-...", "O...", "B...", "Y...", "YY.Y"});
  Move({3, 4}, {2, 4});
  EXPECT_EQ(Picture(), (Drawing{"???.", "-...", "O...", "B...", "Y..."}));
  expectLooks();

  // Two holes in a column: the released block between them comes down and goes up again in the same frame.
  Lay({"@..", "R..", "-..", "B..", "Y.."});
  // The row blast falls by one cell and the rainbow by two, so each has to take its marks along
  // over a different distance.
  At({0, 1}).ReleaseTweenStart();
  At({0, 3}).ReleaseTweenStart();
  Waves(1);
  EXPECT_EQ(Picture(), (Drawing{"?..", "?..", "@..", "-..", "Y.."}));
  expectLooks();
}

class Touch : public BoardTest {
 protected:
  void SetUp() override {
    Lay({"RR.R3", "BB.B.", "YY.Y."});
    // Lay leaves the board marked as a stalemate; here it is to behave as in play.
    board->stalemateFlag = false;
  }
  // Input is read once a frame, so press, move and release each need a frame of their own.
  // Positions are in screen units with y pointing up: {0, 80} from the top row leaves the board.
  void Drag(Cell cell, engine::Vec2 by) {
    const engine::Vec2 from = board->ScreenPosition(At(cell));
    engine::input::PressPointer(from);
    Frames(1);
    engine::input::MovePointer(from + by);
    Frames(1);
    engine::input::ReleasePointer(from + by);
    Frames(1);
  }
  void Tap(Cell cell) { Drag(cell, {0, 0}); }
};

TEST_F(Touch, ADragSwapsUnlessItLeavesTheBoard) {
  Drag({3, 0}, {0, 80});
  EXPECT_TRUE(board->Settled());
  EXPECT_FALSE(board->catchBlock);
  Drag({3, 0}, {-30, 10});
  EXPECT_EQ(heard->swaps, 1);
}

TEST_F(Touch, TwoTapsSwapAndAnObstacleKeepsTheSelection) {
  Tap({0, 2});
  // The second tap is no neighbour of the first, so it moves the selection instead of swapping.
  // The crate can't be selected and leaves it where it is, and the tap on the cell to the left
  // completes the swap.
  Tap({3, 0});
  Tap({4, 0});
  EXPECT_EQ(board->catchBlock, &At({3, 0}));
  Tap({2, 0});
  EXPECT_EQ(heard->swaps, 1);
}

TEST_F(Touch, NothingIsCaughtOnceSwapsHaveEnded) {
  board->swapEndFlag = true;
  Drag({3, 0}, {-40, 0});
  EXPECT_TRUE(board->Settled());
}

// Three seconds are 180 frames; the checks stand at 170 and 190. The two blocks of the hint must
// make a real move, and the mark must be gone a frame after it.
TEST_F(Touch, TheHintShowsAMoveAfterThreeQuietSeconds) {
  board->InitHint();
  Frames(170);
  EXPECT_FALSE(board->hintMark->node().activeSelf());
  Frames(20);
  EXPECT_TRUE(board->hintMark->node().activeSelf());
  board->PlaySwap(*board->hintBlockA, *board->hintBlockB);
  Frames(1);
  EXPECT_EQ(heard->swaps, 1);
  EXPECT_FALSE(board->hintMark->node().activeSelf());
}

}  // namespace
