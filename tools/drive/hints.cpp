/*
 * Waits for the board to settle with a hint, drags one hinted block onto the other, checks that
 * the move was taken, and waits again, until the moves or the play run out.
 */
#include "drive/hints.h"

#include "board/block_manager.h"
#include "drive/driver.h"
#include "stage/stage_mode_manager.h"

namespace drive {
namespace {

void Follow(Driver& game, int moves, bool asCombo) {
  game.Start();
  const engine::Ref<StageModeManager> play = engine::world::FindFirst<StageModeManager>();
  if (!play) throw Failure("no stage is being played");
  const engine::Ref<BlockManager> board = play->blockManager;
  const auto awaitHint = [&] {
    // An ended play stops the wait too, with no promise of a hint, so the loop tests resultFlag
    // before it touches the hint blocks.
    game.Until([&] { return play->resultFlag || (board->Settled() && board->hintBlockA); }, "the board's hint");
  };

  awaitHint();
  for (int move = 0; move < moves && !play->resultFlag; ++move) {
    const int before = play->restTouch();
    if (asCombo) {
      board->hintBlockA->SetType(BlockType::SameColorRelease);
      board->hintBlockB->SetType(BlockType::Bomb);
    }
    game.Drag(Flipped(board->ScreenPosition(*board->hintBlockA)), Flipped(board->ScreenPosition(*board->hintBlockB)));
    if (play->restTouch() == before && !play->resultFlag) throw Failure("the board did not take the hinted move");
    awaitHint();
  }
}

}  // namespace

void FollowHints(Driver& game, int moves) { Follow(game, moves, false); }
void PlayCombo(Driver& game) { Follow(game, 1, true); }

}  // namespace drive
