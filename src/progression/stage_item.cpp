#include "progression/stage_item.h"

#include "core/data/save_data.h"
#include "engine/ui/label.h"

using ItemType = BuyDiamondButton::ItemType;

int StageItem::Owned() const {
  const auto& data = SaveData::instance->data;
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
  const bool counted = Owned() >= 1 && (!lockSprite->activeSelf() || itemType == ItemType::MovePlus);
  numLabel->text("x" + std::to_string(Owned()));
  numLabel->node().SetActive(counted);
  price->SetActive(!counted);
  priceLabel->text("x" + std::to_string(BuyDiamondButton::GetPriceButton(itemType)));
}
