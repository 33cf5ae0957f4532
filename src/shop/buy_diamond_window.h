// The confirmation window that all buy buttons of a scene share: it takes the price, or hands a player who is short
// on to where more can be had. Its statics are the one grant routine and the names and pictures of all rewards.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/node.h"
#include "shop/item_types.h"

class MessageWindow;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class BuyDiamondWindow : public engine::Component {
 public:
  using Category = shop::Category;
  using ItemId = shop::ItemId;

  static constexpr const char *cashNameJp = "ネコ缶", *cashNameEn = "Cat food";
  static constexpr const char *CoinNameJp = "コイン", *CoinNameEn = "Coin";
  static constexpr const char *EventCoinNameJp = "小判", *EventCoinNameEn = "Koban";
  static constexpr const char *hammmerNameJp = "ねこじゃらし", *hammmerNameEn = "Setaria";
  static constexpr int Infinite = 9999999;

  // Grants a reward and saves. Returns the new count, a dress piece's value, or 0. `scale` is a cat's size in percent
  // (0: full grown); only stage, cat and furniture grants reload the scene.
  static int GetItem(Category category, int itemId, int itemNum, int scale = 0, bool reloadScene = false);
  // Tells the server, and forgets. The parameters are named for a purchase; other reports put their own numbers there.
  static void SendUserItemsData(Category itemCategory, ItemId itemId, int stageNumber, int itemNum, int itemBefore,
                                int itemAfter, int diamondValue, int diamondBefore, int diamondAfter);

  // Shows a reward's picture and returns its name, which is empty when it has none.
  static std::string SetSpriteName(engine::Sprite& sprite, Category category, int itemId);
  // Shapes the sprite for a furniture icon and returns the icon's name without setting it.
  static std::string GetItemSpriteName(engine::Sprite& sprite, int itemId, Category category);
  static std::string GetItemSpriteName(Category category, int itemId);
  static std::string GetShopItemSpriteName(Category category, int itemId);
  static void NotSupport(engine::Sprite& iconSprite, engine::Label& itemNameLabel);
  // The name of a cat or furniture kind, and that of a counted item; empty for the others.
  static std::string GetItemName(Category category);
  static std::string GetItemNameCity(Category category, int itemNo = 0);

  static int GetItemNum(Category category, bool eventInclude);
  static int GetEventItemNum(Category category);
  // Takes a category of the user item table. Null for anything but furniture.
  template <class CategoryType>
  static const std::vector<shop::ItemType>* GetEventItemList(CategoryType categoryType) {
    return EventItems(static_cast<Category>(static_cast<int>(categoryType) + shop::RoomCategoryOffset));
  }
  // The kind's first catalogue row, or Max.
  static shop::ItemType GetItemType(Category category);
  static std::string GetItemPost(Category category);

  static void SetTabSprite(engine::Sprite& sprite, Category category);
  static int GetTabKeyValue(Category category);
  static int GetTabNewValue(Category category);
  static bool GetTabIsNew(Category category);
  static void UpdateTabKeyValue(Category category);

  static bool CheckCurrencyNum(shop::CurrencyType currency, int itemPrise);
  static void SubtractionCurrencyNum(shop::CurrencyType currency, int itemPrise);

  engine::Ref<MessageWindow> window;
  engine::Ref<engine::Label> title, text, text2, diamondText, facebookButtonLabel;
  engine::Ref<engine::Sprite> itemSprite, currencySprite;
  // Their click targets are what a shortage of diamonds or coins opens.
  engine::Ref<engine::Node> plusButton, coinButton;
  std::vector<engine::Action> buyCloseMethodList;

  // Filled by the button that opened it last.
  std::string titleJp, titleEn, textJp, textEn;
  int itemNo = -1;
  int itemPrise = 0;
  shop::CurrencyType currency = shop::CurrencyType::Diamond;
  bool directFlag = false;
  std::vector<engine::Action> buySccessMethodList, buyFailureEventCoinMethodList;

  void Open();
  void Close();
  void InitBuy();
  // The yes button.
  void OnClick();
  void BuyStart();
  void BuyStartDirectDiamond();
  void UpdateFacebookButtonLabel();

  void OnStart() override { InitBuy(); }
  void Receive(engine::Message& message) override;

 private:
  static const std::vector<shop::ItemType>* EventItems(Category category);

  void ShowTexts(bool oneLine);
  bool Pay();
  void HandOnShortage();
};
