// Stars, cats, treasures and the scores of events.
#include "core/data/database_manager.h"
#include "engine/io/http.h"
#include "engine/text/number.h"
#include "online/event_ranking_manager.h"
#include "play.h"
#include "progression/stage_map_manager.h"
#include "services/ads/ad_manager.h"
#include "shop/diamond_shop.h"
#include "stage/talk_event.h"

namespace {

using Category = BuyDiamondWindow::Category;
using testing::ElementsAre;

// These tests set up static game state first and open the stage second, since the stage is opened
// under the mode, event and treasure in force at that moment. Most then call OpenClear directly
// instead of playing to a win, and wait for the end buttons when the outcome arrives only as the
// result runs out.
struct Result : Play {
  // Counts the rows the player owns for one cat, so a grant made twice would show as 2 and not
  // pass for a single one.
  static int CatRows(int catNo) {
    return static_cast<int>(SaveData::instance->oRMAccess->GetDataItemList(ItemCategory::Cat, catNo).size());
  }
  void OpenEvent() {
    StageData::SetEventStageData(5, 5, 9, 9);
    StageData::EndlessEventFlag(true);
    Open(1, 0);
  }
  // A rare cat of that moment is certain.
  void OpenWithRareCat(ORMAccessMst::SpecialStageNo moment) {
    DatabaseManager& master = *SaveData::instance->oRMAccessMst->dbManager;
    const std::string mark = std::to_string(static_cast<int>(moment));
    // Only the chosen moment's row survives among these three stage numbers, so a cat of another
    // moment cannot turn up and confuse the test. Both statements have to run before the stage
    // opens.
    master.Execute("DELETE FROM mst_cat WHERE stage_no IN (-4, -5, 8) AND stage_no <> " + mark);
    master.Execute("UPDATE mst_cat SET condition_patterns1 = 1, condition_patterns1_value = 100 WHERE stage_no = " +
                   mark);
    OpenPlain();
  }
  void EnterOldMap() {
    StageData::OldMapEventFlag(true);
    WorldManager::worldMode = WorldManager::Mode::Event1;
  }
};

TEST_F(Result, StarsFollowTheThresholdsAndAReplayNeverLowersThem) {
  // The score is set to the third threshold less belowThird. One point short wins two stars, which
  // replace a stored 1 but leave a stored 3 alone. The last row is clamped to a score of 0 and
  // still wins one star, while the stored 2 stays.
  const struct {
    int stored, belowThird, won, kept;
  } cases[] = {{1, 0, 3, 3}, {1, 1, 2, 2}, {3, 1, 2, 3}, {2, 1'000'000, 1, 2}};
  for (const auto& row : cases) {
    OpenPlain();
    player().stageStars.back() = row.stored;
    play->score->currentValue = std::max(play->scoreStar3 - row.belowThird, 0);
    play->OpenClear();
    EXPECT_EQ(play->starTotal, row.won);
    EXPECT_EQ(player().stageStars.back(), row.kept);
    EXPECT_EQ(WorldManager::GetStageNumber(), PlainStage + 1);
    // Lets this result run to its end before the next row opens the stage again.
    AwaitEndButtons();
  }
}

TEST_F(Result, EveryLevelUpLeadsOnToTheButtons) {
  // The levels that open a feature show a second window, and the last one has a full meter.
  const auto levels = SaveData::instance->oRMAccessMst->GetMstLevelAll();
  for (int level : {2, 3, 4, 5, levels.back().id}) {
    SCOPED_TRACE(level);
    player().newUser = 1;
    player().level = level - 1;
    // Refreshes nextLevel for the level just written; the star count below is taken from it.
    SaveData::instance->LoadLevel();
    Open(PlainStage, PlainStage - 1);
    // Comes after Open, which fills in a star for each stage already cleared. With all records at
    // zero but the first, the total is one star short of the next level: if that needs 10, 9 are
    // stored, and the single star any clear brings is enough.
    player().stageStars.assign(PlainStage - 1, 0);
    player().stageStars[0] = SaveData::instance->nextLevel->star - 1;
    play->OpenClear();
    AwaitEndButtons();
    EXPECT_EQ(player().level, level);
  }
}

TEST_F(Result, ARareCatIsAnnouncedAtTheFirstMoveAndWonByTheClear) {
  OpenWithRareCat(ORMAccessMst::SpecialStageNo::StageStart);
  StartMove();
  game.Wait(1);
  game.Run("expect text Rare cat found");
  EXPECT_TRUE(board->stopFlag);
  Tap("OK");
  EXPECT_FALSE(board->stopFlag);
  play->OpenClear();
  // Checked without waiting for the buttons, so the cat has to be granted within OpenClear itself.
  EXPECT_EQ(CatRows(play->mst_cat->id), 1);
}

TEST_F(Result, TheContinuesRareCatIsAnnouncedWithTheOfferAndWonAfterIt) {
  OpenWithRareCat(ORMAccessMst::SpecialStageNo::StageContinue);
  player().continuePoint = 1;
  // Leaves one move, which the next line spends, so that the offer to continue comes up.
  play->restTouch(1);
  Move();
  EXPECT_FALSE(play->mst_cat);
  game.Run("until text Rare cat found");
  Tap("OK");
  // Closing the announcement does not free the board here, unlike at the first move, because the
  // offer is still waiting for its answer.
  EXPECT_TRUE(board->stopFlag);
  Tap("Yes");
  Win();
  AwaitEndButtons();
  EXPECT_EQ(CatRows(play->mst_catContinue->id), 1);
}

TEST_F(Result, ThePlayLogTellsColoursMovesAndScore) {
  OpenPlain();
  std::string log;
  // Every request gets an empty reply while this is in place, and only the play log's form is
  // kept. The lambda refers to the local log, so it has to be taken out again before the test
  // returns.
  engine::http::Intercept([&](const std::string& url, const std::optional<engine::HttpForm>& form) {
    if (url.ends_with("/history/insertUserAction2_2")) log = engine::EncodeForm(*form);
    return std::optional(engine::HttpReply{});
  });
  play->colorRestTotals[1] = 7;
  board->colorReleaseCounts[1] = 9;
  play->restTouchClear = 4;
  play->score->currentValue = OutOfReach;
  play->OpenClear();
  game.Frames(2);
  engine::http::Intercept({});
  // Each colour takes two fields, the rest total and then the release count: index 0 fills state01
  // and state02, and index 1 gives the 7 and 9 in state03 and state04. The two values differ so
  // that a swapped pair would show.
  EXPECT_THAT(log, testing::StartsWith("state01=0&state02=0&state03=7&state04=9&state05=0"));
  EXPECT_THAT(log, testing::HasSubstr("&action_category=4&action_state01=8&action_state02=3&"));
  EXPECT_THAT(log, testing::EndsWith("user_state01=4&user_state02=20&user_state03=90000000&user_state04=0&app_ver=3"));
}

TEST_F(Result, TheLastStageSaysSoAndStaysCurrent) {
  // The mode is set before the total and the star list are asked for, so that both belong to the
  // difficult stages. All but the last stage then get a star, and the clear supplies the one that
  // is missing.
  WorldManager::worldMode = WorldManager::Mode::Difficult;
  StageData::EndlessEventFlag(false);
  const int last = WorldManager::GetStageTotal();
  WorldManager::GetStageStars()->assign(last - 1, 1);
  Open(last, PlainStage);
  play->OpenClear();
  game.Until([&] { return play->lastStageClearWindow->openFlag(); }, "the notice");
  EXPECT_EQ(WorldManager::GetStageStarsCount(), last);
  EXPECT_EQ(WorldManager::GetStageNumber(), last);
  EXPECT_FALSE(StageModeManager::firstClearFlag);
  EXPECT_EQ(player().chancePoint, 6);
  EXPECT_EQ(player().level, 1);
}

TEST_F(Result, TheButtonsWaitForTheInterstitial) {
  DiamondShop::AdDispStage(1);
  // Makes the advertisement certain instead of a matter of chance.
  Halv::Android::Ad::AdManager::ResultInterstatialPercent = 100;
  OpenPlain();
  Lose();
  game.Wait(12);
  EXPECT_FALSE(play->resultEndButtonList[0]->activeSelf());
  Tap("Close");
  AwaitEndButtons();
}

TEST_F(Result, AStageBeyondAGapStoresNothing) {
  Open(PlainStage, 2);
  play->OpenClear();
  // Stars are kept by position, so a clear with earlier stages missing has no place in the list.
  // Neither the list in memory nor the table may change.
  EXPECT_THAT(player().stageStars, ElementsAre(1, 1));
  game.Run("expect sql user select count(*) = 0 from Tbl_Stage");
}

TEST_F(Result, ReplayingUndoesTheStepToTheNextStageAndWorld) {
  const int last = StageMapManager::CurrentStageMap()->stageMax;
  WorldManager::SetWorldNumber(0);
  Open(last, last - 1);
  // A first clear of the map's last stage moves on both the stage and the world, and
  // RetrySameStage has to take back both along with the flag.
  play->OpenClear();
  EXPECT_EQ(WorldManager::GetWorldNumber(), 1);
  EXPECT_TRUE(StageModeManager::firstClearFlag);
  play->RetrySameStage();
  EXPECT_EQ(WorldManager::GetStageNumber(), last);
  EXPECT_EQ(WorldManager::GetWorldNumber(), 0);
  EXPECT_FALSE(StageModeManager::firstClearFlag);
}

TEST_F(Result, ACatTreasureSurvivesALossAndIsGrantedOnce) {
  constexpr int CatNo = 30;
  EnterOldMap();
  // The treasure is static and outlives the stage. The loss leaves it in place for the second
  // Open, and the clear empties it, which is what keeps it from being granted again.
  StageModeManager::stageTreasureItem = {Category::Cat, CatNo, 1};
  Open(1, 0);
  play->Stalemate();
  AwaitEndButtons();
  EXPECT_EQ(CatRows(CatNo), 0);

  Open(1, 0);
  play->OpenClear();
  AwaitEndButtons();
  EXPECT_EQ(CatRows(CatNo), 1);
  EXPECT_FALSE(StageModeManager::stageTreasureItem);
}

TEST_F(Result, AnyOtherTreasureIsHandedOverAfterTheResult) {
  EnterOldMap();
  StageModeManager::stageTreasureItem = {Category::Diamond, 1, 5};
  Open(1, 0);
  // Read after Open, so that only what the clear brings is compared.
  const int before = player().diamondPoint;
  play->OpenClear();
  AwaitEndButtons();
  game.Run("expect text Event reward");
  EXPECT_EQ(player().diamondPoint, before + 5);
}

TEST_F(Result, AnEndlessEventOffersOneContinueAndRecordsItsBest) {
  player().eventContinueTicket = 2;
  OpenEvent();
  game.Run("expect no text Story");
  Move();
  Tap("Yes");
  EXPECT_EQ(player().eventContinueTicket, 1);
  EXPECT_FALSE(play->resultFlag);
  // No further input is given: once the one continue is used up, the event has to run to its
  // record without a second offer.
  game.Until([&] { return play->newRecordWindow->openFlag(); }, "the new record");
  EXPECT_EQ(EventRankingManager::CurrentScore, play->score->currentValue);
  EXPECT_TRUE(player().stageStars.empty());
}

TEST_F(Result, FurnitureAddsToAnAccumulatedScoreOnce) {
  for (int bed : {2, 4}) {
    SaveData::instance->oRMAccess->InsertDataItem(ItemCategory::Bed, bed, 0, 0, 0, 0, 0, ItemUseFlag::Get);
  }
  StageModeManager::AccumulationEventFlag = true;
  player().eventScore = 40'000;
  OpenEvent();
  EXPECT_FLOAT_EQ(play->furnitureBonus, 0.015f);
  // The bonus on 5000 at 0.015 is 75, of which 70 is expected, a multiple of ten. The event total
  // becomes 40,000 + 5,070 = 45,070; a bonus added twice would overshoot both figures.
  play->score->currentValue = 5000;
  play->OpenClear();
  AwaitEndButtons();
  EXPECT_EQ(play->score->currentValue, 5070);
  EXPECT_EQ(player().eventScore, 45'070);
  game.Run("expect text Total 45070");
}

TEST_F(Result, ABattleCountsDownAndATieWins) {
  StageModeManager::BattleFlag = true;
  StageModeManager::EnemyScore = 4000;
  OpenEvent();
  EXPECT_TRUE(board->swapEndFlag);
  EXPECT_EQ(play->timeGauge->restTime, 5);
  game.Wait(3);
  EXPECT_LT(play->playerGauge->fillAmount, 0.5f);
  // Set while the countdown is still running, to exactly the rival's score, so that the outcome
  // rests on the tie alone.
  play->score->currentValue = 4000;
  game.Until([&] { return play->winWindow->openFlag(); }, "the outcome");
  EXPECT_EQ(play->winSprite->spriteName(), "efect_4");
  EXPECT_EQ(play->enemyScoreLabel->text(), "4000");
  EXPECT_EQ(player().chancePoint, 4);
}

// The server names the rival's score, and may name any.
TEST_F(Result, ARivalsScoreClimbsToItsEndWithoutOverflowing) {
  StageModeManager::BattleFlag = true;
  StageModeManager::EnemyScore = std::numeric_limits<int>::max();
  OpenEvent();
  long shown = 0;
  game.Until(
      [&] {
        // Runs at each poll until the outcome. A label without a number reads as 0, which passes
        // only until the first figure has shown; a sum that wrapped to a negative number would
        // fail the comparison.
        const long now = engine::ParseInt(play->enemyScoreLabel->text()).value_or(0);
        EXPECT_GE(now, shown);
        shown = now;
        return play->winWindow->openFlag();
      },
      "the outcome");
  EXPECT_EQ(shown, std::numeric_limits<int>::max());
  EXPECT_FALSE(play->battleWin);
}

TEST_F(Result, TheTalkAfterAClearComesBeforeTheResult) {
  Open(20, 19);
  // The board stays disabled for as long as the opening talk lasts, here three lines.
  EXPECT_FALSE(board->enabled());
  for (int line = 0; line < 3; ++line) Tap("OK");
  game.Run("expect text Mission");
  game.Wait(3);
  play->ClearForcing();
  play->scoreStar1 = 0;
  Move();
  game.Until([&] { return play->talkEvent->node().activeSelf(); }, "the talk");
  EXPECT_FALSE(play->resultWindow->node().activeSelf());
  Tap("OK");
  EXPECT_TRUE(play->resultWindow->node().activeSelf());
}

TEST(CatConditions, AllMustHoldUpToTheFirstNegativeKind) {
  // Kind 2 asks for at least its value in moves left: 3 holds with 3 and fails with 2. In the
  // fourth row the first condition holds but 4 moves miss the 5 of the second. The last row has no
  // condition at all, and such a cat is not won.
  const struct {
    int kind1, value1, kind2, value2, movesLeft;
    bool won;
  } cases[] = {{1, 0, -1, 0, 0, true}, {2, 3, -1, 0, 3, true}, {2, 3, -1, 0, 2, false},
               {1, 0, 2, 5, 4, false}, {1, 0, 2, 5, 5, true},  {-1, 0, -1, 0, 9, false}};
  for (const auto& row : cases) {
    Mst_Cat cat;
    cat.condition_patterns1 = row.kind1;
    cat.condition_patterns1_value = row.value1;
    cat.condition_patterns2 = row.kind2;
    cat.condition_patterns2_value = row.value2;
    cat.condition_patterns3 = -1;
    EXPECT_EQ(StageModeManager::CheckConditionAll(cat, {0, row.movesLeft}), row.won) << &row - cases;
  }
}

TEST(Story, EveryLineHasAKnownFace) {
  // A talk added or removed has to be counted here too.
  ASSERT_EQ(TalkEvent::eventDatas().size(), 55u);
  for (const auto& talk : TalkEvent::eventDatas()) {
    // Faces and lines are parallel lists, one face for each line. The check below takes the
    // largest face as an index into the sprite names, and needs at least one face in every talk.
    EXPECT_EQ(talk.faces.size(), talk.talks.size()) << talk.stageNumber;
    EXPECT_LT(std::ranges::max(talk.faces), std::ssize(TalkEvent::faceSpriteNames));
  }
}

}  // namespace
