// Moves, time, and the ways in which a play ends.
#include "play.h"
#include "scenes/stage/stage.h"
#include "stage/talk_event.h"

namespace {

using Ending = Play;

TEST_F(Ending, TheFirstMoveSpendsOneLifeAndAContinueGivesExactlyFiveMoves) {
  OpenPlain();
  player().continuePoint = 2;
  // Two moves use up the play, and the continue then grants five. Lives fall from 5 to 4 over all
  // three moves made here, so neither the second move nor the first one after the continue costs
  // another.
  play->restTouch(2);
  EXPECT_EQ(player().chancePoint, 5);
  Move();
  Move();
  ASSERT_TRUE(play->resultFlag);
  Tap("Yes");
  game.Wait(3);
  EXPECT_FALSE(play->resultFlag);
  EXPECT_EQ(play->restTouch(), 5);
  EXPECT_EQ(player().continuePoint, 1);
  Move();
  EXPECT_EQ(play->restTouch(), 4);
  EXPECT_EQ(player().chancePoint, 4);
}

TEST_F(Ending, AGoalMetByTheLastMoveClears) {
  OpenPlain();
  play->restTouch(1);
  Win();
  AwaitEndButtons();
  EXPECT_FALSE(play->gameOver);
  EXPECT_EQ(player().stageClearTotal, 1);
  // The life spent on the first move has come back with the clear; a play given up ends with 4.
  EXPECT_GE(player().chancePoint, 5);
}

TEST_F(Ending, GivingUpEndsInAResultWithoutStars) {
  OpenPlain();
  Lose();
  AwaitEndButtons();
  EXPECT_TRUE(play->gameOver);
  EXPECT_EQ(player().stageGameOverTotal, 1);
  EXPECT_EQ(player().chancePoint, 4);
  EXPECT_EQ(WorldManager::GetStageNumber(), PlainStage);
  game.Run("expect no sprite result_star_1");
}

TEST_F(Ending, TheCatTakesThreeMovesAndTheRestBecomeScore) {
  OpenPlain();
  play->restTouch(11);
  Win();
  game.Until([&] { return play->plusScoreLabel->node().activeSelf(); }, "the bonus");
  // Of 11 moves the winning one takes 1, which leaves the 10 held in `restTouchClear`. The cat
  // takes 3 and the other 7 bring 3000 each: 21000.
  game.Run("expect text +21000");
  EXPECT_EQ(play->restTouchClear, 10);
  EXPECT_EQ(play->restTouch(), 0);
}

TEST_F(Ending, TheClockWaitsForTheFirstMoveAndForTheMenu) {
  OpenPlain();
  MakeTimed(60);
  player().shuffleNum = 1;
  Tap("Shuffle");
  Tap("No");
  game.Wait(2);
  EXPECT_EQ(play->timeGauge->restTime, 60);

  Move();
  game.Key(engine::Key::Back);
  const float paused = play->timeGauge->restTime;
  EXPECT_LT(paused, 60);
  game.Wait(2);
  // Exact equality is meant: under the menu the clock must not be touched at all. After the menu
  // closes, one second of the two waited is left as slack.
  EXPECT_EQ(play->timeGauge->restTime, paused);
  game.Key(engine::Key::Back);
  game.Wait(2);
  EXPECT_LT(play->timeGauge->restTime, paused - 1);
}

TEST_F(Ending, ATimedStageClearsOnlyAtTimeUp) {
  OpenPlain();
  MakeTimed(30);
  Win();
  // The goal is met, but with a clock running the result has to wait until the time is up.
  EXPECT_FALSE(play->resultFlag);
  AwaitEndButtons();
  EXPECT_EQ(play->timeGauge->restTime, 0);
  EXPECT_FALSE(play->gameOver);
}

TEST_F(Ending, AFlowerStageWhoseBoardStillMovesAtTimeUpIsWon) {
  OpenPlain();
  MakeTimed(30);
  play->scoreStar1 = 0;
  board->flowerNeed = board->flowerCurrent = 1;
  StartMove();
  // Makes sure that the board is still moving when the time is set to zero; on a resting board the
  // test would prove nothing.
  ASSERT_FALSE(board->CheckFree(false));
  play->timeGauge->restTime = 0;
  AwaitEndButtons();
  EXPECT_EQ(player().stageClearTotal, 1);
}

TEST_F(Ending, ALoopPlateTurnedOnAgainWhileTheBoardSettlesLosesThePlay) {
  OpenPlain();
  MakeTimed(30);
  play->scoreStar1 = 0;
  board->loopPlateExist = true;
  StartMove();
  play->timeGauge->restTime = 0;
  game.Frames();
  // Time is up, but the result waits for the board to settle. That leaves room for the plate count
  // to rise from 0 to 1, which breaks the goal again and must lose the play.
  EXPECT_FALSE(play->resultFlag);
  board->loopPlateTotal = 1;
  game.Run("until text Give up");
}

TEST_F(Ending, FlowersFlyToTheBoxOneByOneBeforeTheBonus) {
  OpenPlain();
  for (int i = 0; i < 3; ++i) board->GetNormalBlock().at(i * 7)->SetType(BlockType::Flower);
  board->flowerNeed = board->flowerCurrent = 3;
  play->scoreStar1 = 0;
  game.Frames();
  ASSERT_TRUE(play->CheckClear());
  // The two waits bracket the end of the flight: at 3.2 seconds the box shows `flower_box_2` and
  // the cat is hidden, and by 3.6 seconds the cat is there. A change to the pace of the flowers
  // has to be matched here.
  game.Wait(3.2f);
  EXPECT_EQ(play->flowerBox->spriteName(), "flower_box_2");
  EXPECT_FALSE(play->clearCatObject->activeSelf());
  game.Wait(0.4f);
  EXPECT_TRUE(play->clearCatObject->activeSelf());
  AwaitEndButtons();
}

TEST_F(Ending, AStalemateEndsThePlayBeforeTheClockCanClearIt) {
  OpenPlain();
  MakeTimed(30);
  Win();
  play->timeGauge->restTime = 0.5f;
  play->Stalemate();
  AwaitEndButtons();
  // Far longer than the half second left on the clock, so a late clear at time up would show in
  // the totals.
  game.Wait(10);
  EXPECT_EQ(player().stageClearTotal, 0);
  EXPECT_EQ(player().stageGameOverTotal, 1);
}

TEST_F(Ending, AStalemateWaitsForTheTalkBeforePlay) {
  // Stage 20 opens with a talk; here its board is all wall.
  engine::world::RegisterScene("Stage", [](engine::Node& root) {
    scenes::BuildStageScene(root);
    root.GetInChildren<BlockManager>(engine::Search::All)->plan =
        BoardPlan{.colorTotal = 3, .layout = std::u32string(99, U'g')};
  });
  Open(20, 19);
  ASSERT_TRUE(play->talkEvent->node().activeSelf());
  // The stalemate is already known at this point, but its window is held back until the talk has
  // been skipped.
  ASSERT_TRUE(board->stalemateFlag);
  ASSERT_FALSE(board->stalemateTextWindow->openFlag());
  SkipTalk();
  game.Run("expect text Impossible!");
  Tap("Stalemate/OK");
  AwaitEndButtons();
  EXPECT_TRUE(play->gameOver);
  EXPECT_FALSE(play->talkEvent->node().activeSelf());
}

TEST_F(Ending, AStalemateAfterTheClearIsIgnored) {
  OpenPlain();
  Win();
  play->Stalemate();
  AwaitEndButtons();
  EXPECT_EQ(player().stageGameOverTotal, 0);
}

TEST_F(Ending, AFinishedGoalMakesRoomInItsRow) {
  OpenPlain();
  board->clearBlockATotal = board->plateTotal = board->enemyTotal = 3;
  game.Frames();
  const float before = play->enemyIcon->localPosition.x;
  board->plateTotal = 0;
  game.Frames();
  // The plate goal is done, so the enemy icon moves up by one place. The blocks and enemies still
  // open then keep the reached score from ending the play.
  EXPECT_FLOAT_EQ(play->enemyIcon->localPosition.x, before - play->layoutWidth);
  EXPECT_EQ(play->enemyRestLabel->text(), "x3");
  Win();
  EXPECT_FALSE(play->resultFlag);
}

}  // namespace
