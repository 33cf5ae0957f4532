// What the four items share: finding the touched block, showing the stock, paying, and the usage log.
#include "board/block_manager.h"
#include "core/message_window.h"
#include "engine/input/input.h"
#include "engine/ui/collider.h"
#include "engine/ui/label.h"
#include "shop/buy_diamond_button.h"
#include "shop/diamond_shop.h"
#include "stage/stage_mode_manager.h"
#include "stage/support.h"

using namespace stage;

namespace {

constexpr float TouchReach = 50;

bool Affordable(int owned, const BuyDiamondButton& button) {
  return owned > 0 || Player().diamondPoint >= BuyDiamondButton::GetPrice(button.itemType);
}

}  // namespace

// Null except in the frame in which a touch is lifted near a block, and not on a window that covers it.
Block* StageModeManager::TouchedBlock() const {
  if (!engine::input::PointerUp()) return nullptr;
  const Vec2 touch = engine::input::PointerPosition();
  const engine::BoxCollider* cover = engine::TopmostCollider(touch);
  if (cover && !cover->node().IsInside(blockManager->node())) return nullptr;

  const auto distance = [&](const Block* block) { return glm::distance(blockManager->ScreenPosition(*block), touch); };
  Block* nearest = *std::ranges::min_element(blockManager->columns(), {}, distance);
  return distance(nearest) <= TouchReach ? nearest : nullptr;
}

bool StageModeManager::CanRelease(const Block& block) {
  return !block.releaseFlag && block.attribute().releasePossible && !block.releasePossibleStop;
}

void StageModeManager::Glow(Block& block, bool on, const engine::SpriteName& material) {
  if (!on) return block.bonusParticle->Stop();
  block.bonusParticle->spriteNameOf(material);
  block.bonusParticle->Play();
}

// One item at a time: putting one of two away would start the board again under the other.
bool StageModeManager::ItemsBusy() const {
  return resultFlag || useHammerFlagValue || useRainbowFlagValue || shuffleAnime || exchangeCheckWindow->openFlag();
}

// Once the play has ended, the board is the result's to start and stop.
void StageModeManager::ResumeBoard() {
  if (!resultFlag) blockManager->stopFlag = false;
}

void StageModeManager::ShowStock(int owned, const BuyDiamondButton& button, engine::Label& count,
                                 engine::Node& priceTag, engine::Label& priceText) {
  SetActive(count, owned > 0);
  SetActive(priceTag, owned <= 0);
  count.text(Times(owned));
  priceText.text(Times(BuyDiamondButton::GetPriceButton(button.itemType)));
}

bool StageModeManager::RequireItem(int owned, const BuyDiamondButton& button) {
  if (Affordable(owned, button)) return true;
  OpenDiamondShopWindow();
  Stop();
  return false;
}

void StageModeManager::OpenDiamondShopWindow() { diamondShopWindow->OpenOrConnect(); }

bool StageModeManager::PayForItem(int& owned, BuyDiamondButton& button) {
  if (!Affordable(owned, button)) return false;
  ++Player().itemUseTotal;
  if (owned-- > 0) {
    SaveData::Save();
  } else {
    Player().diamondPoint -= BuyDiamondButton::GetPrice(button.itemType);
    button.BuySccessItem();
  }
  return true;
}

void StageModeManager::SendItemUse(BuyDiamondWindow::Category category, int usage, int owned) const {
  BuyDiamondWindow::SendUserItemsData(category, BuyDiamondWindow::ItemId::Use, WorldManager::GetStageNumberAsServer(),
                                      restTouchValue, owned + 1, owned, usage, 0, 0);
}
