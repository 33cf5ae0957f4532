// The hammer breaks the block that the player taps; the rainbow turns a random one into a rainbow block.
#include "board/block_manager.h"
#include "core/message_window.h"
#include "engine/ui/collider.h"
#include "engine/ui/label.h"
#include "foundation/ui/breath_move.h"
#include "shop/buy_diamond_button.h"
#include "stage/stage_mode_manager.h"
#include "stage/support.h"

using namespace stage;

namespace {

// Caps the search, so a board without a Normal block cannot hold the loop for ever.
constexpr int RainbowTries = 100;

// A plain block if one is drawn in time, else the last one drawn.
Block& DrawRainbowTarget(const BlockManager& board) {
  // Counting starts at 1, so the hundredth draw is returned whatever its type; the caller must
  // still check that it can be released.
  for (int tries = 1;; ++tries) {
    const int x = engine::random::Range(0, board.blockTotalX);
    Block& block = *board.GetBlock(x, engine::random::Range(0, board.blockTotalY));
    if (block.type == BlockType::Normal || tries == RainbowTries) return block;
  }
}

}  // namespace

// Must run before the hammer first moves, because the scale and position saved here are the ones
// the animation later returns it to.
void StageModeManager::InitHammer() {
  useHammerFlag(false);
  hammerSpriteDefaultScale = hammerSprite->node().localScale;
  hammerSpriteDefaultPos = hammerSprite->node().localPosition;
  hammerCheckWindow->text(BuyDiamondButton::GetDescriptionText(hammerIcon->itemType));
}

void StageModeManager::OnClickHammerButton() {
  if (hammerAnimeFlag || resultFlag) return;
  // A hammer in hand can be put back whatever the stock. ItemsBusy is asked before RequireItem,
  // which opens the diamond shop and stops play when the player cannot afford one.
  if (useHammerFlag() || (!ItemsBusy() && RequireItem(Player().hammerPoint, *hammerIcon)))
    useHammerFlag(!useHammerFlag());
}

void StageModeManager::useHammerFlag(bool value) {
  // After the result the hammer can be put away but not taken up; during a shuffle neither works.
  if ((resultFlag && value) || shuffleAnime) return;
  const bool choosing = value && !hammerAnimeFlag;
  if (choosing) {
    blockManager->stopFlag = true;
  } else {
    ResumeBoard();
  }
  for (Block* block : blockManager->GetColorBlock()) Glow(*block, choosing, blockManager->slowBlockExplosionMaterial);
  useHammerFlagValue = value;
  hammerCheckWindow->openFlag(value);
}

void StageModeManager::UpdateHammer() {
  ShowStock(Player().hammerPoint, *hammerIcon, *restHammerText, *price, *priceLabel);

  if (useHammerFlag() && !hammerAnimeFlag) {
    if (resultFlag) {
      useHammerFlag(false);
    } else if (Block* block = TouchedBlock(); block && CanRelease(*block)) {
      // The use flag stays on through the swing, so ItemsBusy refuses the rainbow until the blow
      // has landed.
      touchBlock = block;
      hammerBreathMove->enabled(false);
      hammerAnimeFlag = true;
      hammerCollider->enabled(false);
      hammerCheckWindow->Close();
      scaleNum = ScaleNum;
      SetHammerMoveAnime(block->node().position());
    }
  }

  const bool shaded =
      useHammerFlag() || shuffleCheckWindow->openFlag() || exchangeCheckWindow->openFlag() || shuffleAnime;
  SetActive(hammerFillter, shaded);
  menuButton->color.a = shaded ? 0.5f : 1;
}

// Starts a chain in which each tween names the method to call on completion: move, growth steps,
// shrink, strike and the flight home. hammerAnimeFlag is up from the pick to the end of it.
void StageModeManager::SetHammerMoveAnime(Vec3 pos) {
  tween::MoveTo(hammerSprite, tween::XY(pos.x, pos.y),
                {.time = HammerAnimeTime,
                 .ease = Ease::InOutQuad,
                 .space = tween::Space::World,
                 .onComplete = Call(this, "SetHammerBigAnime")});
}

void StageModeManager::SetHammerBigAnime() {
  // With scaleNum at 2, two calls grow the hammer and the third finds 0 and shrinks it, so
  // UpdateHammer has to refill the count at each pick.
  if (scaleNum <= 0) return SetHammerSmallAnime();
  --scaleNum;
  tween::ScaleBy(hammerSprite, tween::XY(2, 2),
                 {.time = 0.2f, .ease = Ease::OutBack, .onComplete = Call(this, "SetHammerBigAnime")});
}

void StageModeManager::SetHammerSmallAnime() {
  tween::ScaleTo(
      hammerSprite, tween::XY(hammerSpriteDefaultScale.x, hammerSpriteDefaultScale.y),
      {.time = HammerAnimeTime, .ease = Ease::InBack, .onComplete = Call(this, "HammerAnimeFinishMoveAnime")});
}

void StageModeManager::HammerAnimeFinishMoveAnime() {
  // Payment is taken at the blow, not at the pick. If it fails, the block stays whole and the
  // hammer still flies home.
  if (PayForItem(Player().hammerPoint, *hammerIcon)) {
    SparkAt(*touchBlock);
    blockManager->catchBlockPrev = blockManager->swapBlockPrev = touchBlock;
    touchBlock->ReleaseTweenStart();
    MainManager::instance->PlaySound(Sound::UseHammer);
    SendItemUse(BuyDiamondWindow::Category::Hammer, 0, Player().hammerPoint);
  }
  useHammerFlag(false);
  tween::MoveTo(hammerSprite, tween::XY(hammerSpriteDefaultPos.x, hammerSpriteDefaultPos.y),
                {.time = HammerAnimeTime, .ease = Ease::InOutQuad, .onComplete = Call(this, "HammerAnimeFinish")});
}

void StageModeManager::HammerAnimeFinish() {
  hammerAnimeFlag = false;
  hammerCollider->enabled(true);
}

void StageModeManager::SparkAt(const Block& block) {
  hammerParticle->node().position(block.node().position());
  hammerParticle->Play();
}

void StageModeManager::BuySuccessHammer() {
  // Adds rather than assigns: a stock of -1, as PayForItem leaves it when there was none, becomes
  // 2.
  Player().hammerPoint += 3;
  SaveData::Save();
}

void StageModeManager::OnClickRainbowButton() {
  // ItemsBusy counts the rainbow itself, hence the exception that lets a second tap put it away.
  if (resultFlag || (ItemsBusy() && !useRainbowFlag())) return;
  if (Player().rainbowPoint <= 0) {
    rainbowButton->OpenBuyWindow();
  } else {
    useRainbowFlag(!useRainbowFlag());
  }
}

void StageModeManager::useRainbowFlag(bool value) {
  useRainbowFlagValue = value;
  rainbowSprite->rotMoveRadius.z = value ? 20 : 0.1f;
  if (value) {
    blockManager->stopFlag = true;
  } else {
    ResumeBoard();
  }
  for (Block* block : blockManager->GetColorBlock()) {
    Glow(*block, value, blockManager->particleMaterials.at(block->blockColor));
  }
}

void StageModeManager::UpdateRainbow() {
  restRainbowText->text(Times(Player().rainbowPoint));
  if (!useRainbowFlag()) return;
  if (resultFlag) return useRainbowFlag(false);
  if (!TouchedBlock()) return;

  Block& block = DrawRainbowTarget(*blockManager);
  // The touch is only a signal, and the target is drawn at random. An unsuitable draw costs
  // nothing and leaves the rainbow in hand, so the next touch draws again.
  if (!CanRelease(block)) return;
  useRainbowFlag(false);
  block.TypeChangeTweenStart(BlockType::SameColorRelease);
  SparkAt(block);
  // The decrement comes first because SendItemUse takes the stock after use and adds one for the
  // stock before: a stock of 3 is sent as 3 and 2.
  SendItemUse(BuyDiamondWindow::Category::Rainbow, 0, --Player().rainbowPoint);
}
