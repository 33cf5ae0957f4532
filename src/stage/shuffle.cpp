// The shuffle deals new colours to the board; the exchange swaps any two plain blocks. Each works once a play.
#include "board/block_manager.h"
#include "core/message_window.h"
#include "engine/ui/collider.h"
#include "engine/ui/label.h"
#include "foundation/debug.h"
#include "shop/buy_diamond_button.h"
#include "stage/stage_mode_manager.h"
#include "stage/support.h"

using namespace stage;

namespace {

constexpr float ShuffleMoveTime = 0.75f, ShuffleReturnMoveTime = 0.75f;
constexpr float ShuffleDelayTime = 0.02f, ShuffleReturnDelayTime = 0.02f;
constexpr int LiftedDepth = 20;
constexpr float ChosenScale = 1.4f;

// Runs on each update after the item was used, which keeps the button off for the rest of the
// play.
void ShowUsedUp(engine::BoxCollider& button, engine::Sprite& picture, engine::Label& count, engine::Node& priceTag) {
  button.enabled(false);
  picture.color.a = 0.5f;
  count.text("");
  Hide(priceTag);
}

// Moves the blocks' pictures one after the other; the last to arrive reports.
template <class Destination>
void Stagger(const engine::Refs<Block>& blocks, float time, float delay, Destination destination, const Call& then) {
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    // At a delay of 0.02 the eleventh block starts 0.2 seconds after the first.
    tween::Options options{.time = time, .delay = delay * i, .ease = Ease::InOutBack};
    // The moves last equally long, so the block that starts last also ends last. An empty list
    // reports nothing, so callers must deal with it beforehand.
    if (i + 1 == blocks.size()) options.onComplete = then;
    const Vec3 to = destination(*blocks[i]);
    tween::MoveTo(blocks[i]->moveObject, tween::XY(to.x, to.y), options);
  }
}

// Scales from the base block's size and not the current one, so repeated calls do not add up and a
// factor of 1 restores the picture.
void ScalePicture(Block& block, float factor, engine::Action then = {}) {
  tween::ScaleTo(block.moveObject, block.blockManager->blockBase->moveObject->localScale * factor,
                 {.time = 0.5f, .ease = Ease::OutBounce, .onComplete = std::move(then)});
}

}  // namespace

void StageModeManager::InitShuffle() {
  shuffleCheckWindow->text(BuyDiamondButton::GetDescriptionText(buyShuffleButton->itemType));
}

void StageModeManager::UpdateShuffle() {
  if (useShuffle) return ShowUsedUp(*shuffleButtonCollider, *shuffleSprite, *restShuffleLabel, *shufflePriceObject);
  ShowStock(Player().shuffleNum, *buyShuffleButton, *restShuffleLabel, *shufflePriceObject, *shufflePriceLabel);
  // A result reached with the popup open closes it, but not while its window is still moving.
  if (resultFlag && shuffleCheckWindow->openFlag() && !tween::IsRunning(shuffleCheckWindow->window)) {
    shuffleCheckWindow->Close();
  }
}

void StageModeManager::OnClickShuffleButton() {
  if (ItemsBusy() || !RequireItem(Player().shuffleNum, *buyShuffleButton)) return;
  shuffleCheckWindow->Open();
  // The board stands still while the player decides. Closing the popup leads to
  // StopFinishCheckWindow, which may resume it.
  blockManager->stopFlag = true;
}

void StageModeManager::CheckYesShuffle() {
  // A second yes during the animation must not pay again.
  if (shuffleAnime || resultFlag) return;
  // Starts before the popup closes, so shuffleAnime is already set and StopFinishCheckWindow
  // leaves the board stopped.
  if (PayForItem(Player().shuffleNum, *buyShuffleButton)) ShuffleAnimeStart();
  shuffleCheckWindow->Close();
}

// First half of the shuffle: the pictures gather in the middle, and ShuffleAnimeMoveEnd follows
// when the last one arrives.
void StageModeManager::ShuffleAnimeStart() {
  shuffleAnime = true;
  const engine::Refs<Block> blocks = blockManager->GetColorBlock();
  blockManager->InitHint();
  // With no blocks no tween would report, so the end is called directly. The shuffle still counts
  // as used.
  if (blocks.empty()) return ShuffleAnimeReturnMoveEnd();
  for (Block* block : blocks) block->sprite->depth = block->hideSprite->depth = LiftedDepth;
  // The target is relative to the block, so the negated position leads to the shared origin: a
  // block at (120, -60) sends its picture to (-120, 60).
  const auto middle = [](const Block& block) { return -block.node().localPosition; };
  Stagger(blocks, ShuffleMoveTime, ShuffleDelayTime, middle, Call(this, "ShuffleAnimeMoveEnd"));
}

void StageModeManager::ShuffleAnimeMoveEnd() {
  blockManager->CreateBlocks();
  // Fetched again because CreateBlocks has just dealt the board anew.
  engine::Refs<Block> blocks = blockManager->GetColorBlock();
  if (blocks.empty()) return ShuffleAnimeReturnMoveEnd();
  // Stagger sends blocks in list order, so the return begins at the other end of the list.
  std::ranges::reverse(blocks);
  // An offset of zero puts the picture back on its own block.
  const auto home = [](const Block&) { return Vec3(0); };
  Stagger(blocks, ShuffleReturnMoveTime, ShuffleReturnDelayTime, home, Call(this, "ShuffleAnimeReturnMoveEnd"));
}

void StageModeManager::ShuffleAnimeReturnMoveEnd() {
  for (Block* block : blockManager->GetColorBlock()) block->ExchangeScaleEnd();
  // Called directly, since StopFinishCheckWindow refuses to resume the board while shuffleAnime is
  // set.
  StopFinish();
  shuffleAnime = false;
  useShuffle = true;
}

void StageModeManager::InitExchange() {
  exchangeCheckWindow->text(BuyDiamondButton::GetDescriptionText(buyExchangeButton->itemType));
}

void StageModeManager::OnClickExchangeButton() {
  if (exchangeCheckWindow->GetWindowActiveInHierarchy()) {
    // A second press cancels while fewer than two blocks are chosen. With two, the swap is already
    // due and the press is ignored.
    if (!resultFlag && exchangeTargetBlock.size() <= 1) ExchangeCancel();
  } else if (!ItemsBusy() && RequireItem(Player().exchangeNum, *buyExchangeButton)) {
    SetExchangeTargetSelect(true);
    blockManager->stopFlag = true;
    exchangeCheckWindow->Open();
  }
}

// True means the block may not be chosen. Null gives true, so a caller that gets false can use the
// pointer.
bool StageModeManager::CheckNotExchangeTargetBlock(const Block* block) const {
  if (!block) return true;
  const bool plain =
      block->type == BlockType::Normal || block->type == BlockType::Ribbon1 || block->type == BlockType::Ribbon2;
  return !plain || !block->Swappable() || !CanRelease(*block);
}

// Passing false ends the selection at once. Passing true clears the choice and lights the blocks
// but does not turn exchangeTargetSelect on, so touches do not count yet.
void StageModeManager::SetExchangeTargetSelect(bool flag) {
  exchangeTargetBlock.clear();
  if (!flag) exchangeTargetSelect = false;
  for (Block* block : blockManager->cells()) {
    if (!CheckNotExchangeTargetBlock(block)) Glow(*block, flag, blockManager->slowBlockExplosionMaterial);
  }
}

void StageModeManager::UpdateExchange() {
  if (useExchange) {
    return ShowUsedUp(*exchangeButtonCollider, *exchangeSprite, *restExchangeLabel, *exchangePriceObject);
  }
  ShowStock(Player().exchangeNum, *buyExchangeButton, *restExchangeLabel, *exchangePriceObject, *exchangePriceLabel);
  if (!exchangeTargetSelect) return;
  // A result ends the choice without payment.
  if (resultFlag) return ExchangeCancel();
  // With two blocks chosen, further touches are ignored until the swap.
  Block* block = exchangeTargetBlock.size() <= 1 ? TouchedBlock() : nullptr;
  // Blocks still fall and land while the board is stopped.
  if (!CheckNotExchangeTargetBlock(block) && block->resting()) ChooseExchangeTarget(*block);
}

void StageModeManager::ChooseExchangeTarget(Block& block) {
  // Touching a chosen block again drops it and shrinks its picture.
  if (std::erase(exchangeTargetBlock, &block) > 0) return SetTargetBlockScaleDefault(block);
  exchangeTargetBlock.push_back(block);
  // ExchangeStart is called when a picture has finished growing. With one block chosen it returns;
  // with two it pays and swaps.
  ScalePicture(block, ChosenScale, Call(this, "ExchangeStart"));
  block.sprite->depth = LiftedDepth;
  // One above the block's own sprite, which keeps the cover in front of it while both are lifted.
  block.hideSprite->depth = LiftedDepth + 1;
}

void StageModeManager::SetTargetBlockScaleDefault(Block& block) {
  ScalePicture(block, 1, Call(block, "ExchangeScaleEnd"));
}

// Payment waits until two blocks are chosen, so cancelling earlier costs nothing. A late call
// finds the list emptied by ExchangeCancel and returns.
void StageModeManager::ExchangeStart() {
  if (exchangeTargetBlock.size() < 2) return;
  if (PayForItem(Player().exchangeNum, *buyExchangeButton)) {
    Debug::Log("交換発動");
    Block* first = exchangeTargetBlock[0];
    Block* second = exchangeTargetBlock[1];
    blockManager->BlockSwap(first, second);
    blockManager->swapBlockPrev = first;
    blockManager->catchBlockPrev = second;
    // Both blocks are started, each with the other as its partner.
    first->SwapStart(second, true, Ease::Linear);
    second->SwapStart(first, true, Ease::Linear);
    useExchange = true;
  }
  // Paid for or not, the choice ends here; the popup's close resumes the board.
  ExchangeCancel();
}

void StageModeManager::ExchangeCancel() {
  // Must come before SetExchangeTargetSelect, which clears the list that this loop walks.
  for (Block* block : exchangeTargetBlock) SetTargetBlockScaleDefault(*block);
  SetExchangeTargetSelect(false);
  exchangeCheckWindow->Close();
}
