// The hammer, the rainbow, the shuffle and the exchange, through their buttons.
#include "play.h"
#include "shop/buy_diamond_button.h"

namespace {

// Starts each test with no item in stock, so a tap on an item's button leads to buying unless the
// test hands some out first.
struct Items : Play {
  Items() {
    OpenPlain();
    player().hammerPoint = player().rainbowPoint = player().shuffleNum = player().exchangeNum = 0;
  }

  Block& Plain(int index) const { return *board->GetNormalBlock().at(index); }
  std::vector<int> Colors() const {
    std::vector<int> colors;
    for (Block* block : board->GetColorBlock()) colors.push_back(block->blockColor);
    return colors;
  }
  void EndByTime() {
    MakeTimed(30);
    play->timeGauge->restTime = 0;
    game.Frames(2);
    ASSERT_TRUE(play->resultFlag);
  }
};

TEST_F(Items, AHammerIsPaidOnTheSpotAndCostsNoMove) {
  player().diamondPoint = 3;
  Tap("Hammer");
  // A tap away from the board must not use up the hammer or put it down; only the tap on a block
  // does.
  game.Tap({240, 20});
  game.Wait(3);
  EXPECT_TRUE(play->useHammerFlag());
  game.Tap(Point(Plain(10)));
  game.Wait(3);
  Settle();
  EXPECT_EQ(player().diamondPoint, 0);
  EXPECT_EQ(player().hammerPoint, 0);
  EXPECT_EQ(player().itemUseTotal, 1);
  EXPECT_GT(play->score->currentValue, 0);
  EXPECT_EQ(play->restTouch(), 20);
}

TEST_F(Items, NothingIsSpentWhenTheDiamondsHaveGoneSinceTheButton) {
  const std::pair<const char*, std::function<void()>> items[] = {
      {"Hammer", [&] { game.Tap(Point(Plain(10))); }},
      {"Shuffle", [&] { Tap("Yes"); }},
      {"Exchange",
       [&] {
         game.Tap(Point(Plain(0)));
         game.Tap(Point(Plain(9)));
       }},
  };
  const std::vector<int> colors = Colors();
  for (const auto& [button, use] : items) {
    player().diamondPoint = 3;
    Tap(button);
    ASSERT_TRUE(board->stopFlag) << button;
    // The button was pressed with 3 diamonds, but the price is due only when the item is used.
    // With 1 left the use must fail as a whole: no diamond taken, no colour changed and the board
    // released.
    player().diamondPoint = 1;
    use();
    game.Wait(6);
    EXPECT_EQ(player().diamondPoint, 1) << button;
    EXPECT_EQ(Colors(), colors) << button;
    EXPECT_FALSE(board->stopFlag) << button;
  }
  EXPECT_EQ(player().itemUseTotal, 0);
}

TEST_F(Items, TheBoardRestsUntilTheLastShopHasClosed) {
  Tap("Rainbow");
  play->OpenDiamondShopWindow();
  game.Wait(2);
  for (MessageWindow* shop : play->shopWindows) {
    ASSERT_TRUE(shop->openFlag());
    EXPECT_TRUE(board->stopFlag);
    // The windows lie over one another. The board may start only after the last has closed, so
    // `stopFlag` is checked again before each one goes.
    shop->Close();
    game.Wait(1);
  }
  EXPECT_FALSE(board->stopFlag);
}

// A buy window asked for as the winning cascade ends finishes opening after the cat's trip has begun.
TEST_F(Items, AShopThatFinishesOpeningAfterTheWinLeavesTheCatItsTrip) {
  player().diamondPoint = 10;
  play->restTouch(11);
  play->scoreStar1 = 1;
  StartMove();
  // `StartMove` is used instead of `Move`, which would wait for the board to settle and so miss
  // the moment of the win.
  game.Until([&] { return play->resultFlag; }, "the win");
  play->rainbowButton->OpenBuyWindow();
  Tap("BuyWindow/Window/Yes");
  AwaitEndButtons();
  EXPECT_GT(player().rainbowPoint, 0);
  EXPECT_EQ(play->restTouch(), 0);
}

TEST_F(Items, TheRainbowMakesOneRainbowBlock) {
  player().rainbowPoint = 2;
  Tap("Rainbow");
  game.Tap(Point(Plain(0)));
  game.Wait(2);
  // Counts over all cells, so a rainbow block made anywhere else would show as well.
  EXPECT_EQ(std::ranges::count(board->cells(), BlockType::SameColorRelease, [](Block* block) { return block->type; }),
            1);
  EXPECT_EQ(player().rainbowPoint, 1);
  EXPECT_FALSE(board->stopFlag);
}

TEST_F(Items, TheShuffleWorksOnceAPlay) {
  player().shuffleNum = 2;
  const std::vector<int> colors = Colors();
  Tap("Shuffle");
  Tap("Yes");
  game.Wait(6);
  EXPECT_NE(Colors(), colors);
  // One shuffle is still in stock, so it is the limit per play, not a lack of items, that keeps
  // the window closed.
  Tap("Shuffle");
  EXPECT_FALSE(play->shuffleCheckWindow->openFlag());
  EXPECT_EQ(player().shuffleNum, 1);
  Move();
  EXPECT_EQ(play->restTouch(), 19);
}

TEST_F(Items, TheExchangeSwapsDistantBlocksWithoutAMatch) {
  player().exchangeNum = 1;
  Block& first = Plain(0);
  Block& second = Plain(20);
  const int firstColor = first.blockColor;
  // Gives the second block a colour that surely differs, wrapping round to stay in range: with 3
  // colours, 2 becomes 0. With equal colours a swap could not be seen.
  second.ChangeBlockColor((firstColor + 1) % board->blockColorTotal);
  Tap("Exchange");
  // A block that is tapped twice is let go again.
  for (Block* block : {&Plain(5), &Plain(5), &first, &second}) {
    game.Tap(Point(*block));
    game.Wait(0.6f);
  }
  EXPECT_EQ(second.blockColor, firstColor);
  Settle();
  game.Wait(1);
  EXPECT_EQ(player().exchangeNum, 0);
  EXPECT_EQ(play->restTouch(), 20);
  Move();
  EXPECT_EQ(play->restTouch(), 19);
}

TEST_F(Items, NoOtherItemStartsTheBoardUnderTheExchange) {
  player().exchangeNum = player().hammerPoint = player().rainbowPoint = player().shuffleNum = 1;
  Tap("Exchange");
  // Hammer and Rainbow are tapped twice, so that both switching on and switching off are tried;
  // neither may release the board while the exchange holds it.
  for (const char* other : {"Hammer", "Hammer", "Rainbow", "Rainbow", "Shuffle"}) {
    Tap(other);
    EXPECT_TRUE(board->stopFlag) << other;
    EXPECT_FALSE(play->useHammerFlag() || play->useRainbowFlag() || play->shuffleCheckWindow->openFlag()) << other;
  }
}

TEST_F(Items, TheRainbowDoesNothingOnceThePlayHasEnded) {
  player().rainbowPoint = 1;
  Tap("Rainbow");
  EndByTime();
  game.Tap(Point(Plain(0)));
  // Calls the handler directly, as a tap that arrives late would, after the block tap above has
  // already been tried. Both must leave the rainbow unspent.
  play->OnClickRainbowButton();
  EXPECT_FALSE(play->useRainbowFlag());
  EXPECT_EQ(player().rainbowPoint, 1);
  EXPECT_TRUE(board->stopFlag);
}

TEST_F(Items, NorDoesTheShuffle) {
  player().shuffleNum = 1;
  Tap("Shuffle");
  EndByTime();
  // Stands for a Yes given in the window that was open when time ran out. The long wait gives a
  // shuffle that started all the same time to show.
  play->CheckYesShuffle();
  game.Wait(6);
  EXPECT_EQ(player().shuffleNum, 1);
  EXPECT_TRUE(board->stopFlag);
}

}  // namespace
