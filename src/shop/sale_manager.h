// Timed sales: when its scene starts it loads the server's offers, shows the first one that the player qualifies for on
// a button with a countdown, and sells its bundle for diamonds or together with a store product.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "shop/item_types.h"
#include "shop/mst_sale.h"

class DiamondShop;
class MessageWindow;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class SaleManager : public engine::Component {
 public:
  enum class ConditionsType {
    LoginNum1 = 1,  // days since registration
    LoginNum2,      // days logged in
    LoginNum3,      // of those, in a row
    UserLevel,
    StageNo,
    NotPurchase,
    OnePurchase,
    MorePurchase,
    JPOnly,
    NotJPOnly,
    NotExtension,
    Extension,
    AnimalCapacity,
    PlayTime,
    Max = 99,
  };

  // Without an amount it is a single cat or piece of furniture.
  struct ItemInfo {
    shop::Category category = shop::Category::None;
    int itemNo = 0, itemNum = 0;
    bool operator==(const ItemInfo&) const = default;
  };

  static std::vector<ItemInfo> ParseBundle(std::string_view itemInfo);
  static int PercentOff(int before, int after);

  engine::Ref<MessageWindow> messageWindow, successWindow;
  engine::Ref<engine::Node> saleButton, priceObject, purchaseObject, timeObject;
  engine::Ref<engine::Label> restTimeButtonLabel, titleLabel, beforeLabel, afterLabel, offLabel, restTimeLabel,
      successTitleLabel, buyLabel;
  engine::Refs<engine::Sprite> spriteList;
  engine::Refs<engine::Label> nameList, numList;
  engine::Ref<engine::Sprite> diamondSprite;
  engine::Ref<engine::Label> description, diamondNum, diamondPrice;
  engine::Ref<DiamondShop> diamondShop;

  std::optional<Mst_Sale> sale;
  int identityNo = 0;  // the cycle of a returning offer

  // Chooses among the offers loaded last.
  void Check();
  void OpenSale();
  void CloseSale();
  void Buy();

  void OnStart() override;
  void OnFrame() override;
  void Receive(engine::Message& message) override;

 private:
  bool Qualifies(const Mst_Sale& offer);
  bool Meets(const Mst_Sale& offer, int condition, int num, int cyclesPassed);
  void StartCountdown();
  void Present();
  void ShowButton();
  void FillSlots();
  void Refresh();
  void BuyInStore();
  void BuyForDiamonds();
  void Celebrate();

  std::vector<ItemInfo> itemInfoList;
  int ownSeconds = 0;   // of the player's own countdown, when the offer was chosen
  double restTime = 0;  // left when the offers were loaded
  bool first = false, isPurchase = false, bought = false;
};
