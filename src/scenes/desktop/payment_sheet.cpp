/*
 * Shows a payment sheet whenever the desktop store asks about a product. The product's id is
 * turned into a picture, a name and prices, and the sheet's buttons send "Pay" or "Cancel" back to
 * the same store. The sheet is an Overlay, so its closing actions see to it that the store gets
 * one answer per sheet.
 */
#include "scenes/desktop/payment_sheet.h"

#include <map>

#include "device/desktop/desktop_store.h"
#include "scenes/desktop/overlay.h"
#include "shop/diamond_shop.h"

namespace scenes {
namespace {

using device::desktop::DesktopStore;

// The default prices serve the entries below that give only a picture and a name.
struct Listing {
  std::string sprite;
  kit::Text name;
  int yen = 99;
  std::string dollars = "0.99";
};

// Diamond packs are looked up first and bring their own prices; the rest come from the table. An
// id found in neither still gets a sheet, with the id itself as its name and the default prices.
Listing ListingOf(const std::string& product) {
  if (const auto* pack = DiamondShop::GetDiamondInfo(product)) {
    const std::string amount = " x" + std::to_string(pack->num);
    return {pack->itemSpriteName, {"ネコ缶" + amount, "Cat food" + amount}, pack->valueJP, pack->valueEN};
  }
  const std::map<std::string, Listing> others = {
      {"lifepoint", {"life", {"ライフポイント x5", "LifePoint x5"}}},
      {"stageunlock", {"icon_key", {"ステージロック解除", "Stage unlock"}}},
      {"continueticket", {"continue", {"コンティニューチケット", "Continue ticket"}}},
      {"eventcontinueticket", {"continue_event", {"イベント用チケット", "Event continue ticket"}}},
      {"starterpack",
       {"item_pack", {"スターターパック", "Starter pack"}, DiamondShop::ItemPackPriceJp, DiamondShop::ItemPackPriceEn}},
      {"cat22", {"cat22_1", {"特別なネコちゃん", "A special cat"}}},
  };
  return others.contains(product) ? others.at(product) : Listing{"item_pack", product};
}

void OpenSheet(DesktopStore& store, const Listing& listing) {
  const engine::BuildScope scope;
  Overlay& overlay = Overlay::Open("PaymentSheet", 0.6f);
  // Cancel and Pay are separate closing actions of one overlay, so whichever is called first shuts
  // out the other. The back key counts as Cancel.
  overlay.onBack = overlay.Closing(kit::Bind(store, "Cancel"));

  const kit::View sheet = kit::View(overlay.node()).Group("Window", {0, -190});
  sheet.Sprite("panel", {0, 0}, {420, 372});
  const kit::View ribbon = sheet.Plate("ribbon", {0, 180}, {324, 56});
  ribbon.Label({0, 4}, {"おためしストア", "Demo Store"}, kit::Bright);
  overlay.node().Get<kit::Cover>()->chrome.emplace_back(&ribbon.Add<engine::Panel>());
  const kit::View card = sheet.Plate("panel_card", {0, 82}, {360, 112});
  card.Icon(listing.sprite, {-118, 2}, 88);
  card.Label({-58, 22}, listing.name, kit::Body.Left(), {224, 32});
  card.Label({-58, -16}, DiamondShop::PriceText(listing.yen, listing.dollars), kit::Heading.Left(), {224, 36});
  sheet.Plate("panel_inset", {0, -24}, {360, 76})
      .Label({0, 0},
             {"実際のお金はかかりません。\n「支払う」を押しても請求はありません。",
              "No money is charged.\nPaying here is only pretend."},
             kit::Body.Size(17));
  sheet.Button(kit::Cancel, {-92, -118}, {"キャンセル", "Cancel"}).Does(overlay.onBack);
  sheet.Button(kit::Go, {92, -118}, {"支払う", "Pay"}).Does(overlay.Closing(kit::Bind(store, "Pay")));
  // Unscaled, so the sheet slides in even while the game's clock stands still.
  engine::tween::MoveFrom(sheet, engine::tween::Y(-620), {.time = 0.35f, .unscaledTime = true});
}

}  // namespace

void BuildDesktopStore(engine::Node& node) {
  auto& store = node.Add<DesktopStore>();
  store.onAsk += [store = engine::Ref(store)](const std::string& product) { OpenSheet(*store, ListingOf(product)); };
}

}  // namespace scenes
