// The item shop: a list of catalogue rows. With tabs it is the room's furniture shop, where the grades of a kind are
// bought in order, placed and removed; without a tab template it sells a fixed list and shows what is owned.
#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/pointer.h"
#include "shop/item_types.h"
#include "shop/kept_text.h"

class BuyDiamondButton;
class CageManager;
class MessageWindow;
class ShopWindow;
namespace engine {
class Label;
class Panel;
class Sprite;
}  // namespace engine

class ShopItem : public engine::Component {
 public:
  engine::Ref<CageManager> cageManager;
  engine::Ref<ShopWindow> shopWindow;
  engine::Ref<BuyDiamondButton> buyDiamondButton;
  engine::Ref<engine::Node> useButton;
  engine::Ref<engine::Sprite> itemSprite, lockSprite, useButtonSprite;
  engine::Ref<engine::Label> priceLabel, descriptionLabel, addNumLabel, useLabel, useButtonLabel, gradeLabel;

  shop::ItemType itemType = shop::ItemType::Max;
  shop::Category category = shop::Category::None;
  bool haveFlag = false, useFlag = false, lockFlag = false;

  void Init();
  // The use button: places the item, or removes it.
  void Click();
  // A room cannot be without floor, food or wall.
  bool NotRemoveItem() const;

  void OnFrame() override;
  void Receive(engine::Message& message) override;

 private:
  void ShowGrade(bool japanese);
  void ShowUseButton(bool japanese);

  // Formatting each row's texts every frame is dear, so they are kept with what they were made from.
  shop::KeptText<int, shop::CurrencyType, bool> priceText_;
  shop::KeptText<int, bool, bool> gradeText_;
};

class TabItem : public engine::Component, public engine::PointerListener {
 public:
  engine::Ref<ShopWindow> shopWindow;
  engine::Ref<CageManager> cageManager;
  engine::Ref<engine::Sprite> tabSprite, newSprite;
  engine::Ref<engine::Label> itemNameLabel;
  shop::Category category = shop::Category::None;
  bool newFlag = false;

  void OnStart() override;
  void OnFrame() override;
  void OnClick() override;
};

class PossessionItem : public engine::Component {
 public:
  shop::ItemType itemType = shop::ItemType::Max;
  engine::Ref<engine::Sprite> itemSprite;
  engine::Ref<engine::Label> possessionLabel;

  void OnStart() override;
  void OnFrame() override;
};

class ShopWindow : public engine::Component {
 public:
  static constexpr float itemDistanceY = 94, possessionDistanceX = 120, tabDistanceX = 104;
  static constexpr float EventCoinDiffX = 0, EventCoinDiffY = -33;

  shop::Category baseCategory = shop::Category::None;
  std::vector<shop::ItemType> itemTypeList;
  std::vector<shop::Category> tabCategoryList;
  bool nonTab = false;  // category buttons outside the list open messageWindow

  engine::Ref<ShopItem> shopItemBase;
  engine::Ref<PossessionItem> possessionItemBase;
  engine::Ref<TabItem> tabItemBase;
  engine::Ref<engine::Node> itemPack, tabItemObject, eventCoinObject;
  engine::Ref<engine::Panel> draggablePanel;
  engine::Ref<MessageWindow> messageWindow, buySuccessWindow;
  engine::Ref<engine::Label> haveItemLabel, eventCoinNumLabel;
  engine::Ref<engine::Sprite> eventCoinBackground, eventCoinSprite;

  engine::Refs<ShopItem> shopItemList;
  engine::Refs<TabItem> tabItemList;
  engine::Ref<TabItem> eventCoinTargetTab;

  void CreateShopitemList();
  // Shows another kind, from the top of its list.
  void SelectCategory(shop::Category category);
  void OpenBuySuccessWindow();
  void BuyFailureEventCoinWindow();

  void OnEnable() override;
  void OnStart() override;
  void OnFrame() override;
  void Receive(engine::Message& message) override;

 private:
  void InitFurnitureDressUp();
  void CreateRows();
  ShopItem& Row(std::size_t index);
  void CheckHaveItem(ShopItem& row, bool& locked) const;
  void CreateTabs();
  void SetEventCoinTarget(TabItem& tab);

  bool create = false;
  bool initFurnitureDressUp = false;
};
