// The items that the ready window lets the player take along. A choice is an entry of the board's startCreateBlocks;
// what is not owned is reserved in the top bar and paid at Play.
#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/hub/header.h"
#include "core/language.h"
#include "core/number_text.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "progression/stage_item.h"
#include "progression/stage_select_manager.h"
#include "shop/diamond_shop.h"
#include "stage/stage_mode_manager.h"

namespace {

using Type = BlockManager::Type;

constexpr const char* ItemHelpLabelJP = "アイテムを選択してください";
constexpr const char* ItemHelpLabelEN = "Choose items";

// The buy button's row sets the price for the check, the reservation and the payment alike, so the
// three agree.
int Price(const StageItem& item) { return BuyDiamondButton::GetPriceButton(item.buyButton->itemType); }

bool Unpaid(const StageItem& item) { return item.Chosen() && item.Owned() <= 0; }

}  // namespace

std::array<StageSelectManager::ItemSlot, 5> StageSelectManager::ItemSlots() const {
  return {{
      {*rainbowBlock, Type::SameColorRelease, UNLOCK_RAINBOW_BLOCK},
      {*bombBlock, Type::Bomb, UNLOCK_BOMB_BLOCK},
      {*crossBlock, Type::CrossRelease, UNLOCK_CROSS_BLOCK},
      {*slowBlock, Type::Slow, UNLOCK_SLOW_BLOCK},
      {*movePlus, Type::AddTime, UNLOCK_MOVE_PLUS},
  }};
}

void StageSelectManager::InitItems() {
  // Choices left over from an earlier visit were never paid for.
  BlockManager::startCreateBlocks.clear();
  itemHelpLabel->text(Localized(ItemHelpLabelJP, ItemHelpLabelEN));
}

void StageSelectManager::OpenItems() {
  // Only the prompt itself is translated anew; the description of an item tapped earlier stays.
  if (itemHelpLabel->text() == ItemHelpLabelJP || itemHelpLabel->text() == ItemHelpLabelEN) {
    itemHelpLabel->text(Localized(ItemHelpLabelJP, ItemHelpLabelEN));
  }
  for (const ItemSlot& slot : ItemSlots()) {
    if (slot.type != Type::Slow) checkItemLock(slot);
  }
}

bool StageSelectManager::MovePlusCheck(const StageItem* stageItem) const {
  if (!stageItem) return false;
  if (stageItem->itemType != BuyDiamondButton::ItemType::MovePlus) return true;
  // MovePlus is offered only where the stage has a TouchTotal above 0, and in neither the endless
  // event nor a battle.
  return !StageData::EndlessEventFlag() && !StageModeManager::BattleFlag &&
         WorldManager::GetStageValue(StageData::DataOffset::TouchTotal) > 0;
}

bool StageSelectManager::IsLocked(const ItemSlot& slot) const {
  // With 8 stages cleared the player is at stage 9, so an item with unlockStage 10 is still locked
  // and opens with the 9th. Other worlds ignore progress.
  const bool tooEarly =
      InWorld(WorldManager::Mode::Normal) && WorldManager::GetStageStarsCount() + 1 < slot.unlockStage;
  return tooEarly || !MovePlusCheck(&slot.view);
}

void StageSelectManager::checkItemLock(const ItemSlot& slot) {
  const bool locked = IsLocked(slot);
  slot.view.numLabel->text(locked ? " " : Times(slot.view.Owned()));
  slot.view.itemSprite->color.a = locked ? 0.3f : 1;
  slot.view.lockSprite->SetActive(locked);
  if (locked) Choose(slot, false);

  // The default is still set while UseItem runs, which makes it tick the item instead of toggling
  // it. It is cleared afterwards, even if UseItem refused, so that later taps toggle again.
  if (slot.type != ItemDefaultUseNo) return;
  UseItem(std::string(NameOf(slot.type)));
  ItemDefaultUseNo = Type::Total;
}

void StageSelectManager::UseItem(const std::string& itemName) {
  const auto slots = ItemSlots();
  const auto slot = std::ranges::find_if(slots, [&](const ItemSlot& each) { return NameOf(each.type) == itemName; });
  if (slot == slots.end() || IsLocked(*slot)) return;

  const StageItem& item = slot->view;
  itemHelpLabel->text(BuyDiamondButton::GetDescriptionTextNonNewLine(item.buyButton->itemType));
  if (item.Owned() <= 0) {
    const auto& data = Player();
    if (data.chancePoint <= 0 && lifePointBuyButton->node().activeInHierarchy()) return OpenLifePointBuyWindow();
    // Diamonds reserved for other choices do not count: with 50 owned and 30 reserved, an item for
    // 25 opens the shop. Taking a choice back needs no diamonds.
    if (!item.Chosen() && data.diamondPoint - ChosenItemsPrice() < Price(item)) {
      return diamondShopWindow->OpenOrConnect();
    }
  }
  Choose(*slot, !item.Chosen() || ItemDefaultUseNo != Type::Total);
}

void StageSelectManager::Choose(const ItemSlot& slot, bool chosen) {
  // Erasing first keeps a type from being listed twice. The check mark must be set before
  // ReserveDiamonds, which reads it through Chosen.
  std::erase(BlockManager::startCreateBlocks, slot.type);
  if (chosen) BlockManager::startCreateBlocks.push_back(slot.type);
  slot.view.checkSprite->SetActive(chosen);
  ReserveDiamonds();
}

int StageSelectManager::ChosenItemsPrice() const {
  int total = 0;
  for (const ItemSlot& slot : ItemSlots()) total += Unpaid(slot.view) ? Price(slot.view) : 0;
  return total;
}

void StageSelectManager::ReserveDiamonds() { header->diamondDummy = ChosenItemsPrice(); }

// The caller has to check that the diamonds suffice. Each slot is frozen so that its display does
// not change while the stage is being started. The reservation is dropped at the end because the
// balance itself has now gone down.
void StageSelectManager::PayForItems() {
  for (const ItemSlot& slot : ItemSlots()) {
    slot.view.update = false;
    if (!Unpaid(slot.view)) continue;
    Player().diamondPoint -= Price(slot.view);
    slot.view.buyButton->BuySccessItem();
  }
  header->diamondDummy = header->diamondDummyNow = 0;
}
