// The two item shops: things for the puzzle, and furniture.
#include "engine/ui/scroll_view.h"
#include "room/cage_manager.h"
#include "scenes/shop/parts.h"
#include "shop/buy_diamond_button.h"
#include "shop/shop_window.h"

namespace scenes {
namespace {

constexpr kit::Vec2 RowSize{396, 90};

// Where a row puts its picture and its button. The button is wide enough for the longest price, "ネコ缶75個と交換",
// at a size that reads.
struct RowPlan {
  kit::Vec2 iconAt, iconBox;
  float buttonY = 0;
  float buttonX = 122;
  kit::Vec2 button{142, 46};
};

// The goods shop's descriptions are written in lines of up to twelve letters, 168 units at 14, and its prices are as
// long as the item shop's longest, so its pictures give up some width.
constexpr float GoodsIconX = -160, GoodsTextX = -123;

// The component sits on the part that is shown, so that it refreshes at every opening.
ShopWindow& AddShop(const kit::Popup& popup, engine::Node& parent) {
  auto& shop = popup.Add<ShopWindow>();
  shop.messageWindow = popup.window();
  shop.buySuccessWindow = PrizePopup(parent, popup.root().name + "Message", {"ショップ", "Shop"}, "cat_face").window();
  popup.CloseButton();
  return shop;
}

kit::View RowTemplate(const kit::ListView& list, ShopWindow& shop, BuyDiamondWindow& buyWindow, const RowPlan& plan) {
  const float top = (list.panel().clipSize.y - RowSize.y) / 2 - list.scroll().padding;
  const kit::View card = list.Plate("panel_card", {0, top}, RowSize).Hidden();
  auto& row = card.Add<ShopItem>();
  row.shopWindow = shop;
  shop.shopItemBase = row;
  shop.draggablePanel = list.panel();
  row.itemSprite = card.Icon("", plan.iconAt, plan.iconBox);

  const kit::ButtonView buy = card.Button(kit::Gold, {plan.buttonX, plan.buttonY}, {}, plan.button).Named("Buy");
  row.priceLabel = buy.label();
  row.priceLabel->fontSize = 16;
  row.buyDiamondButton = AddBuyButton(buy, buyWindow, shop::ItemType::Max);
  row.buyDiamondButton->buySccessMethodList = {kit::Bind(shop, "OpenBuySuccessWindow"),
                                               kit::Bind(shop, "CreateShopitemList")};
  row.buyDiamondButton->buyFailureEventCoinMethodList = {kit::Bind(shop, "BuyFailureEventCoinWindow")};
  return card;
}

void AddTabs(const kit::Popup& popup, ShopWindow& shop, CageManager& cage) {
  popup.Plate("panel_inset", {0, -202}, {404, 104});
  const kit::ListView bar = popup.List({0, -202}, {396, 104}, true);
  bar.scroll().padding = 11;
  shop.tabItemObject = bar;
  cage.shopTabDraggablePanel = bar.scroll();

  // High enough in the bar for the coin counter that hangs below the event shop's tab.
  const kit::ButtonView button = bar.PictureButton("tab_bed", {-142, 4}).Hidden();
  auto& tab = button.Add<TabItem>();
  tab.shopWindow = shop;
  tab.cageManager = cage;
  tab.tabSprite = button.background();
  tab.newSprite = button.Icon("mark_new", {26, 34}, {48, 24});
  shop.tabItemBase = tab;

  // It hangs on the tab's lower edge, clear of the tab's word.
  const kit::View counter = popup.Group("EventCoins");
  shop.eventCoinObject = counter;
  shop.eventCoinBackground = counter.Sprite("panel_dark", {0, -11}, {76, 22});
  shop.eventCoinSprite = counter.Icon("event_coin", {-26, -11}, 24);
  shop.eventCoinNumLabel = counter.Label({10, -11}, {}, kit::Bright.Size(14), {50, 20});
}

}  // namespace

ShopWindow& BuildItemShop(engine::Node& parent, BuyDiamondWindow& buyWindow) {
  const kit::Popup popup(parent, "ItemShop", {450, 660}, {"アイテムショップ", "Item Shop"}, {0, -14});
  ShopWindow& shop = AddShop(popup, parent);
  using enum shop::ItemType;
  shop.itemTypeList = {LifeUp, ContinueTicket, Hammer, Rainbow, Bomb, Cross, EventContinueTicket, LifeLimitPlus};

  const kit::View card = RowTemplate(popup.List({0, 44}, {400, 488}), shop, buyWindow, {{-150, 2}, {62, 62}});
  ShopItem& row = *shop.shopItemBase;
  row.addNumLabel = card.Label({-124, -24}, {}, kit::Bright.Size(18));
  row.descriptionLabel = card.Label({-109, 2}, {}, kit::Body.Size(14).Left(), {154, 78});

  shop.haveItemLabel = popup.Label({-194, -224}, {}, kit::Body.Size(18).Left());
  Balance(popup, {140, -224}, shop::CurrencyType::Diamond);
  popup.Plate("panel_inset", {0, -276}, {404, 60});
  const kit::View owned = popup.List({0, -276}, {396, 60}, true).Plate("panel_card", {-140, 0}, {108, 50}).Hidden();
  auto& possession = owned.Add<PossessionItem>();
  possession.itemSprite = owned.Icon("", {-26, 2}, 38);
  possession.possessionLabel = owned.Label({22, 2}, {}, kit::Body, {54, 30});
  shop.possessionItemBase = possession;
  return shop;
}

ShopWindow& BuildFurnitureShop(engine::Node& parent, BuyDiamondWindow& buyWindow, CageManager& cage) {
  // The room's tour points at the bowl's tab, the first row's button and the X, by their places on the screen.
  const kit::Popup popup(parent, "FurnitureShop", {450, 550}, {"グッズショップ", "Goods Shop"}, {0, -40});
  ShopWindow& shop = AddShop(popup, parent);
  popup.WhenOpened(cage, "ClickShopButton").WhenClosed(cage, "CheckBowlDisp");
  using enum shop::Category;
  shop.baseCategory = Bed;
  shop.tabCategoryList = {Bed, Board, Bowl, Food, Mat, Dangle, Toy, Floor, Wall, Window, Curtain, EventShop};

  const kit::ListView list = popup.List({0, 40}, {400, 368});
  cage.shopDraggablePanel = list.scroll();
  const RowPlan plan{{GoodsIconX, 2}, {66, 60}, -12};
  const kit::View card = RowTemplate(list, shop, buyWindow, plan);
  ShopItem& row = *shop.shopItemBase;
  row.cageManager = cage;
  const float textWidth = plan.buttonX - plan.button.x / 2 - GoodsTextX - 4;
  row.descriptionLabel = card.Label({GoodsTextX, 2}, {}, kit::Body.Size(14).Left(), {textWidth, 78});
  row.gradeLabel = card.Label({plan.buttonX, 25}, {}, kit::Bright.Size(15), {plan.button.x, 24});
  row.useLabel = card.Label({GoodsIconX, -27}, {}, kit::Bright.Size(16).Tint(kit::Amber));
  row.lockSprite = card.Icon("lock", {plan.buttonX, plan.buttonY}, 44);
  const kit::ButtonView use = card.Button(kit::Go, {plan.buttonX, plan.buttonY}, {}, plan.button).Named("Use");
  use.Sends(row, "Click").Sends(cage, "ClickShopUseButton").background().spriteName("button_off");
  row.useButton = use;
  row.useButtonSprite = use.background();
  row.useButtonLabel = use.label();

  AddTabs(popup, shop, cage);
  return shop;
}

}  // namespace scenes
