/*
 * Checks one kind of obstacle or board feature per test on a small drawn board, mostly by passing
 * a turn and reading the picture and the counters afterwards. PassTurn releases the cells 0 to 2
 * of the top row, so what lies directly below them is hit and what lies further off only feels the
 * end of the turn. Other tests call ReleaseTweenStart on a cell to hit it without a move. Where a
 * test needs the state between two releases it waits with Waves, otherwise until the board has
 * settled.
 */
#include "board/board_test.h"
#include "board/gimmicks/boss_gauge.h"
#include "board/gimmicks/clover.h"
#include "engine/ui/label.h"

namespace {

using Gimmick = BoardTest;

// The turn hits cells 0 to 2. Plates 1, 2, 1 become 0, 1, 1, which takes plateTotal from 3 to 2,
// and the loop plate turns off. The second turn breaks the plate of cell 1 and turns the loop
// plate on again.
TEST_F(Gimmick, PlatesBreakAndLoopPlatesFlip) {
  Lay({"...."}, {"12回1"});
  ASSERT_EQ(board->plateTotal, 3);
  PassTurn();
  EXPECT_EQ(board->plateTotal, 2);
  EXPECT_EQ(board->loopPlateTotal, 0);
  EXPECT_EQ(At({1, 0}).plateSprite->spriteName(), "block_6_1");
  Frames(30);
  EXPECT_EQ(At({2, 0}).plateSprite->spriteName(), "block_37_5");
  PassTurn();
  EXPECT_EQ(board->plateTotal, 1);
  EXPECT_EQ(board->loopPlateTotal, 1);
  // Once the result is in, a release no longer turns loop plates, so the count stays at 1.
  board->ResultAction(true);
  PassTurn();
  EXPECT_EQ(board->loopPlateTotal, 1);
}

// The wall makes row 1 the lowest cell of the cat's column, so falling one cell is enough to be
// collected.
TEST_F(Gimmick, ACatIsCollectedAtTheBottom) {
  Lay({"a...", "RR.R", "g..."});
  ASSERT_EQ(board->clearBlockATotal, 1);
  Move({3, 1}, {2, 1});
  EXPECT_EQ(board->clearBlockATotal, 0);
  EXPECT_EQ(Picture(), (Drawing{"???.", "?...", "g..."}));
}

// Both are due in the same refill of two cells; the cat takes the first and the key has to take
// the other.
TEST_F(Gimmick, AKeyThatIsDueDoesNotReplaceANewCat) {
  Lay({"...."});
  board->clearBlockExistMax = board->clearBlockATotal = board->keyCreateNum = 1;
  for (const int x : {0, 1}) At({x, 0}).ReleaseTweenStart();
  Waves(1);
  EXPECT_EQ(Picture(), Drawing{"a鍵.."});
}

TEST_F(Gimmick, RibbonsComeOffOneByOneOrAllAtOnceUnderASpecial) {
  Lay({"りリ.R"});
  Move({3, 0}, {2, 0});
  EXPECT_EQ(Picture(), Drawing{"?り?."});
  EXPECT_EQ(board->ribbonTotal, 1);

  // The swap puts the double ribbon into a run of four, on the cell where the line is born, so
  // both layers go at once.
  Lay({"..リ.", "RR.R"});
  Move({2, 0}, {2, 1});
  EXPECT_EQ(At({2, 1}).type, Type::LineYRelease);
  EXPECT_EQ(board->ribbonTotal, 0);
}

// Each plant beside the release moves on one stage, and an open flower goes back to a seed. The
// flower in column 3 is out of reach and stays open.
TEST_F(Gimmick, PlantsGrowBesideARelease) {
  Lay({"....", "種芽花花"});
  PassTurn();
  EXPECT_EQ(Picture()[1], "芽花種花");
  EXPECT_EQ(board->flowerCurrent, 2);
  EXPECT_EQ(board->flowerNeed, 4);
}

// These colours count from 1: the turn's blocks have blockColor 2, which a 3 answers to. The
// clover needs a hit for each of two turns.
TEST_F(Gimmick, AColouredSeedAndACloverHeedOnlyTheirColours) {
  Lay({"....", "色色二."});
  At({0, 1}).colorFlower = 3;
  At({1, 1}).colorFlower = 1;
  for (Clover::Leaf& leaf : At({2, 1}).clover->leafList) leaf.color = 3;
  PassTurn();
  EXPECT_EQ(Picture()[1], "芽種~.");
  EXPECT_EQ(At({0, 1}).sprite->spriteName(), "block_41_2_3");
  EXPECT_EQ(board->cloverCurrent, 0);
  PassTurn();
  EXPECT_EQ(board->cloverCurrent, 1);
  EXPECT_EQ(Picture()[1], "花種?.");
}

TEST_F(Gimmick, ATimeBombTakesAMoveAndTheOthersWaitATurn) {
  Lay({"....", "!..#"});
  for (int turn = 0; turn < 2; ++turn) PassTurn();
  EXPECT_EQ(At({0, 1}).hideSprite->spriteName(), "num_1");
  EXPECT_EQ(heard->tolls, "");
  PassTurn();
  EXPECT_EQ(heard->tolls, "1");
  EXPECT_EQ(At({0, 1}).type, Type::Normal);
  EXPECT_EQ(At({3, 1}).timeBombCount, 2);
}

// The first eater is far from the release and spreads to a second cell. On the other board the
// release beats one eater, and that keeps the remaining one from spreading in the same turn.
TEST_F(Gimmick, EatersSpreadUnlessOneWasBeaten) {
  Lay({"....", "....", "....", ".z.."});
  PassTurn();
  EXPECT_EQ(std::ranges::count(engine::Join(Picture(), ""), 'z'), 2);

  Lay({"....", "z...", "....", "..z."});
  PassTurn();
  EXPECT_EQ(std::ranges::count(engine::Join(Picture(), ""), 'z'), 1);
}

TEST_F(Gimmick, EnemiesLoseLifeAndBossesShowIt) {
  Lay({"gnggggg", "gigtgug"});
  ASSERT_EQ(board->enemyTotal, 4);
  ASSERT_EQ(board->bossGauges.size(), 2u);
  EXPECT_EQ(board->bossGauges[1]->node().localPosition.x, 90);
  // One hit takes half of the small enemy's bar but only a tenth of the boss's.
  for (const Cell cell : {Cell{1, 0}, Cell{3, 1}}) At(cell).ReleaseTweenStart();
  Settle();
  EXPECT_EQ(At({1, 0}).lifeValue->localScale.x, 0.5f);
  EXPECT_FLOAT_EQ(board->bossGauges[0]->gauge->fillAmount, 0.9f);

  At({3, 1}).SetLife(1);
  At({3, 1}).ReleaseTweenStart();
  Settle();
  EXPECT_EQ(board->enemyTotal, 3);
  EXPECT_EQ(board->bossGauges.size(), 1u);
}

TEST_F(Gimmick, GiantsAreNinetyUnitsWide) {
  Lay({"op"});
  for (const Block* giant : board->cells())
    EXPECT_FLOAT_EQ(giant->sprite->size.x * giant->sprite->node().localScale.x, 90);
}

// The release above the ghost is what sets it off; the row blast and the rainbow turn into crates
// wherever they lie.
TEST_F(Gimmick, AGhostTurnsSpecialsIntoCrates) {
  Lay({".....", "l.-.@"});
  PassTurn();
  EXPECT_EQ(Picture()[1], "?.3.3");
}

TEST_F(Gimmick, ABoxOpensAndAPopperTakesSevenBlocks) {
  Lay({"....", "h&..", "....", "...."});
  for (const int x : {0, 1}) At({x, 0}).ReleaseTweenStart();
  Waves(1);
  EXPECT_EQ(std::ranges::count(engine::Join(Picture(), ""), '@'), 1);
  // Its picks may fall on the two blocks that set it off.
  EXPECT_THAT(score, testing::AllOf(testing::Ge(8 * 20), testing::Le(10 * 20)));
}

// Walls leave the enemy a single corridor to the right, so a second step in the same turn would
// show.
TEST_F(Gimmick, AnEnemyStepsOnceATurn) {
  Lay({"....", "gggg", "gi..", "gggg"});
  PassTurn();
  EXPECT_EQ(Picture()[2], "g.~.");
}

TEST_F(Gimmick, SlowMotionRunsDownAndGivesTheClockBack) {
  Lay({"...."});
  engine::clock::SetTimeScale(0.5f);
  board->slowTime = board->slowTimer = 1;
  board->showSlowGauge = true;
  board->slowUI->SetActive(true);
  // The timer runs on the slowed clock: 60 frames at half speed take 0.5 from a timer of 1.
  Frames(60);
  EXPECT_NEAR(board->slowGauge->localScale.x, 0.5f, 0.02f);
  Frames(65);
  EXPECT_EQ(engine::clock::TimeScale(), 1);
  EXPECT_FALSE(board->slowUI->activeSelf());
}

// No door is waiting, so the key that reached the lowest row leaves it, its column drops by one
// and the key enters again at the top.
TEST_F(Gimmick, AKeyAtTheBottomComesBackAtTheTop) {
  Lay({"....", "鍵...", "RR.R"});
  Move({3, 2}, {2, 2});
  EXPECT_EQ(Picture(), (Drawing{"鍵??.", "?...", "...."}));
}

TEST_F(Gimmick, RailsAllowOneAxis) {
  Lay({"..R.", "RR.R"}, {"....", "..x."});
  EXPECT_FALSE(board->SwapSuccess(At({3, 1}), At({2, 1})));
  EXPECT_TRUE(board->SwapSuccess(At({2, 0}), At({2, 1})));
}

TEST_F(Gimmick, VinesGrowBackOverThreeMoves) {
  Lay({".....", "....."}, {".....", "....="});
  Block& held = At({4, 1});
  EXPECT_FALSE(held.Swappable());
  held.ReleaseTweenStart();
  Settle();
  for (int turn = 0; turn < 3; ++turn) {
    EXPECT_TRUE(held.Swappable());
    PassTurn();
  }
  EXPECT_FALSE(held.Swappable());
}

// The row moves left by one: B and Y advance, Y passing over the stone, and R goes round to the
// right end. The square turns clockwise about its centre at column 1, row 2, and leaves B outside
// it alone.
TEST_F(Gimmick, ConveyorsShiftAfterAMoveAndJumpWhatCannotRide) {
  Lay({"....", "RB石Y"}, {"....", "←..."});
  PassTurn();
  EXPECT_EQ(Picture()[1], "BY石R");

  Lay({"....", "R..B", "....", "Y..."}, {"....", "....", ".■..", "...."});
  PassTurn();
  EXPECT_EQ(Picture(), (Drawing{"???.", ".R.B", "Y...", "...."}));
}

TEST_F(Gimmick, ASquareOffTheBoardOrWithoutRidersStandsStill) {
  Lay({"....gg", "....g."}, {"......", ".....□"});
  PassTurn();
  EXPECT_EQ(Picture(), (Drawing{"???.gg", "....g."}));
}

TEST_F(Gimmick, ABlackHoleSwallowsOneBlockAMove) {
  Lay({"....", "...."}, {"....", "⑥..."});
  PassTurn();
  EXPECT_EQ(std::ranges::count(engine::Join(Picture(), ""), '3'), 1);
}

// Neighbouring shapes count as one door, and a plain block within it is held as well as the cells
// drawn as door.
TEST_F(Gimmick, AKeyOpensADoorOfTwoMergedShapes) {
  Lay({"....", "..扉鍵", "...."}, {".しし.", "....", "...."});
  ASSERT_EQ(board->lockDoorList.size(), 1u);
  EXPECT_FALSE(At({1, 1}).Swappable());

  Lay({"....", "扉.扉.", "鍵..."}, {"ししし.", "....", "...."});
  Move({0, 2}, {0, 1});
  EXPECT_TRUE(board->lockDoorList.empty());
  EXPECT_THAT(engine::Join(Picture(), ""), testing::Not(testing::ContainsRegex("扉|鍵")));
  EXPECT_TRUE(At({1, 1}).Swappable());
}

TEST_F(Gimmick, AScoreDoorsCellsClearInTheNextWave) {
  Lay({"......", ".....扉"}, {"....す.", "......"});
  PassTurn();
  EXPECT_EQ(At({5, 1}).type, Type::LockDoor);
  EXPECT_EQ(board->lockDoorList.at(0)->needScoreLabel->text(), "3000");
  score = 2990;
  PassTurn();
  EXPECT_EQ(Picture()[1], "......");
  // The turn's 60 points lift the score to 3050, past 3000. The door's cell then goes in the
  // second wave, where its 20 points count double.
  EXPECT_EQ(score, 2990 + 60 + 2 * 20);
}

}  // namespace
