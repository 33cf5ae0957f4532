// From a touch to a swap: drag a block toward its neighbour, or tap one and then the other.
#include "board/block_manager.h"
#include "board/common.h"
#include "engine/input/input.h"

using namespace engine;
using namespace board;

namespace {

constexpr float PulseStep = 0.1f;  // radians a frame
// The scale swings between 0.75 and 1.25 of the normal size.
constexpr float PulseSize = 0.25f;

bool Neighbors(const Block& a, const Block& b) {
  // The distance must be exactly 1, which rules out diagonals at 2 and the block itself at 0.
  return std::abs(a.indexX - b.indexX) + std::abs(a.indexY - b.indexY) == 1;
}

bool Catchable(const Block& block) { return block.Swappable() && block.catchForgive; }
bool Idle(const Block& block) { return block.resting() && !block.releaseFlag; }

// The block in the player's hand passes over the other. The end of its motion lowers it again.
void Lift(Block& block) {
  block.sprite->depth += 2;
  block.hideSprite->depth += 2;
}

}  // namespace

void BlockManager::UpdateSwap() {
  if (swapEndFlag || stalemateFlag || (missionWindowWindow && missionWindowWindow->activeInHierarchy())) return;
  // The wrap from Pi to -Pi does not show, since the sine is near 0 at both ends.
  catchCurve = catchCurve < Pi ? catchCurve + PulseStep : -Pi;
  if (input::PointerDown()) Catch();
  // Letting go ends the drag but keeps catchBlock, so that a second tap can still choose the
  // neighbour.
  dragging &= input::PointerHeld();
  if (!catchBlock) return;
  Pulse(*catchBlock);
  if (dragging || swapBlock) SwapJudge();
}

void BlockManager::Pulse(Block& block) const {
  // Worked out from the type's own scale and not the current one, so the pulse does not build up
  // over the frames. ResetPose ends it when the block is let go.
  block.sprite->node().localScale = block.attribute().spriteScale * (1 + PulseSize * std::sin(catchCurve));
}

Block& BlockManager::NearestBlock(Vec2 touch) const {
  // The result is dereferenced at once, so the board must have at least one cell.
  return **std::ranges::min_element(
      columns(), {}, [&](const Ref<Block>& cell) { return glm::distance(ScreenPosition(*cell), touch); });
}

void BlockManager::Catch() {
  const Vec2 touch = input::PointerPosition();
  Block& touched = NearestBlock(touch);
  // The nearest block is found however far away the touch is, so the distance has to be checked
  // apart.
  const bool inReach = glm::distance(ScreenPosition(touched), touch) <= blockOffsetX;
  dragging = false;
  // A touch on a block that cannot be caught leaves an earlier catch in place.
  if (!Catchable(touched)) return;
  if (catchBlock && inReach && Neighbors(*catchBlock, touched)) {
    swapBlock = touched;
    return;
  }

  if (catchBlock) catchBlock->ResetPose();
  dragging = inReach && Idle(touched);
  // A touch out of reach, or on a block that is moving or being released, drops the catch.
  catchBlock = dragging ? &touched : nullptr;
  catchPos = touch;
}

// Makes a swap without a touch. With swapBlock already set, SwapJudge does not read the pointer,
// and it checks the partner itself.
void BlockManager::PlaySwap(Block& from, Block& to) {
  if (!Catchable(from) || !Neighbors(from, to)) return;
  if (catchBlock) catchBlock->ResetPose();
  catchBlock = from;
  swapBlock = to;
  SwapJudge();
}

// Needs a catchBlock. It returns with the catch still held only while the pointer stays on the
// caught block; otherwise the catch ends here, swap or no swap.
void BlockManager::SwapJudge() {
  Block& caught = *catchBlock;
  if (!swapBlock) {
    const Vec2 touch = input::PointerPosition();
    if (&NearestBlock(touch) == &caught && glm::distance(ScreenPosition(caught), touch) <= blockOffsetX) return;
    const Vec2 drag = touch - catchPos;
    // The longer axis decides, and a tie counts as vertical. Pointer y grows upward but rows count
    // downward: a drag of (30, -50) gives the step (0, 1), the block below.
    const Step step = std::abs(drag.x) > std::abs(drag.y) ? Step{drag.x < 0 ? -1 : 1, 0} : Step{0, drag.y > 0 ? -1 : 1};
    swapBlock = GetBlock(caught.indexX + step.dx, caught.indexY + step.dy);
    if (!swapBlock) return EndCatch();
  }

  Block& partner = *swapBlock;
  if (!releaseFlag && Idle(caught) && Idle(partner) && Catchable(partner) &&
      Block::Lock2SwapSuccessCheck(caught, partner)) {
    const bool stands = SwapSuccess(caught, partner);
    if (stands) {
      // The contents change cells before the motion starts, so the hooks already see the new
      // board.
      BlockSwap(&caught, &partner);
      SendHooks(swapSuccessCallMethodList);
      // userSwapFlag is what lets UpdateCombo count the bombs down and feed the eaters. Set only
      // here in the swap, it keeps a refused swap from costing a turn.
      lineFlag = userSwapFlag = blackHoleFlag = true;
    }
    caught.SwapStart(&partner, stands);
    partner.SwapStart(&caught, stands);
    // After a swap that stands, the caught block's contents are in the partner's cell, so that is
    // the one to lift.
    Lift(stands ? partner : caught);
    Play(Sound::BlockSwap);
  }
  EndCatch();
}

void BlockManager::EndCatch() {
  if (catchBlock) catchBlock->ResetPose();
  catchBlockPrev = std::exchange(catchBlock, nullptr);
  swapBlockPrev = std::exchange(swapBlock, nullptr);
}

bool BlockManager::SwapSuccess(Block& blockA, Block& blockB) {
  if (!blockA.Swappable() || !blockB.Swappable() || !Block::Lock2SwapSuccessCheck(blockA, blockB)) return false;
  const Block::Attribute &a = blockA.attribute(), &b = blockB.attribute();
  // A listed pairing wins from either side, even over a type whose swapSuccess is off, so it must
  // be tested before the next line.
  if (Contains(a.swapPossibleTypeList, blockB.type) || Contains(b.swapPossibleTypeList, blockA.type)) return true;
  if (!a.swapSuccess || !b.swapSuccess) return false;
  if (a.swapPossibleAllFlag || b.swapPossibleAllFlag) return true;

  // Tries the swap on the real cells, without motions, and puts it back. Nothing may return
  // between the two calls, or the board would stay changed.
  BlockSwap(&blockA, &blockB, false);
  const bool makesRun = SameCheck(blockA) || SameCheck(blockB);
  BlockSwap(&blockA, &blockB, false);
  return makesRun;
}

std::vector<BlockManager::Pair> BlockManager::PossibleSwaps() {
  std::vector<Pair> swaps;
  // Looking only up and left finds each neighbouring pair once: rows 3 and 4 of a column pair up
  // when the lower cell is visited.
  for (const Step toward : {Step{0, -1}, Step{-1, 0}}) {
    for (Block* cell : cells()) {
      Block* other = GetBlock(cell->indexX + toward.dx, cell->indexY + toward.dy);
      if (other && SwapSuccess(*cell, *other)) swaps.emplace_back(cell, other);
    }
  }
  return swaps;
}

void BlockManager::BlockSwap(Block* blockA, Block* blockB, bool spriteChangeFlag) {
  Block &a = *blockA, &b = *blockB;
  ExchangeContents(a, b, spriteChangeFlag);
  if (!spriteChangeFlag) return;
  // So far only the values have moved; setting the type again brings each cell in line with what
  // it now holds.
  a.SetType(a.type, true, false);
  b.SetType(b.type, true, false);
}

// The cells keep their places and indexes, and only the listed values travel. A new field that
// belongs to the block and not to the cell must be added here, or it stays behind.
void BlockManager::ExchangeContents(Block& a, Block& b, bool withMotions) {
  std::swap(a.type, b.type);
  std::swap(a.blockColor, b.blockColor);
  std::swap(a.releaseFlag, b.releaseFlag);
  std::swap(a.changeType, b.changeType);
  std::swap(a.lifePoint, b.lifePoint);
  std::swap(a.timeBombCount, b.timeBombCount);
  if (!withMotions) return;

  const Block::Status status = a.status();
  a.status(b.status());
  b.status(status);
  std::swap(a.sprite->node().localPosition, b.sprite->node().localPosition);
  std::swap(a.node().localScale, b.node().localScale);
}

// Also true for a run that only comes near the centre.
std::vector<const Block*> BlockManager::LinedUpBy(const Block& a, const Block& b) const {
  // Foretells the runs a swap would make without touching the board. A moved block that completes
  // both a row and a column is listed twice.
  std::vector<const Block*> lined;
  for (const auto& [moved, left] : {std::pair(&a, &b), std::pair(&b, &a)}) {
    if (!moved->Matches()) continue;
    // After the swap the moved block stands where the other was, and the other where the moved one was.
    const auto sameAt = [&](int x, int y) -> const Block* {
      // The moved block has left this cell, so a run must not count it a second time there.
      if (x == moved->indexX && y == moved->indexY) return nullptr;
      const Block* cell = GetBlock(x, y);
      return cell && cell->blockColor == moved->blockColor && cell->Matches() ? cell : nullptr;
    };
    for (const Step step : {Step{1, 0}, Step{0, 1}}) {
      std::vector<const Block*> run{moved};
      for (const int way : {-1, 1}) {
        for (int i = 1; const Block* cell = sameAt(left->indexX + step.dx * way * i, left->indexY + step.dy * way * i);
             ++i)
          run.push_back(cell);
      }
      if (std::ssize(run) >= blockReleaseCount) lined.insert(lined.end(), run.begin(), run.end());
    }
  }
  return lined;
}

bool BlockManager::SameCheck(const Block& center) const {
  for (const Step step : {Step{1, 0}, Step{0, 1}}) {
    int same = 0;
    for (int i = -blockReleaseCount; i <= blockReleaseCount; ++i) {
      const Block* cell = GetBlock(center.indexX + step.dx * i, center.indexY + step.dy * i);
      // A gap, another colour or a busy cell starts the count again. With a count of 3 and the
      // centre at column 4, columns 1 to 7 are searched, so a run at 5 to 7 is enough.
      same = cell && cell->blockColor == center.blockColor && Idle(*cell) && cell->Matches() ? same + 1 : 0;
      if (same >= blockReleaseCount) return true;
    }
  }
  return false;
}
