// The wardrobe: the ten designs of one type of part in a grid, with the room's hamster brought to the front to try
// them on. The component sits on the popup's window, so that it is enabled at each opening.
#pragma once

#include <string>
#include <vector>

#include "core/data/rows.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

class BuyDiamondButton;
class CageManager;
class DressUpItem;
class HamsterAnimation;

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class DressUpWindow : public engine::Component {
 public:
  engine::Ref<HamsterAnimation> hamsterAnimation;
  engine::Ref<engine::Node> frontHamsterParent;
  // One point, marked in the hamster's parent in the room and in the one above.
  engine::Ref<engine::Node> centerOffset, frontOffset;
  engine::Refs<engine::Sprite> tabList;  // by type
  engine::Ref<DressUpItem> dressUpItemBase;
  engine::Ref<engine::Label> haveItemLabel, dressCapacityLabel;
  engine::Ref<engine::Sprite> haveItemSprite;
  engine::Ref<BuyDiamondButton> dressCapacityPlusButton;

  DressType baseCategory = DressType::head;
  std::vector<int> itemNoList;  // the designs of that type
  engine::Refs<DressUpItem> dressUpItemList;

  void SetTab(const std::string& value);
  void CloseDressUpWindow();
  void CreateShopitemList();
  void SetNewSprite();
  // Notes that the player has seen what is owned of that type, which is then no longer new.
  static void SetOldDressUpString(DressType type);
  static std::string GetOldDressUpStirng(DressType type);

  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;
  void Receive(engine::Message& message) override;

 private:
  engine::Vec3 FrontShift() const;

  engine::Ref<engine::Node> defaultHamsterParent;
  engine::Vec3 defaultPosition{0};
};

// One design in the grid, shown on a small hamster of its own once it is owned.
class DressUpItem : public engine::Component {
 public:
  engine::Ref<CageManager> cageManager;
  engine::Ref<DressUpWindow> dressUpWindow;
  engine::Ref<HamsterAnimation> hamsterAnimation;
  engine::Ref<engine::Node> itemSprite, checkSprite, newSprite;
  engine::Ref<engine::Label> itemNumLabel;
  DressType category = DressType::head;
  int itemNo = 1;
  bool haveFlag = false, useFlag = false;  // owned, worn

  void Click();

  void OnFrame() override;
  void Receive(engine::Message& message) override;
};
