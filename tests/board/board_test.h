// Boards drawn as small pictures, a character a cell:
//
//   R B Y  plain blocks     .  a plain block that matches nothing     ?  a new block, which matches nothing either
//   - | X + O @  row, column, cross, plus, bomb, rainbow              H V Z Q  a row, column, cross or bomb going off
//   _  a hole
//
// Any other character is that of a stage's layout. Whatever has a colour is red.
#pragma once

#include <gmock/gmock.h>

#include "board/block_manager.h"
#include "engine/core/fault.h"
#include "engine/draw/pictures.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"
#include "scenes/board/board.h"

using Drawing = std::vector<std::string>;

struct Cell {
  int x, y;
};

// Counts the board's hooks.
struct Listener : engine::Component {
  void Receive(engine::Message& message) override { ENGINE_ANSWER(message, Swapped, TurnEnded, Toll); }
  void Swapped() { ++swaps; }
  void TurnEnded() { ++turns; }
  void Toll(const std::string& moves) { tolls += moves; }

  int swaps = 0, turns = 0;
  std::string tolls;
};

class BoardTest : public testing::Test {
 protected:
  using Type = BlockType;

  static void SetUpTestSuite() { engine::Picture::OpenLibrary(engine::AssetPath("art")); }
  ~BoardTest() override {
    EXPECT_EQ(engine::TakeFault(), "");
    engine::world::Clear();
  }

  // An unbuilt board, with hooks that keep the score and open score doors as the stage's do.
  void Prepare(const Drawing& layout, int colors, int seed = 1) {
    engine::world::Clear();
    engine::random::Seed(seed);
    engine::Node& root = engine::world::NewNode("Stage");
    board = scenes::BuildBoard(root);
    board->blockTotalX = engine::utf8::Length(layout[0]);
    board->blockTotalY = layout.size();
    board->plan = BoardPlan{.colorTotal = colors, .layout = engine::utf8::Decode(engine::Join(layout, ""))};

    heard = root.Add<Listener>();
    board->swapSuccessCallMethodList = {{heard, "Swapped"}};
    board->comboFinishCallMethodList = {{heard, "TurnEnded"}};
    board->restTouchTimeBombCallMethodList = {{heard, "Toll"}};
    score = waves = 0;
    board->blockReleaseFuncs.push_back([this] {
      ++waves;
      score += board->releaseScore * board->comboCount;
      board->BreakDoor(nullptr, score, LockDoor::LockType::Score);
    });
  }

  // `floor` is a layout for what lies under or over the blocks. The board never reshuffles.
  void Lay(const Drawing& picture, const Drawing& floor = {}) {
    Prepare(picture, 3);
    const std::u32string cells = board->plan->layout, under = engine::utf8::Decode(engine::Join(floor, ""));
    for (std::size_t i = 0; i < under.size(); ++i) {
      if (under[i] != U'.') board->plan->layout[i] = under[i];
    }
    // Extra colours, so that fillers and new blocks never line up.
    board->spriteNames.resize(FirstNew + 9, "block_5_1");
    board->particleMaterials.resize(FirstNew + 9, "particle_5");
    board->tutorialIndex = 0;
    const int width = board->blockTotalX;
    for (int i = 0; i < width * 60; ++i) board->tutorialNextColor.push_back(FirstNew + Spread(i % width, i / width));
    board->stalemateFlag = true;
    Frames(1);

    for (std::size_t i = 0; Block * cell : board->cells()) {
      const char32_t code = cells[i++];
      const auto glyph = std::ranges::find(Glyphs, code, &Glyph::code);
      if (glyph != std::end(Glyphs) && glyph->type != cell->type) cell->SetType(glyph->type);
      if (!cell->attribute().coloured() || cell->attribute().onlyColor != -1) continue;
      const int filler = FirstFiller + Spread(cell->indexX, cell->indexY);
      cell->ChangeBlockColor(code == U'.' ? filler : code == U'B' ? 1 : code == U'Y' ? 2 : 0);
    }
  }

  Drawing Picture() const {
    Drawing rows(board->blockTotalY);
    for (const Block* cell : board->cells()) {
      const auto glyph = std::ranges::find(Glyphs, cell->type, &Glyph::type);
      char32_t code = glyph == std::end(Glyphs) ? U'~' : glyph->code;
      if (cell->type == Type::Normal) {
        code = cell->blockColor >= FirstNew ? U'?' : U"RBY."[std::min(cell->blockColor, FirstFiller)];
      }
      rows[cell->indexY] += engine::utf8::Encode(code);
    }
    return rows;
  }

  Block& At(Cell cell) const { return *board->blocks.at(cell.y).at(cell.x); }

  static void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      engine::input::BeginFrame();
      engine::world::Step();
    }
  }
  void Until(const std::function<bool()>& done) {
    for (int frame = 0; !done(); ++frame) {
      if (frame == 60 * 120) throw std::runtime_error("never happened:\n" + engine::Join(Picture(), "\n"));
      Frames(1);
    }
  }
  void Settle() {
    Until([this] { return board->Settled(); });
  }
  void Waves(int count) {
    Until([this, goal = waves + count] { return waves >= goal; });
  }
  void Swap(Cell from, Cell to) { board->PlaySwap(At(from), At(to)); }
  void Move(Cell from, Cell to) {
    Swap(from, to);
    Settle();
  }
  // A move that takes a turn and touches nothing else: three at the left end of the top row.
  void PassTurn() {
    for (const int x : {0, 1, 3}) At({x, 0}).ChangeBlockColor(2);
    Move({3, 0}, {2, 0});
  }

  engine::Ref<BlockManager> board;
  engine::Ref<Listener> heard;
  int score = 0, waves = 0;

 private:
  static constexpr int FirstFiller = 3, FirstNew = 12;
  static int Spread(int x, int y) { return x % 3 * 3 + y % 3; }

  struct Glyph {
    char32_t code;
    Type type;
  };
  // clang-format off
  static constexpr Glyph Glyphs[] = {
      {U'-', Type::LineXRelease}, {U'|', Type::LineYRelease}, {U'X', Type::CrossRelease}, {U'+', Type::PlusRelease},
      {U'O', Type::Bomb}, {U'@', Type::SameColorRelease}, {U'H', Type::AutoReleaseLineXRelease},
      {U'V', Type::AutoReleaseLineYRelease}, {U'Z', Type::AutoReleaseCrossRelease}, {U'Q', Type::AutoReleaseBomb},
      {U'_', Type::Empty}, {U'3', Type::Hinder}, {U'd', Type::Hinder2}, {U'6', Type::Lock}, {U'g', Type::Wall},
      {U'石', Type::Stone}, {U'割', Type::StoneBreak}, {U'a', Type::Clear}, {U'z', Type::EatBlock},
      {U'扉', Type::LockDoor}, {U'鍵', Type::LockDoorKey}, {U'り', Type::Ribbon1}, {U'リ', Type::Ribbon2},
      {U'種', Type::Seed}, {U'芽', Type::Sprout}, {U'花', Type::Flower},
  };
  // clang-format on
};
