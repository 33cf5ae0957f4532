// Sells one row of the catalogue through the scene's buy window, and grants it once it is paid. Its statics are the
// catalogue: everything that diamonds, coins or event coins can buy.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/pointer.h"
#include "shop/item_types.h"

class BuyDiamondWindow;

namespace shop {

// The rows in ItemType order. The gacha and the dress-up window rewrite their own prices.
class Catalogue {
 public:
  Item& operator[](ItemType type) const { return Rows().at(static_cast<std::size_t>(type)); }
  std::size_t size() const { return Rows().size(); }

 private:
  static std::vector<Item>& Rows();
};

}  // namespace shop

class BuyDiamondButton : public engine::Component, public engine::PointerListener {
 public:
  using ItemType = shop::ItemType;
  using CurrencyType = shop::CurrencyType;
  using Item = shop::Item;

  static constexpr shop::Catalogue itemList{};
  static constexpr const char* PriceJP2 = "個と交換";

  static int GetPrice(ItemType itemType);
  static int GetPriceButton(ItemType itemType) { return GetPrice(itemType); }
  static std::string GetPriceButtonText(ItemType itemType, CurrencyType currency);
  static std::string GetCurrencyName(CurrencyType currency, bool japanese);
  // The row's own text, which every shop row shows each frame.
  static const std::string& GetDescriptionText(ItemType itemType);
  static std::string GetDescriptionTextNonNewLine(ItemType itemType);
  // -1 for rows that are not counted.
  static int GetItemPossession(ItemType itemType);
  static int GetCurrencyNum(CurrencyType currencyType);
  static shop::ItemId GetCurrencyItemId(CurrencyType currencyType);
  // The row that a purchase is reported under: in an event, a continue ticket counts as the event's.
  static ItemType GetItemType(ItemType itemType);
  static void BuySuccessCoupling(ItemType itemNo);

  ItemType itemType = ItemType::ContinueTicket;
  engine::Ref<BuyDiamondWindow> buyDiamondWindow;
  bool onClickFlag = true;
  bool directFlag = false;                        // a diamond shortage goes straight to the store
  bool immediateFlag = false;                     // pays without asking
  std::vector<engine::Call> buySccessMethodList;  // after the grant
  std::vector<engine::Call> buyFailureEventCoinMethodList;

  void OpenBuyWindow();
  // Grants and reports this button's row, whose price has been taken, and saves.
  void BuySccessItem();
  // Neither of these saves. AddItem returns the new count, or -1.
  void BuySccessItem(ItemType type);
  int AddItem(shop::Category category, int addNum);

  void OnClick() override;
  void Receive(engine::Message& message) override;
};
