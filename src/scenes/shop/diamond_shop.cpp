/*
 * Builds the shop window where diamonds are bought: a balance, and a list with one hidden row as
 * template. The row's picture, amount, description and price are blank and reachable through
 * DiamondShopItem.
 */
#include "shop/diamond_shop.h"

#include "scenes/shop/parts.h"
#include "shop/billing.h"

namespace scenes {

DiamondShop& BuildDiamondShop(engine::Node& parent) {
  const kit::Popup popup(parent, "DiamondShop", {440, 600}, {"ネコ缶ショップ", "Cat Food Shop"}, {0, -14});
  auto& shop = popup.root().Add<DiamondShop>();
  shop.messageWindow = popup.window();
  popup.CloseButton();
  Balance(popup, {6, 241}, shop::CurrencyType::Diamond);

  // The list's upper edge is at 490 / 2 = 245, and the row's at 189 + 52 = 241, so 4 units stay
  // free above it.
  const kit::View card = popup.List({0, -28}, {388, 490}).Plate("panel_card", {0, 189}, {384, 104}).Hidden();
  auto& row = card.Add<DiamondShopItem>();
  shop.diamondShopItemBase = row;
  card.Sprite("glow", {-132, 2}, {110, 100}).color = kit::Amber.WithAlpha(0.6f);
  row.itemSprite = card.Icon("", {-132, 2}, 88);
  row.saleSprite = card.Sprite("mark_sale", {-156, 34});
  row.addNumLabel = card.Label({-74, 14}, {}, kit::Heading.Size(32).Left(), {120, 44});
  row.descriptionLabel = card.Label({-74, -22}, {}, kit::Body.Size(17).Tint(kit::Pink).Left(), {120, 26});

  const kit::ButtonView buy = card.Button(kit::Gold, {116, 0}, {}, {130, 56}).Named("Buy");
  row.velueLabel = buy.label();
  // No message is wired to this button. The billing controller sits on its node instead, with
  // onClick set.
  row.billingControllerCustom = buy.Add<Halv::Android::BillingControllerCustom>();
  row.billingControllerCustom->onClick = true;
  return shop;
}

}  // namespace scenes
