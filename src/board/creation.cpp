// Builds the grid on the first call, and on every call colours it so that no run is ready but a move exists.
#include <fmt/format.h>

#include "board/block_manager.h"
#include "board/common.h"
#include "board/gimmicks/clover.h"
#include "board/sprite_names.h"
#include "core/nodes.h"
#include "foundation/debug.h"

using namespace engine;
using namespace board;

namespace {

constexpr int ItemPlacementTries = 1000;

// The codes of a tutorial's opening board that stand for a special.
struct TutorialSpecial {
  int code;
  int color;
  BlockType type;
};
constexpr TutorialSpecial TutorialSpecials[] = {
    {7, 0, BlockType::LineYRelease},
    {8, 1, BlockType::LineXRelease},
    {10, 0, BlockType::SameColorRelease},
    {11, 2, BlockType::Bomb},
};

}  // namespace

void BlockManager::CreateBlocks() {
  if (!blockBase) return Debug::Log("blockBaseが指定されていません");
  if (!blockBase->sprite) Debug::Log("spriteが指定されていません");
  // Must come before the loops, since it sizes the grid and makes sure that the layout has a
  // character for each cell.
  if (firstCreate) BeginFirstCreate();

  // Colouring the cells fills these lists afresh, so what was noted for the last colouring has to
  // go first.
  reachBlockList.clear();
  reachColorList.clear();
  for (int y = 0; y < blockTotalY; ++y) {
    for (int x = 0; x < blockTotalX; ++x) {
      Block& block = blocks[y][x] ? *blocks[y][x] : CreateCell(x, y);
      block.node().localPosition = Vec3(CellPosition(x, y), block.node().localPosition.z);
      block.node().localScale = blockBase->node().localScale;
      block.releaseFlag = false;
      block.status(Block::Status::Wait);
      block.blockPos(Vec3(0));
      block.ResetPose();
      ColorCell(block);
      // The layout runs row by row: on a board 8 wide, the cell at x 2, y 1 reads character 10. It
      // is applied after the colour, and only on the first call; later calls keep the cells and
      // colour them again.
      if (firstCreate) ApplyLayoutCode(block, plan->layout[x + blockTotalX * y]);
    }
  }
  swapTotal = fallTotal = 0;  // whatever moved has just been put to rest
  blockBase->node().SetActive(false);

  PlaceStartItems();
  // Runs after the loops because it looks at each cell's neighbours, which must all exist by then.
  if (std::exchange(firstCreate, false)) FinishFirstCreate();
  SetReach();
}

void BlockManager::BeginFirstCreate() {
  CreateAttributes();
  SetActive(_cloverBase, false);
  // A plan that has been set beforehand is kept.
  if (!plan) LoadStagePlan();
  blocks.assign(blockTotalY, Refs<Block>(blockTotalX));

  const std::size_t cellCount = blockTotalX * blockTotalY;
  if (plan->layout.size() < cellCount) {
    Debug::LogError(fmt::format("the layout has {} cells of {}", plan->layout.size(), cellCount));
    // Cells that the layout leaves out get the code '0'. Characters beyond the last cell are not
    // read.
    plan->layout.resize(cellCount, U'0');
  }
  // Colours are drawn from 0 up to this total, so it may not exceed the number of sprite names.
  blockColorTotal = std::clamp<int>(plan->colorTotal, 1, spriteNames.size());
  clearBlockExistMax = plan->clearBlockExistMax;
  for (int kind = 0; kind < std::ssize(plan->clearBlockTotals); ++kind) {
    ClearBlockTotal(kind) = plan->clearBlockTotals[kind];
    // A kind that is asked for needs room for at least one on the board, so a maximum of 0 is
    // raised to 1.
    if (ClearBlockTotal(kind) > 0) clearBlockExistMax = std::max(clearBlockExistMax, 1);
  }
}

Block& BlockManager::CreateCell(int x, int y) {
  Node& cell = blockBase->node().Copy();
  cell.name = fmt::format("Block{}_{}", y, x);
  cell.SetActive(true);
  Block& block = *cell.Get<Block>();
  blocks[y][x] = block;
  // Cells are created row by row from the top, which gives this list its order.
  cellsByRow.emplace_back(block);
  block.indexX = x;
  block.indexY = y;
  block.SetType(Type::Normal);
  // Neighbouring cells get different backgrounds, as on a chequerboard.
  block.background->FindChild("Background")->Get<Sprite>()->spriteName(backgroundSpriteNames[(x + y) % 2]);
  return block;
}

void BlockManager::FinishFirstCreate() {
  const auto hasFloor = [](const Block* cell) { return cell && cell->attribute().backgroundUse; };
  for (int x = 0; x < blockTotalX; ++x) {
    // Finds the first row of the column that has a floor. A column without any gets blockTotalY.
    int top = 0;
    while (top < blockTotalY && !hasFloor(blocks[top][x])) ++top;
    topRows.push_back(top);
    for (int y = 0; y < blockTotalY; ++y) cellsByColumn.push_back(blocks[y][x]);
  }
  for (Block* cell : cells()) {
    for (int side = 0; const auto [dx, dy] : Sides) {
      // A rim shows where the neighbour has no floor or lies off the board. The rims must be in
      // the order of Sides: up, down, left, right.
      cell->rims[side++]->SetActive(!hasFloor(GetBlock(cell->indexX + dx, cell->indexY + dy)));
    }
  }
  SetLineSprite();
  SetLockDoorFinish();
}

void BlockManager::PlaceStartItems() {
  // The list is emptied as it is read, so a later recolouring does not place the items again.
  for (const Type item : std::exchange(startCreateBlocks, {})) {
    if (item == Type::Total) continue;
    if (item == Type::AddTime) {
      GrantExtraMoves();
      SpendItem(item);
      continue;
    }
    // The limit keeps a board with no suitable cell from looping for ever. An item that finds no
    // place is not spent.
    for (int tries = 0; tries < ItemPlacementTries; ++tries) {
      const int x = random::Range(0, blockTotalX);
      Block& cell = *blocks[random::Range(0, blockTotalY)][x];
      if (cell.type != Type::Normal || cell.rebornLockFlag) continue;
      cell.SetType(item);
      SpendItem(item);
      break;
    }
  }
}

// Colouring. Cells are coloured from the top left, so only the left and the top can complete a run.

void BlockManager::ColorCell(Block& block) {
  const int run = blockReleaseCount;
  // Tries the colours in random order, each at most once, until one completes no run to the left
  // or above. With runs of three, two equal cells on the left rule a colour out. If all are ruled
  // out, the last one tried stays.
  for (std::vector<int> colors = Numbers(blockColorTotal); !colors.empty();) {
    // Tested on each round, because PaintCell may have just turned the cell into a special that
    // has no colour.
    if (!block.attribute().coloured() || block.attribute().onlyColor != -1) return;
    PaintCell(block, TakeRandom(colors));
    if (run < 2) return;

    const int left = CountSameBefore(block, 1, 0);
    if (left == run - 1) continue;
    NoteReachAcrossGap(block, 1, 0, left);
    const int above = CountSameBefore(block, 0, 1);
    if (above == run - 1) continue;
    NoteReachAcrossGap(block, 0, 1, above);

    NoteReachAtEnds(block, 1, 0, left);
    NoteReachAtEnds(block, 0, 1, above);
    return;
  }
}

void BlockManager::PaintCell(Block& block, int color) {
  const std::size_t index = block.indexX + blockTotalX * block.indexY;
  // Cells beyond the end of firstColor take the random colour.
  if (index >= plan->firstColor.size()) return block.ChangeBlockColor(color);

  const int code = plan->firstColor[index];
  const auto special = std::ranges::find(TutorialSpecials, code, &TutorialSpecial::code);
  // A fixed code replaces the drawn colour and comes back the same on each retry, so it stays even
  // where it completes a run.
  if (special == std::end(TutorialSpecials)) return block.ChangeBlockColor(code);
  block.blockColor = special->color;
  block.SetType(special->type);
}

// How many cells of the block's colour lie right before it along (dx, dy), up to one short of a run.
int BlockManager::CountSameBefore(const Block& block, int dx, int dy) const {
  int same = 0;
  for (; same < blockReleaseCount - 1; ++same) {
    const Block* cell = GetBlock(block.indexX - dx * (same + 1), block.indexY - dy * (same + 1));
    if (!cell || !cell->attribute().coloured() || cell->blockColor != block.blockColor) break;
  }
  return same;
}

// "o.o": the same colour beside the gap would make a move.
void BlockManager::NoteReachAcrossGap(const Block& block, int dx, int dy, int same) {
  // With runs of three, `same` must be 0: the block, a gap, then one more of its colour. With runs
  // of four it must be 1.
  if (same != blockReleaseCount - 3) return;
  const int x = block.indexX - dx * (same + 1), y = block.indexY - dy * (same + 1);
  const Block* beyond = GetBlock(x - dx, y - dy);
  if (!CheckswapPossible(x, y) || !beyond) return;
  if (!beyond->attribute().coloured() || beyond->blockColor != block.blockColor) return;
  // Swapping dx and dy gives the direction across the line, so for a row these are the cells below
  // and above the gap.
  CheckSameCheckAndSwapPossibleBlockAdd(block.blockColor, x + dy, y + dx);
  CheckSameCheckAndSwapPossibleBlockAdd(block.blockColor, x - dy, y - dx);
}

// ".oo.": so would the same colour next to either end.
void BlockManager::NoteReachAtEnds(const Block& block, int dx, int dy, int same) {
  if (same != blockReleaseCount - 2) return;
  // The two ends of the line. For a pair at x 3 and 4, with the block at 4, they are x 2 and x 5.
  for (const int along : {-(same + 1), 1}) {
    const int x = block.indexX + dx * along, y = block.indexY + dy * along;
    if (!CheckswapPossible(x, y)) continue;
    const int outwards = along < 0 ? -1 : 1;
    // Three neighbours of the end cell could supply the colour: the one further out, here x 1 or x
    // 6, and the two to its sides. The fourth already belongs to the pair.
    CheckSameCheckAndSwapPossibleBlockAdd(block.blockColor, x + dx * outwards, y + dy * outwards);
    CheckSameCheckAndSwapPossibleBlockAdd(block.blockColor, x + dy, y + dx);
    CheckSameCheckAndSwapPossibleBlockAdd(block.blockColor, x - dy, y - dx);
  }
}
