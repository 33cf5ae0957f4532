// One slot of the ready window. It shows how many of its item the player owns, or the price when there are none.
#pragma once

#include "engine/engine.h"
#include "shop/buy_diamond_button.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class StageItem : public engine::Component {
 public:
  int Owned() const;
  bool Chosen() const { return checkSprite->activeSelf(); }

  void OnFrame() override;

  BuyDiamondButton::ItemType itemType = BuyDiamondButton::ItemType::Max;
  engine::Ref<BuyDiamondButton> buyButton;  // its row is what choosing an item that is not owned buys
  engine::Ref<engine::Label> numLabel, priceLabel;
  engine::Ref<engine::Sprite> itemSprite;
  engine::Ref<engine::Node> lockSprite, checkSprite, price;
  bool update = true;
};
