/*
 * Weighs the swaps the board offers and returns the one worth most. ChooseMove builds one
 * Appraiser, whose constructor scores each cell for its place, then has it rate the swaps in turn.
 * A rating makes the swap on the real board, adds up what it would hit, and swaps back, so ratings
 * must run one at a time. The marks and the sum are shared by the private methods and reset for
 * each swap that is played out.
 */
#include "drive/move_choice.h"

#include <algorithm>
#include <vector>

#include "board/common.h"
#include "board/gimmicks/clover.h"
#include "stage/stage_mode_manager.h"

namespace drive {
namespace {

using enum BlockType;

// What things are worth, in plain blocks.
constexpr float GoalHit = 10;
constexpr float EnemyHit = 14;
constexpr float WantedColor = 3;
constexpr float ObstacleHit = 3;
constexpr float StepDown = 7;  // of a cat or a key
constexpr float NearGoal = 1.5f;
constexpr float PerRow = 0.04f;  // a low move stirs more of the board
constexpr float NewLine = 11, NewBomb = 14, NewRainbow = 28;
constexpr float SpecialKept = 6;  // so that one is not spent on nothing
constexpr float SpecialPair = 45;
constexpr float DoorOpened = 200;

bool IsSpecial(const Block::Attribute& rules) {
  return rules.lineXReleaseFlag || rules.lineYReleaseFlag || rules.nineReleaseFlag;
}

bool HasLeaf(const Block& cell, int color) {
  // Leaf colors count from one and block colors from zero: block color 2 needs an unbroken leaf of
  // color 3.
  return std::ranges::any_of(cell.clover->leafList,
                             [&](const Clover::Leaf& leaf) { return !leaf.broken && leaf.color == color + 1; });
}

bool MustDescend(const Block& cell) { return cell.type == Clear || cell.type == LockDoorKey; }

bool IsGoal(const Block& cell) {
  static constexpr std::array Goals{Seed, Sprout, Ribbon1, Ribbon2, BlockType::Clover};
  // Hit passes over cells with releasePossibleStop set, so they draw no moves toward them either.
  return !cell.releasePossibleStop &&
         (cell.plateLife > 0 || cell.attribute().enemyFlag || board::Contains(Goals, cell.type));
}

// Of a hit on the cell's contents.
float ContentWorth(const Block& cell) {
  const Block::Attribute& rules = cell.attribute();
  if (rules.enemyFlag) return EnemyHit;
  // The lower the count, the more a hit is worth: 12 gives 3, 1 gives 14. The max keeps a zero
  // from becoming the divisor.
  if (rules.restTouchTimeBombFlag) return 2 + 12.0f / std::max(cell.timeBombCount, 1);
  switch (cell.type) {
    case Seed:
    case Sprout:
    case Ribbon1:
    case Ribbon2:
    case BlockType::Clover: return GoalHit;
    case Flower: return -2 * GoalHit;  // back to a seed
    case EatBlock:
    case SameColorReleaseBox:
    case RandomRelease: return 2 * ObstacleHit;
    case SpecialBlockToHinder: return 0;
    default: return rules.fallFlag && cell.fallFlagCustom ? 1 : ObstacleHit;
  }
}

float PlateWorth(const Block& cell) {
  // Life left is tested first, so a loop plate that still has some is a gain.
  if (cell.plateLife > 0) return GoalHit;
  const bool relit = cell.loopPlateFlag && cell.attribute().releaseChangeType.empty();
  return relit ? -GoalHit : 0;
}

// Rates swaps on one settled board.
class Appraiser {
 public:
  explicit Appraiser(const StageModeManager& play)
      : play_(play), board_(*play.blockManager), placeWorth_(board_.cells().size()), hit_(board_.cells().size()) {
    std::vector<const Block*> goals;
    for (const Block* cell : board_.cells()) {
      if (IsGoal(*cell)) goals.push_back(cell);
    }
    for (const Block* cell : board_.cells()) {
      float near = 0;
      for (const Block* goal : goals) {
        // What is cleared under a goal brings it new neighbours.
        const int below = cell->indexY - goal->indexY;
        // Two rows below a goal in its column make a distance of 0.8 and a worth of 0.83; two rows
        // above make 2 and 0.5.
        const float distance = std::abs(cell->indexX - goal->indexX) + (below > 0 ? 0.4f * below : -below);
        near = std::max(near, NearGoal / (1 + distance));
      }
      placeWorth_[Index(*cell)] = near + PerRow * cell->indexY;
    }
  }

  // Carried must read the positions before the swap, and HitNeighbors must run before the second
  // BlockSwap, while the blocks are still exchanged. A door in the pair gives its flat worth
  // before anything moves.
  float Rate(Block& a, Block& b) {
    if (a.type == BlockType::LockDoor || b.type == BlockType::LockDoor) return DoorOpened;
    std::fill(hit_.begin(), hit_.end(), false);
    worth_ = Carried(a, b) + Carried(b, a);
    board_.BlockSwap(&a, &b, false);
    // The second Combine runs only when the first refuses, so a pair that could combine either way
    // counts once.
    if (!Combine(a, b) && !Combine(b, a)) {
      MatchAt(a);
      MatchAt(b);
    }
    HitNeighbors();
    board_.BlockSwap(&a, &b, false);
    return worth_;
  }

 private:
  std::size_t Index(const Block& cell) const { return cell.indexX + board_.blockTotalX * cell.indexY; }

  // How many columns lie between the cell and the nearest keyhole.
  int ColumnsToDoor(const Block& cell) const {
    // With no door on the board both ends of a swap get this same width, and Carried sees no gain
    // in columns.
    int nearest = board_.blockTotalX;
    for (const Block* door : board_.cells()) {
      if (door->type == BlockType::LockDoor) nearest = std::min(nearest, std::abs(door->indexX - cell.indexX));
    }
    return nearest;
  }

  // What the swap gains by moving a cat or a key.
  float Carried(const Block& from, const Block& to) const {
    if (!MustDescend(from)) return 0;
    const int closer = from.type == LockDoorKey ? ColumnsToDoor(from) - ColumnsToDoor(to) : 0;
    // A key moved sideways one column closer gains 7 * 4 = 28, and one moved away loses as much. A
    // cat gains 7 for a row down and loses 7 for a row up.
    return StepDown * (to.indexY - from.indexY + 4 * closer);
  }

  // The swaps that stand without a run. False when this is none of them.
  bool Combine(const Block& block, const Block& partner) {
    if (!board::Contains(block.attribute().swapPossibleTypeList, partner.type)) return false;
    if (partner.type != Normal) worth_ += SpecialPair;
    if (block.type != SameColorRelease) {
      Hit(block);
      Hit(partner);
      return true;
    }
    // Beside a plain block the sum starts at -12, which the cells of that color must make up for;
    // two of these start at 45 - 12 = 33 and hit the whole board.
    worth_ -= 2 * SpecialKept;
    for (const Block* cell : board_.cells()) {
      if (partner.type == SameColorRelease || (cell->Matches() && cell->blockColor == partner.blockColor)) Hit(*cell);
    }
    return true;
  }

  std::vector<const Block*> RunThrough(const Block& center, int dx, int dy) const {
    std::vector<const Block*> run{&center};
    for (const int way : {-1, 1}) {
      for (int far = way;; far += way) {
        const Block* cell = board_.GetBlock(center.indexX + dx * far, center.indexY + dy * far);
        if (!cell || !cell->Matches() || cell->blockColor != center.blockColor) break;
        run.push_back(cell);
      }
    }
    // An empty result is how MatchAt learns that there is no run this way.
    if (std::ssize(run) < board_.blockReleaseCount) run.clear();
    return run;
  }

  void MatchAt(const Block& center) {
    if (!center.Matches()) return;
    const auto row = RunThrough(center, 1, 0), column = RunThrough(center, 0, 1);
    // The center is in both runs, but its mark in hit_ lets it count once.
    for (const Block* cell : row) Hit(*cell);
    for (const Block* cell : column) Hit(*cell);
    const std::size_t longest = std::max(row.size(), column.size());
    const bool crossing = !row.empty() && !column.empty();
    // Only one prize is given, the first that fits: a line of four with a crossing run earns 14,
    // not 14 + 11.
    worth_ += longest >= 5 ? NewRainbow : crossing ? NewBomb : longest == 4 ? NewLine : 0;
  }

  void Hit(const Block& cell) {
    const Block::Attribute& rules = cell.attribute();
    if (hit_[Index(cell)] || cell.releasePossibleStop || cell.clover) return;
    if (!rules.releasePossible && cell.type != Stone) return;
    // Marked before any blast, or two line specials in one row would set each other off without
    // end.
    hit_[Index(cell)] = true;
    worth_ += Worth(cell) + PlateWorth(cell);
    if (IsSpecial(rules)) worth_ -= SpecialKept;
    if (rules.lineXReleaseFlag) Blast(cell, 1, 0);
    if (rules.lineYReleaseFlag) Blast(cell, 0, 1);
    if (!rules.nineReleaseFlag) return;
    for (const Block* target : cell.Square()) Hit(*target);
  }

  void Blast(const Block& from, int dx, int dy) {
    for (const int way : {-1, 1}) {
      for (int far = way; const Block* cell = board_.GetBlock(from.indexX + dx * far, from.indexY + dy * far);
           far += way) {
        Hit(*cell);
        if (cell->type == Stone) break;
      }
    }
  }

  void HitNeighbors() {
    for (const Block* cell : board_.cells()) {
      // hit_ is only read in this pass, so an obstacle that is reached passes nothing on, and the
      // order of the cells does not matter.
      if (hit_[Index(*cell)] || !cell->TakesSideHits()) continue;
      const bool reached = std::ranges::any_of(board::Sides, [&](board::Step step) {
        const Block* side = board_.GetBlock(cell->indexX + step.dx, cell->indexY + step.dy);
        if (!side || !hit_[Index(*side)] || side->TakesSideHits() || side->type == Lock) return false;
        if (cell->clover) return HasLeaf(*cell, side->blockColor);
        return cell->colorFlower == 0 || cell->colorFlower == side->blockColor + 1;
      });
      // The plate under an obstacle only comes within reach.
      if (reached) worth_ += Worth(*cell) + (cell->plateLife > 0 ? GoalHit / 2 : 0);
    }
  }

  float Worth(const Block& cell) const {
    float worth = ContentWorth(cell) + placeWorth_[Index(cell)];
    const int color = cell.blockColor;
    if (cell.Matches() && color < std::ssize(play_.colorRestTotals) &&
        play_.colorRestTotals[color] > board_.colorReleaseCounts[color]) {
      worth += WantedColor;
    }
    // Each cat or key higher up in the column counts, however far above: two of them add 14.
    for (int y = 0; y < cell.indexY; ++y) {
      if (MustDescend(*board_.GetBlock(cell.indexX, y))) worth += StepDown;
    }
    return worth;
  }

  const StageModeManager& play_;
  BlockManager& board_;
  std::vector<float> placeWorth_;
  // Of the swap being rated.
  std::vector<bool> hit_;
  float worth_ = 0;
};

}  // namespace

std::optional<BlockManager::Pair> ChooseMove(const StageModeManager& play) {
  Appraiser appraiser(play);
  std::optional<BlockManager::Pair> best;
  float bestWorth = 0;
  for (const auto& [a, b] : play.blockManager->PossibleSwaps()) {
    if (!a->catchForgive || !b->catchForgive) continue;
    // The first allowed swap is taken even at a negative worth, so a bad move still beats none. Of
    // equals, the earliest stays.
    if (const float worth = appraiser.Rate(*a, *b); !best || worth > bestWorth) {
      best.emplace(a, b);
      bestWorth = worth;
    }
  }
  return best;
}

}  // namespace drive
