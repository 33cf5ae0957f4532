/*
 * Builds the one confirmation window that purchases with diamonds share, and the component that
 * connects a button to it. The window's picture, title, texts and price are left empty here and
 * are reached through BuyDiamondWindow's fields. Yes and No send to that component, while the plus
 * button beside the balance leads to the diamond shop, so the shop has to be built first.
 */
#include "scenes/shop/parts.h"
#include "shop/billing.h"
#include "shop/buy_diamond_button.h"
#include "shop/buy_diamond_window.h"
#include "shop/diamond_shop.h"

namespace scenes {

BuyDiamondWindow& BuildBuyWindow(engine::Node& parent, DiamondShop& diamondShop) {
  const kit::Popup popup(parent, "BuyWindow", {410, 470}, {"交換", "Exchange"});
  auto& buy = popup.root().Add<BuyDiamondWindow>();
  popup.root().Add<Halv::Android::BillingControllerCustom>();
  buy.window = popup.window();
  popup.CloseButton();

  Rays(popup, {0, 104}, 170);
  buy.itemSprite = popup.Icon("", {0, 104}, {120, 92});
  kit::Bob(buy.itemSprite->node(), {0, 4});
  buy.title = popup.Label({0, 178}, {}, kit::Heading.Size(23), {350, 34});
  // The title's box is 34 high, room for a single line at size 23.
  buy.title->wrap = false;
  buy.text = popup.Plate("panel_inset", {0, 8}, {350, 76}).Label({0, 0}, {}, kit::Body.Size(18), {330, 68});
  buy.text2 = popup.Label({0, -54}, {}, kit::Body);

  const kit::View price = popup.Plate("panel_card_gold", {-88, -102}, {132, 50});
  buy.currencySprite = price.Icon("diamond", {-34, 2}, 44);
  buy.diamondText = price.Label({22, 2}, {}, kit::Heading, {72, 36});
  Balance(popup, {76, -102}, shop::CurrencyType::Diamond);
  buy.plusButton =
      popup.RoundButton(kit::Go, {146, -102}, "icon_plus", {}, 44).Sends(diamondShop, "OpenOrConnect").node();

  popup.Button(kit::Cancel, {-90, -172}, {"いいえ", "No"}).Sends(buy, "Close");
  popup.Button(kit::Gold, {90, -172}, {"はい", "Yes"}).Sends(buy, "OnClick");
  return buy;
}

// Goes on a node that is already a button, and does no more than name the item type and the shared
// window. The component is returned for further settings, as the gacha does with immediateFlag.
BuyDiamondButton& AddBuyButton(engine::Node& node, BuyDiamondWindow& window, shop::ItemType itemType) {
  auto& button = node.Add<BuyDiamondButton>();
  button.buyDiamondWindow = window;
  button.itemType = itemType;
  return button;
}

}  // namespace scenes
