/*
 * Counts how many of its item the player owns and, each frame, shows either that count or the
 * price.
 */
#include "progression/stage_item.h"

#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/number_text.h"
#include "engine/ui/label.h"

using ItemType = BuyDiamondButton::ItemType;

int StageItem::Owned() const {
  const auto& data = Player();
  switch (itemType) {
    case ItemType::Rainbow:
    case ItemType::RainbowOne: return data.rainbowPoint;
    case ItemType::Slow:
    case ItemType::SlowOne: return data.slowPoint;
    case ItemType::Bomb:
    case ItemType::BombOne: return data.bombPoint;
    case ItemType::Cross:
    case ItemType::CrossOne: return data.crossPoint;
    case ItemType::MovePlus: return data.movePlus;
    default: return 0;
  }
}

void StageItem::OnFrame() {
  if (!update || itemType == ItemType::Max) return;
  // A locked slot shows its price even when some are owned. MovePlus ignores the padlock: 3 owned
  // shows the count, 0 the price.
  const bool counted = Owned() >= 1 && (!lockSprite->activeSelf() || itemType == ItemType::MovePlus);
  numLabel->text(Times(Owned()));
  numLabel->node().SetActive(counted);
  price->SetActive(!counted);
  priceLabel->text(Times(BuyDiamondButton::GetPriceButton(itemType)));
}
