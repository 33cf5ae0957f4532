/*
 * Lays out boards from text, steps them by whole frames and checks how they start, how they rest
 * after random moves and how their effect copies are reused. The random tests draw both the board
 * and the moves from one seed, so a failure can be replayed from the seed and move number it
 * prints. After a move that was given time to settle, the running counters are compared with a
 * fresh count over the cells. The tests of start items boot the whole game instead, because those
 * items are paid for from the player's record.
 */
#include "board/board_test.h"
#include "board/effects/board_effects.h"
#include "board/effects/effect.h"
#include "core/data/save_data.h"
#include "core/message_window.h"
#include "drive/driver.h"

namespace {

using Creation = BoardTest;

// The colours run through 3, 4 and 5 as the seed changes. SameCheckAll asks whether some move
// exists, SameCheck whether a cell already lies in a run, so a fresh board must satisfy the first
// and fail the second at each cell.
TEST_F(Creation, ANewBoardHasNoRunButAMove) {
  for (int seed = 1; seed <= 40; ++seed) {
    // So small that chance alone often leaves no move.
    Prepare({"0000", "0300", "0000"}, 3 + seed % 3, seed);
    Frames(3);
    EXPECT_TRUE(board->SameCheckAll()) << seed;
    for (const Block* cell : board->cells()) EXPECT_FALSE(board->SameCheck(*cell)) << seed;
  }
}

// In the first layout each plain corner has only crates beside it. In the second each cell has a
// neighbour, but the rails of an 'x' allow vertical swaps only, and a single row has none.
TEST_F(Creation, ABoardWithoutRoomForAMoveIsAStalemate) {
  for (const Drawing& layout : {Drawing{"030", "333", "030"}, Drawing{"xxxxx"}}) {
    Prepare(layout, 3);
    Frames(2);
    EXPECT_TRUE(board->stalemateFlag) << layout[0];
    EXPECT_TRUE(board->stalemateTextWindow->openFlag()) << layout[0];
  }
}

// A run of three in a row of five must cover the middle cell. The board can therefore make a move
// only by painting the cells around the boss in its colour, 1, and not by painting the boss.
TEST_F(Creation, MakingAMoveNeverRepaintsABoss) {
  for (int seed = 1; seed <= 40; ++seed) {
    Prepare({"00s00"}, 5, seed);
    Frames(3);
    EXPECT_TRUE(board->SameCheckAll()) << seed;
    EXPECT_EQ(At({2, 0}).blockColor, 1) << seed;
  }
}

// The layout holds two characters for 99 cells: a loop plate under a plain block, then a ribbon.
// The ribbon is the one cell that is not plain, and the 97 cells past the end of the text become
// plain blocks, hence 98.
TEST_F(Creation, ADamagedRecordStillGivesABoard) {
  std::vector<std::string> table(17, "0");
  table[0] = "many";
  table[7] = "2";
  table[16] = "回り";
  Prepare(Drawing(11, "000000000"), 5);
  board->plan = BoardPlan::FromRecord(table, 1);
  Frames(1);
  EXPECT_EQ(board->blockColorTotal, 5);
  EXPECT_EQ(board->clearBlockExistMax, 1);
  EXPECT_EQ(board->loopPlateTotal + board->ribbonTotal, 2);
  EXPECT_EQ(board->GetNormalBlock().size(), 98u);
  // A stage number past the end of the table gives an empty layout rather than a read out of
  // range.
  EXPECT_TRUE(BoardPlan::FromRecord(table, 2).layout.empty());
}

// In firstColor 1 and 2 are ordinary colours, while 7, 8, 10 and 11 stand for a column blast, a
// row blast, a rainbow and a bomb.
TEST_F(Creation, TutorialCodesPlaceSpecials) {
  Prepare({"000000"}, 5);
  board->plan->firstColor = {7, 8, 10, 11, 1, 2};
  Frames(1);
  EXPECT_EQ(Picture(), Drawing{"|-@OBY"});
}

TEST(StartItems, AreSpentOnlyWhenPlacedAndNeverBelowZero) {
  drive::Driver game;
  game.Run("until scene Title");
  SaveRecord& record = SaveData::instance->data;
  record.bombPoint = 5;
  record.crossPoint = record.itemUseTotal = 0;
  // Three items are asked for, but only two fit. The cross is placed with its count already at 0
  // and leaves it there, the first bomb takes 5 down to 4, and the second bomb finds no cell and
  // costs nothing.
  BlockManager::startCreateBlocks = {BlockType::CrossRelease, BlockType::Bomb, BlockType::Bomb};

  BlockManager& board = scenes::BuildBoard(engine::world::NewNode("Stage"));
  // Crates fill all but three cells, and the third of those is held by a vine, which leaves two
  // places for items.
  board.plan = BoardPlan{.layout = U"00=" + std::u32string(96, U'3')};
  board.Init();
  // A second Init must neither place nor charge the items again; the totals below would show it.
  board.Init();
  EXPECT_EQ(board.GetNotExplosionSpecialBlock().size(), 2u);
  EXPECT_EQ(record.bombPoint, 4);
  EXPECT_EQ(record.crossPoint, 0);
  EXPECT_EQ(record.itemUseTotal, 2);
}

// Between them, these use every character of a layout.
const Drawing Layouts[] = {
    {"ggg000ggg", "g0a0b0c0g", "001121100", "0345 def0", "006000870", "00*000*00", "0h00k00j0", "00&0m0l00",
     "0000 0000", "石00000岩0石", "000000000"},
    {"000000000", "0i00n00q0", "00o000p00", "0r00s00t0", "000000000", "0u00v00w0", "000000000", "0!00#00$0",
     "000000000", "z0000000%", "000000000"},
    {"0↓00000↑0", "←00000000", "00り0リ0り00", "00x000y00", "00=0(0[00", "00000000→", "0回回障回鎖回堅0", "000000000",
     "種0芽0花0色0色", "000000000", "一0二000三0四"},
    {"0鍵00000鍵0", "000000000", "し扉000ク000", "000000扉00", "000000000", "000000000", "す0000シ扉00", "0扉0000000",
     "000000000", "000000000", "000000000"},
    {"000000000", "0000鍵0000", "く0扉000000", "000000000", "000000000", "000000000", "000000000", "000000000",
     "0000ス0000", "000000扉00", "000000000"},
    {"①0000000⑥", "0■00000□0", "000060000", "000000000", "000000000", "00◆000000", "000000000", "0000③0000",
     "0000000◇0", "000000000", "⑧00000000"},
    {"②000④000⑤", "000000000", "000000000", "0000▲0000", "000000000", "00k0h0i00", "000000000", "000000000",
     "000000000", "⑦00000000", "00000000△"},
    {"000000000", "000000000", "00a000!00", "000000000", "0000▼0000", "000000000", "300000003", "000000000",
     "000000000", "000000000", "000000000"},
    {"000000000", "000000000", "000000000", "0000▽0000", "q0000000n", "000000000", "000000000", "000000000",
     "000000000", "000000000", "000000000"},
};

// The parameter is an index into Layouts, so each test runs once for every layout.
class RandomPlay : public BoardTest, public testing::WithParamInterface<int> {
 protected:
  // Some moves are made while the board is still busy, as a quick player's are.
  void Play(int seed, int moves) {
    Prepare(Layouts[GetParam()], 4 + seed % 2, seed);
    board->plan->clearBlockTotals = {2, 1, 0};
    Frames(1);
    // The player's choices have a source of their own, seeded alike, so they take no numbers from
    // the sequence the board draws on.
    engine::RandomSource player(seed);
    for (int move = 0; move < moves && !board->stalemateFlag; ++move) {
      const auto swaps = board->PossibleSwaps();
      if (!swaps.empty()) {
        const auto [from, to] = swaps[player.Range(0, std::ssize(swaps))];
        board->PlaySwap(*from, *to);
      }
      // About one pass in three waits only 1 to 39 frames and skips the checks, since counters and
      // cells need not agree while blocks are moving.
      if (player.Range(0, 3) == 0) {
        Frames(player.Range(1, 40));
        continue;
      }
      Settle();
      ExpectSound();
      // The checks in ExpectSound don't stop the test, so the failure is picked up here, with the
      // picture as it stands. FAIL leaves only Play; the caller's loop has to look at HasFailure
      // itself.
      if (HasFailure()) FAIL() << "seed " << seed << ", move " << move << "\n" << engine::Join(Picture(), "\n");
    }
  }

  int Count(const std::function<bool(const Block&)>& rule) const {
    return std::ranges::count_if(board->cells(), [&](const auto& cell) { return rule(*cell); });
  }

  // The counters agree with the cells, and everything lies still in its place.
  void ExpectSound() const {
    EXPECT_EQ(board->watchdogCount, 0);
    // Joined by bits, not added: a count of 1 and another of -1 would add up to 0 and hide each
    // other.
    EXPECT_EQ(board->swapTotal | board->fallTotal | board->releaseTotal, 0);
    EXPECT_EQ(board->plateTotal, Count([](auto& cell) { return cell.plateLife > 0 && !cell.loopPlateFlag; }));
    EXPECT_EQ(board->loopPlateTotal, Count([](auto& cell) { return cell.plateLife > 0 && cell.loopPlateFlag; }));
    EXPECT_EQ(board->flowerCurrent, Count([](auto& cell) { return cell.type == Type::Flower; }));
    // Only a bound: there may be more enemies on the board than the goal still asks for, but not
    // fewer.
    EXPECT_LE(board->enemyTotal, Count([](auto& cell) { return cell.attribute().enemyFlag; }));
    EXPECT_EQ(board->ribbonTotal, Count([](auto& cell) { return cell.type == Type::Ribbon1; }) +
                                      Count([](auto& cell) { return cell.type == Type::Ribbon2; }));
    EXPECT_EQ(board->cloverNeed - board->cloverCurrent, Count([](auto& cell) { return bool(cell.clover); }));
    EXPECT_EQ(board->clearBlockAExist + board->clearBlockBExist + board->clearBlockCExist,
              Count([](auto& cell) { return cell.type == Type::Clear; }));
    EXPECT_GE(std::min({board->enemyTotal, board->clearBlockATotal, board->clearBlockBTotal, board->clearBlockCTotal}),
              0);
    EXPECT_EQ(0, Count([](auto& cell) { return !cell.resting() || cell.releaseFlag || cell.blockPos().y != 0; }));
    // A hole may remain for good, for instance under a wall, so only holes that something could
    // still fill count as unrest.
    EXPECT_EQ(0, Count([](auto& cell) { return cell.type == Type::Empty && CouldFill(cell); }));
  }

  // A hole is fed from straight above or from either upper diagonal, and in the top row by new
  // blocks. GetBlock gives null for a place off the board.
  static bool CouldFill(const Block& hole) {
    for (const int dx : {-1, 0, 1}) {
      const Block* above = hole.GetBlock(hole.indexX + dx, hole.indexY - 1);
      if (above && above->Falls()) return true;
    }
    return hole.indexY == 0;
  }
};

TEST_P(RandomPlay, AlwaysComesToASoundRest) {
  for (int seed = 1; seed <= 10 && !HasFailure(); ++seed) Play(seed, 40);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RandomPlay, testing::Range(0, static_cast<int>(std::size(Layouts))));

// Prepare clears the world, the score and the board's random numbers, so a difference in the
// second play means that some state outlived the first.
TEST_P(RandomPlay, ASeedRepeatsThePlay) {
  Play(7, 8);
  const auto first = std::pair(Picture(), score);
  Play(7, 8);
  EXPECT_EQ(std::pair(Picture(), score), first);
}

using Effects = BoardTest;

// The highest threshold not above the combo wins: 4 shows combo_1 even after 5 has shown combo_2.
// A combo of 2 reaches no level, so nothing is shown and no fade is awaited.
TEST_F(Effects, TheBannerShowsTheHighestLevelReachedAndFades) {
  Effect& banner = scenes::BuildComboBanner(engine::world::NewNode("Stage"));
  banner.effectLevel = {{3, "combo_1"}, {5, "combo_2"}};
  for (const auto& [combo, shown] :
       {std::pair{2, ""}, {3, "combo_1"}, {5, "combo_2"}, {4, "combo_1"}, {9, "combo_2"}}) {
    banner.TweenEffect(combo);
    Frames(10);
    EXPECT_EQ(banner.sprite->spriteName(), shown);
    EXPECT_EQ(banner.sprite->color.a, 1);
    if (combo < 3) continue;
    Frames(60);
    EXPECT_EQ(banner.sprite->color.a, 0);
  }
}

TEST_F(Effects, TakeTheFirstFreeCopyOfTheirPool) {
  Lay({"...."});
  Frames(120);
  const engine::Refs<BoardEffect>& pool = board->releaseEffect->effectList;
  const auto shown = [&] {
    std::string marks;
    for (int i = 0; i < 5; ++i) marks += pool[i]->node().activeSelf() ? 'x' : '.';
    return marks;
  };
  for (int i = 0; i < 3; ++i) ReleaseEffect::Create(At({i, 0}));
  EXPECT_EQ(shown(), "xxx..");
  // Hiding copy 1 leaves a gap. The next effect must fill it; taking the next unused copy instead
  // would read "x.xx.".
  pool[1]->node().SetActive(false);
  ReleaseEffect::Create(At({3, 0}));
  EXPECT_EQ(shown(), "xxx..");
  Frames(300);
  EXPECT_EQ(shown(), ".....");
  ReleaseEffect::Create(At({3, 0}));
  EXPECT_EQ(shown(), "x....");
}

// A copy hidden while the board is hidden runs no hook, so the pool cannot count on being told.
TEST_F(Effects, TakeAFreeCopyHiddenWhileTheBoardWasHidden) {
  Lay({"...."});
  Frames(120);
  const engine::Refs<BoardEffect>& pool = board->releaseEffect->effectList;
  const std::size_t size = pool.size();
  engine::Node& effects = *board->releaseEffect->node().parent();
  for (int i = 0; i < 2; ++i) ReleaseEffect::Create(At({i, 0}));
  effects.SetActive(false);
  // Together with the two above, this uses up every copy, so the last Create either finds copy 0
  // free again or makes the pool grow.
  for (std::size_t i = 2; i < size; ++i) ReleaseEffect::Create(At({0, 0}));
  pool[0]->node().SetActive(false);
  effects.SetActive(true);
  ReleaseEffect::Create(At({3, 0}));
  EXPECT_EQ(pool.size(), size);
  EXPECT_TRUE(pool[0]->node().activeSelf());
}

// Forty turns release at least 120 blocks, more than the 99 copies, and the pool must not have
// grown.
TEST_F(Effects, ComeFromTheirPools) {
  Lay({"...."});
  Frames(120);
  for (int turn = 0; turn < 40; ++turn) PassTurn();
  EXPECT_EQ(board->releaseEffect->effectList.size(), 99u);
}

}  // namespace
