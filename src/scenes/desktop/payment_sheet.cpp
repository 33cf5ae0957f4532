#include "scenes/desktop/payment_sheet.h"

#include "core/main_manager.h"
#include "core/message_window.h"
#include "device/desktop/desktop_store.h"
#include "scenes/kit/kit.h"
#include "shop/diamond_shop.h"

namespace scenes {
namespace {

struct Listing {
  std::string sprite;
  kit::Text name;
  int yen = 99;
  std::string dollars = "0.99";
};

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

}  // namespace

void BuildDesktopStore(engine::Node& node) {
  auto& store = node.Add<device::desktop::DesktopStore>();
  const kit::Popup sheet(node, "PaymentSheet", {420, 372}, {"おためしストア", "Demo Store"}, {0, -190});
  sheet.Depth(kit::Layer::Device).WhenClosed(store, "Cancel");

  const kit::View card = sheet.Plate("panel_card", {0, 82}, {360, 112});
  const engine::Ref picture(card.Icon("", {-118, 2}, 88));
  const engine::Ref name(card.Label({-58, 22}, {}, kit::Body.Left(), {224, 32}));
  const engine::Ref price(card.Label({-58, -16}, {}, kit::Heading.Left(), {224, 36}));
  sheet.Plate("panel_inset", {0, -24}, {360, 76})
      .Label({0, 0},
             {"実際のお金はかかりません。\n「支払う」を押しても請求はありません。",
              "No money is charged.\nPaying here is only pretend."},
             kit::Body.Size(17));
  sheet.Button(kit::Cancel, {-92, -118}, {"キャンセル", "Cancel"}).Sends(sheet.window(), "Close");
  sheet.Button(kit::Go, {92, -118}, {"支払う", "Pay"}).Sends(store, "Pay").Sends(sheet.window(), "Close");

  store.onAsk += [=, window = engine::Ref(sheet.window())](const std::string& product) {
    const Listing listing = ListingOf(product);
    picture->spriteName(listing.sprite);
    name->text(MainManager::Japanese() ? listing.name.jp : listing.name.en);
    price->text(DiamondShop::PriceText(listing.yen, listing.dollars));
    window->Open();
  };
}

}  // namespace scenes
