#include "drive/hints.h"

#include "board/block_manager.h"
#include "drive/driver.h"
#include "stage/stage_mode_manager.h"

namespace drive {

void FollowHints(Driver& game, int moves) {
  game.Start();
  const engine::Ref<StageModeManager> play = engine::world::FindFirst<StageModeManager>();
  if (!play) throw Failure("no stage is being played");
  const engine::Ref<BlockManager> board = play->blockManager;
  const auto awaitHint = [&] {
    game.Until([&] { return play->resultFlag || (board->Settled() && board->hintBlockA); }, "the board's hint");
  };

  awaitHint();
  for (int move = 0; move < moves && !play->resultFlag; ++move) {
    const int before = play->restTouch();
    game.Drag(Flipped(board->ScreenPosition(*board->hintBlockA)), Flipped(board->ScreenPosition(*board->hintBlockB)));
    if (play->restTouch() == before && !play->resultFlag) throw Failure("the board did not take the hinted move");
    awaitHint();
  }
}

}  // namespace drive
