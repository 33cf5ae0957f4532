// Conveyors shift a row, a column or a square ring by one cell after each of the player's moves.
#include "board/block_manager.h"
#include "board/common.h"
#include "board/sprite_names.h"
#include "foundation/ui/breath_move_color.h"

using namespace engine;
using namespace board;

namespace {

// One stop on a ring, with the step that leads to the next stop. Rows grow downward, so a dy of 1
// points down.
struct RingPlace {
  int x, y;
  Step heading;
};

// The places at that distance around a cell, from the top left corner on.
std::vector<RingPlace> Ring(const Block& center, int distance, bool clockwise) {
  static constexpr std::array<Step, 4> Clockwise{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
  static constexpr std::array<Step, 4> Anticlockwise{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
  std::vector<RingPlace> ring;
  int x = center.indexX - distance, y = center.indexY - distance;
  for (const Step heading : clockwise ? Clockwise : Anticlockwise) {
    // Each side gives 2 * distance places and leaves its far corner to the next side, so no corner
    // is listed twice. Around cell (4, 4) at distance 1, clockwise, this gives (3,3), (4,3),
    // (5,3), (5,4), (5,5), (4,5), (3,5), (3,4).
    for (int i = 0; i < 2 * distance; ++i, x += heading.dx, y += heading.dy) ring.push_back({x, y, heading});
  }
  return ring;
}

// Which row or column a line runs along, or a cell lies in.
int Lane(const Block& block, bool row) { return row ? block.indexY : block.indexX; }

}  // namespace

// Registration. Lines may cross one another, but nothing may cross a square.

bool BlockManager::CheckSquareAndLine(const LineBlock& square, const LineBlock& line) {
  // A line runs the whole length of its lane, so only the distance across it counts. A square with
  // move 1 centred on row 4 meets lines in rows 3 to 5, but not one in row 6.
  return std::abs(Lane(*square.block, line.moveX) - Lane(*line.block, line.moveX)) <= square.move;
}

// The first line in a lane wins: another along the same row or column is dropped, even if it runs
// the other way.
void BlockManager::AddLineBlock(Block& block, bool moveX, int move) {
  const LineBlock line{block, moveX, move};
  for (const LineBlock& other : lineBlockList) {
    if (other.moveX == moveX && Lane(*other.block, moveX) == Lane(block, moveX)) return;
  }
  for (const LineBlock& square : squareBlockList) {
    if (CheckSquareAndLine(square, line)) return;
  }
  lineBlockList.push_back(line);
}

void BlockManager::AddSquareBlock(Block& block, bool moveX, int move) {
  const LineBlock square{block, moveX, move};
  for (const LineBlock& other : squareBlockList) {
    const int apart =
        std::max(std::abs(other.block->indexX - block.indexX), std::abs(other.block->indexY - block.indexY));
    // Two squares with move 1 are refused at 2 cells apart, where their rings would share cells,
    // and accepted at 3. A small square inside a larger one is refused as well.
    if (apart <= move + other.move) return;
  }
  for (const LineBlock& line : lineBlockList) {
    if (CheckSquareAndLine(square, line)) return;
  }
  squareBlockList.push_back(square);
}

// True means that the contents stay put. A cell with a full reborn lock does so whatever its block
// is; the listed obstacles ride although the player cannot swap them.
bool BlockManager::CheckNotLineMoveType(const Block& block) {
  static constexpr std::array RidingObstacles{Type::Hinder, Type::Hinder2, Type::Lock, Type::EatBlock};
  if (block.RebornCount() == Block::RebornLockFull) return true;
  return !block.attribute().swapPossible && !Contains(RidingObstacles, block.type);
}

// Both list the cells against the direction of travel: contents move toward the list's start.

BlockManager::Cells BlockManager::LineCells(const LineBlock& line) const {
  Cells lane;
  for (Block* cell : cells()) {
    if (Lane(*cell, line.moveX) == Lane(*line.block, line.moveX)) lane.push_back(cell);
  }
  // A positive move carries contents to lower indices, which is also why the arrows are drawn with
  // -move.
  if (line.move <= 0) std::ranges::reverse(lane);
  return lane;
}

BlockManager::Cells BlockManager::SquareCells(const LineBlock& square) const {
  Cells ring;
  // The ring is walked against the travel here and along it in SetSquareSprite, hence the opposite
  // flags. Places off the board are left out, and the ring closes over the gap.
  for (const RingPlace& place : Ring(*square.block, square.move, !square.moveX)) {
    if (Block* cell = GetBlock(place.x, place.y)) ring.push_back(cell);
  }
  return ring;
}

// Moving

void BlockManager::LineMove() {
  if (!lineFlag || changeFlag) return;
  // Lowered at once, so that the conveyors run a single step each time the flag is raised.
  lineFlag = userSwapFlag = false;
  for (const LineBlock& line : lineBlockList) MoveStart(LineCells(line));
  for (const LineBlock& square : squareBlockList) MoveStart(SquareCells(square));
}

void BlockManager::MoveStart(Cells blockList) {
  // Cells that cannot ride drop out of the list, so the others pass them by and swap with the next
  // rider.
  std::erase_if(blockList, [](const Block* cell) { return CheckNotLineMoveType(*cell); });
  if (blockList.size() < 2) return;

  // What wraps around travels the whole length, under the rest.
  for (Block* cell : blockList) {
    // Each cell uses three layers. The last one takes 0 to 2 above the template's depth and the
    // others 3 to 5, so the two groups do not mix.
    const int bed = blockBase->lineSprite->depth + (cell == blockList.back() ? 0 : 3);
    cell->lineSprite->depth = bed;
    cell->sprite->depth = bed + 1;
    cell->hideSprite->depth = bed + 2;
  }
  const Vec3 firstPos = blockList.front()->node().localPosition;
  // Swapping neighbours in turn shifts everything by one: A B C becomes B A C, then B C A. Only
  // the final swap passes lastFlag as true, with the first cell's position as the place the
  // wrapped block comes from.
  for (std::size_t i = 1; i < blockList.size(); ++i) {
    LineSwap(*blockList[i - 1], *blockList[i], i + 1 == blockList.size(), firstPos);
  }
  judgeFlag = true;
}

void BlockManager::LineSwap(Block& blockA, Block& blockB, bool lastFlag, Vec3 firstPos) {
  BlockSwap(&blockA, &blockB);
  blockA.SwapStart(&blockB, true, Ease::InOutCubic, true);
  blockB.SwapStart(&blockA, true, Ease::InOutCubic, true, lastFlag, firstPos);
}

// Drawing

void BlockManager::SetLineSprite() {
  for (const LineBlock& line : lineBlockList) SetLineSpriteAlong(line);
  for (const LineBlock& square : squareBlockList) SetSquareSprite(square);
}

void BlockManager::SetLineSpriteAlong(const LineBlock& line) {
  for (Block* cell : LineCells(line)) SetLineArrow(*cell, line.moveX ? -line.move : 0, line.moveX ? 0 : -line.move);
}

void BlockManager::SetSquareSprite(const LineBlock& square) {
  for (const auto [x, y, heading] : Ring(*square.block, square.move, square.moveX)) {
    Block* cell = GetBlock(x, y);
    if (!cell) continue;
    SetLineArrow(*cell, heading.dx, heading.dy);
    cell->lineSprite->spriteName(spriteNameSquareLine);
    cell->lineXSprite->spriteName(spriteNameSquareLineArrow);
    cell->lineYSprite->spriteName(spriteNameSquareLineArrow);
  }
}

// The template's arrows point right and up, from the edge they point at. There is none on the board's own edge.
void BlockManager::SetLineArrow(Block& block, int dx, int dy) {
  if (GetBlock(block.indexX + dx, block.indexY + dy)) {
    Node& arrow = (dx != 0 ? block.lineXSprite : block.lineYSprite)->node();
    (dx != 0 ? block.lineXFlag : block.lineYFlag) = true;
    // Left and down are made by mirroring the template's arrow. The factors multiply, so a second
    // call for the same axis of a cell would turn the arrow back; the checks at registration leave
    // one conveyor to each axis.
    if (dx < 0 || dy > 0) {
      arrow.localPosition *= Vec3(-1, -1, 1);
      arrow.localScale.x *= -1;
    }
  }
  // Comes after the axis flag is set, because it redraws the cell and the redraw reads that flag.
  // It also runs where no arrow fits, so the edge cell still shows its belt.
  block.lineFlag(true);
}

void Block::lineFlag(bool onConveyor) {
  lineFlagValue = onConveyor;
  SetLineSprite();
}

// A cell whose contents cannot ride shows no conveyor.
void Block::SetLineSprite() {
  if (!lineFlagValue) return;
  // Worked out anew from the current contents, so the belt can return when a cell is able to ride
  // again.
  lineDispFlag = !BlockManager::CheckNotLineMoveType(*this);
  lineSprite->node().SetActive(lineDispFlag);
  ShowArrow(*lineXSprite, lineDispFlag && lineXFlag);
  ShowArrow(*lineYSprite, lineDispFlag && lineYFlag);
}

void Block::ShowArrow(Sprite& arrow, bool shown) {
  if (arrow.node().activeSelf() == shown) return;
  arrow.node().SetActive(shown);
  auto* pulse = arrow.node().Get<BreathMoveColor>();
  if (!shown || !pulse) return;
  // The first arrow to be shown lends its curve to all later ones, so they pulse alike.
  if (!blockManager->lineMoveColor) blockManager->lineMoveColor = pulse;
  pulse->animationCurve = blockManager->lineMoveColor->animationCurve;
}
