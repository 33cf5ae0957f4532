/*
 * Builds the sale window, its success popup and the button that opens the sale, all wired to one
 * SaleManager on the window's root. AddSlots fills the manager's item lists and AddPrices makes
 * two cards for the same spot, one of them hidden. The buttons send "OpenSale" and "Buy", and
 * closing the success popup sends "CloseSale".
 */
#include "scenes/shop/parts.h"
#include "shop/diamond_shop.h"
#include "shop/sale_manager.h"

namespace scenes {
namespace {

void AddSlots(const kit::Popup& popup, SaleManager& sale) {
  // The icons stand left, right and then raised in the middle, while the names run from top to
  // bottom in the same order.
  constexpr struct {
    kit::Vec2 icon;
    float nameY;
  } slots[] = {{{-96, 116}, 34}, {{96, 116}, 0}, {{0, 148}, -34}};

  Rays(popup, {0, 132}, 210);
  Sparkles(popup, {0, 132}, 110);
  popup.Plate("panel_inset", {0, 0}, {350, 112});
  // One pass fills all three lists, so an index means the same item in each. A second call on the
  // same manager would append three more entries to each list.
  for (const auto& slot : slots) {
    engine::Sprite& icon = popup.Icon("", slot.icon, 88);
    kit::Sway(icon.node());
    sale.spriteList.push_back(icon);
    engine::Label& name = popup.Label({-158, slot.nameY}, {}, kit::Body.Left(), {260, 30});
    name.wrap = false;
    sale.nameList.push_back(name);
    // A child of the name label, so it moves and hides with it. The offset of 316 from -158 puts
    // its right edge at 158, the mirror of the name's left edge.
    sale.numList.push_back(kit::View(name.node()).Label({316, 0}, {}, kit::Body.Size(22).Right()));
  }
}

void AddPrices(const kit::Popup& popup, SaleManager& sale) {
  const kit::View price = popup.Plate("panel_card_gold", {0, -116}, {350, 88});
  sale.priceObject = price;
  price.Icon("diamond", {-130, 2}, 56);
  sale.beforeLabel = price.Label({-70, 2}, {}, kit::Heading.Tint(kit::Latte), {60, 40});
  price.Icon("arrow_right", {-24, 2}, 30);
  sale.afterLabel = price.Label({30, 2}, {}, kit::Heading.Size(40).Tint(kit::Pink), {76, 56});
  sale.offLabel = price.Plate("button_cancel", {118, 2}, {96, 40}).Label({0, 3}, {}, kit::Bright.Size(17), {84, 30});
  // Sways the plate and not the label, so that the text moves together with its background.
  kit::Sway(*sale.offLabel->node().parent(), 6, 0.6f);

  // Has the same place and size as the price card and starts hidden; showing this one means hiding
  // the other, or they overlap.
  const kit::View pack = popup.Plate("panel_card_gold", {0, -116}, {350, 88}).Hidden();
  sale.purchaseObject = pack;
  sale.diamondSprite = pack.Icon("", {-124, 2}, 72);
  sale.diamondNum = pack.Label({-76, 14}, {}, kit::Heading.Left(), {110, 36});
  sale.description = pack.Label({-76, -18}, {}, kit::Body.Size(16).Tint(kit::Pink).Left(), {120, 24});
  sale.diamondPrice = pack.Label({156, 2}, {}, kit::Heading.Size(30).Right(), {120, 44});
}

}  // namespace

SaleManager& BuildSale(engine::Node& parent, engine::Node& buttonParent, engine::Vec2 buttonAt,
                       DiamondShop& diamondShop) {
  const kit::Popup popup(parent, "Sale", {410, 550}, {}, {0, 10});
  auto& sale = popup.root().Add<SaleManager>();
  sale.diamondShop = diamondShop;
  sale.messageWindow = popup.window();
  sale.titleLabel = popup.Plate("ribbon", {0, 269}, {314, 56}).Label({0, 4}, {}, kit::Bright, {250, 44});
  sale.titleLabel->wrap = false;
  popup.CloseButton();
  kit::Pulse(popup.Icon("mark_sale", {-136, 210}, {84, 42}).node());
  AddSlots(popup, sale);
  AddPrices(popup, sale);
  sale.buyLabel = popup.Button(kit::Gold, {0, -208}, {}, {220, 62}).Named("Buy").Sends(sale, "Buy").label();

  // The window is 550 high and ends at -275. This strip's top is at -282, so it hangs just below
  // the window.
  const kit::View time = popup.Plate("panel_dark", {0, -302}, {250, 40});
  sale.timeObject = time;
  time.Icon("icon_clock", {-98, 0}, 32);
  sale.restTimeLabel = time.Label({16, 0}, {}, kit::Bright.Size(20), {190, 32});

  const PrizePopup success(parent, "SaleSuccess", {"セール", "Sale"}, "item_pack");
  success.WhenClosed(sale, "CloseSale");
  sale.successWindow = success.window();
  sale.successTitleLabel = success.window().textMesh;

  const auto button = kit::View(buttonParent).RoundButton(kit::Cancel, buttonAt, "icon_sale").Named("SaleButton");
  button.Sends(sale, "OpenSale").Hidden();
  kit::Sway(button.icon().node(), 8, 0.5f);
  sale.saleButton = button;
  // A second label for the remaining time, apart from the one in the window; both need updating.
  sale.restTimeButtonLabel = button.Label({0, -29}, {}, kit::Bright.Size(14));
  return sale;
}

}  // namespace scenes
