/*
 * Builds the hub's header bar with its heart and diamond counters, settings button, starter sale
 * and scene button, and wires them to one Header component. BuildTopBar comes first, since the
 * other two builders take the Header it returns and add to that same bar. The sales part is
 * separate because it needs the diamond windows, which are passed in. Most taps send a message to
 * Header, which holds references to the labels and nodes that change.
 */
#include "core/hub/header.h"
#include "core/hub/setting.h"
#include "core/message_window.h"
#include "engine/ui/particles.h"
#include "foundation/ui/touch_message.h"
#include "progression/heart.h"
#include "scenes/hub/hub.h"
#include "scenes/shop/shop.h"
#include "services/ads/ad_setting.h"
#include "services/analytics/analytics_manager.h"
#include "shop/billing.h"
#include "shop/buy_diamond_button.h"
#include "shop/diamond_shop.h"

namespace scenes {
namespace {

using kit::Vec2;

constexpr float CounterY = TopBarThirdCounter.y;
// Depths of nested panels add up, so a panel inside the bar needs only the difference: TopBar plus
// this gives Tutorial, which puts it over the popups.
constexpr int AbovePopups = kit::Layer::Tutorial - kit::Layer::TopBar;

// The plus sits near the right end whatever the width: at x 85 for 180 and at 47 for 104.
kit::ButtonView Counter(kit::View bar, std::string name, float x, float width) {
  const auto counter = bar.PictureButton("panel_dark", {x, CounterY}, {width, 36}).Named(std::move(name));
  counter.Icon("icon_plus", {width / 2 - 5, -13}, 20);
  return counter;
}

// Has a panel of its own, so the particles can fly over popups although they belong to the bar.
// The caller sets rate or burst, speed and size.
engine::Particles& HeartSpray(kit::View parent, std::string name, std::string sprite) {
  auto& spray = parent.Panel(std::move(name), AbovePopups).Add<engine::Particles>();
  spray.spriteName = std::move(sprite);
  spray.endScale = 0.3f;
  spray.spin = {-180, 180};
  return spray;
}

void BuildHearts(kit::View bar, Header& header) {
  const auto counter = Counter(bar, "Hearts", -144, 180).Sends(header, "OpenLifePointBuyWindow");
  header.timerLabel = counter.Label({58, 1}, {}, kit::Bright.Size(15), {52, 24});
  // The box is only 52 wide, and a wrapped time would break into two lines.
  header.timerLabel->wrap = false;

  const kit::View row = bar.Group("HeartRow", {-216, CounterY});
  auto& heart = row.Add<Heart>();
  heart.flightDepth = AbovePopups;
  heart.heartFrame = row.Sprite("heart_empty", {0, 0}, {23, 23});
  // Same place and size as the empty heart, so it covers the frame exactly.
  heart.heartBase = row.Sprite("heart", {0, 0}, {23, 23});
  heart.heartFree = row.Sprite("life_0", {0, 0}, {36, 36});
  // Raised above the two hearts it shares the place with, and switched off until it is needed.
  heart.heartFree->depth = 1;
  heart.heartFree->node().SetActive(false);
  // While shown, its blocker catches taps meant for the popups and the bar beneath.
  heart.animeFilter = bar.Panel("HeartFilter", AbovePopups).Blocker("Filter").Hidden();

  // Stores the new spray in Heart and dereferences it at once, so the settings below apply to the
  // stored one.
  auto& trail = *(heart.heartLoopParticle = HeartSpray(row, "Trail", "sparkle"));
  trail.rate = 40;
  trail.duration = 1.25f;
  // Particles stay where they were let go while the emitter moves on, which is what draws a trail.
  trail.worldSpace = true;
  trail.speed = {10, 50};
  trail.startSize = {12, 24};

  auto& burst = *(heart.heartParticle = HeartSpray(row, "Burst", "heart"));
  burst.burst = 18;
  burst.speed = {160, 320};
  burst.startSize = {18, 34};
  burst.drag = 2;
}

void BuildDiamonds(kit::View bar, Header& header) {
  const auto counter = Counter(bar, "Diamonds", 5, 104).Sends(header, "OpenDiamondShopWindow");
  counter.Icon("icon_diamond", {-34, 1}, 32);
  header.diamondNum = counter.Label({13, 1}, {}, kit::Bright.Size(19), {62, 28});
  // Lies exactly over the white number, with the same place, size and box, so one can stand in for
  // the other.
  header.diamondNumDummy = counter.Label({13, 1}, {}, kit::Bright.Size(19).Tint(kit::Amber), {62, 28});
  header.diamondNum->wrap = header.diamondNumDummy->wrap = false;
  header.saleSprite = counter.Sprite("mark_sale", {-12, -27}).node();
  kit::Pulse(*header.saleSprite);
}

MessageWindow& BuildStarterSaleWindow(engine::Node& parent, Header& header) {
  auto popup = kit::Popup(parent, "StarterSale", {420, 500}, {"スターターセール", "Starter Sale"});
  kit::Spin(popup.Sprite("rays", {0, 118}, {220, 220}).node());
  kit::Bob(popup.Icon("item_pack", {0, 118}, 140).node());
  // Four cards at steps of 90 run from -135 to 135, centred on the window. They are 82 wide, which
  // leaves 8 between them.
  float x = -135;
  for (const char* item : {"pre_item_bomb", "pre_item_cross", "block_19_1", "sword"}) {
    const kit::View card = popup.Plate("panel_card", {x, -10}, {82, 88});
    card.Icon(item, {0, 10}, 54);
    // Taken from the shop's own constant, so the number shown follows a change there.
    card.Label({0, -28}, "x" + std::to_string(DiamondShop::ItemPackNum), kit::Body.Size(18));
    x += 90;
  }
  popup.Icon("icon_clock", {-70, -90}, 32);
  header.startersaleTimerLabel2 = popup.Label({-46, -90}, {}, kit::Heading.Tint(kit::Pink).Left());

  const auto buy = popup.Button(kit::Gold, {0, -172}, {}, {300, 68}).Named("BuyStarterPack");
  header.startersalePriceLabel = buy.Label({0, 3}, {}, kit::Bright.Size(26), {260, 44});
  // The button sends no message: the billing component on it carries the product to buy.
  auto& billing = buy.Add<Halv::Android::BillingControllerCustom>();
  billing.billingProductId = BillingProductId::starterpack;
  billing.onClick = true;
  popup.CloseButton();
  return popup.window();
}

}  // namespace

// Both places are in the parent's units. The hint keeps its point in its own, hence target - at: a
// finger at {0, 70} aimed at {0, 0} points to {0, -70}.
kit::View BuildFingerHint(kit::View parent, Vec2 at, Vec2 target) {
  const kit::View hint = parent.Group("Finger", at).Hidden();
  engine::Sprite& hand = hint.Icon("tutorial_finger", {0, 0}, 64);
  hand.flipY = true;
  hand.depth = 200;
  kit::Bob(hand.node(), {0, 12}, 0.45f);
  // Switches only the hand on and off each frame, so it doesn't disturb the owner, who shows or
  // hides the whole hint.
  kit::HintFinger(hint, hand.node(), target - at);
  return hint;
}

Header& BuildTopBar(engine::Node& parent, Setting& setting) {
  const kit::View bar = kit::View(parent).Panel("Header", kit::Layer::TopBar);
  auto& header = bar.Add<Header>();
  constexpr Vec2 Board{520, 84};
  // Raised by half its height, so its lower edge lies at TopBarBottom. The collider keeps taps on
  // the bare wood from reaching what is behind.
  bar.Plate("bar_wood", {0, TopBarBottom + Board.y / 2}, Board).Add<engine::BoxCollider>(Board);
  BuildHearts(bar, header);
  BuildDiamonds(bar, header);
  bar.RoundButton(kit::Plain, {210, CounterY}, "icon_settings", {}, 50).Named("Settings").Sends(setting, "Open");

  auto shortage = kit::Popup(parent, "LevelShortage", {400, 270});
  shortage.Icon("icon_level", {0, 72}, 64);
  shortage.Message({0, 8}, {}, {350, 56});
  shortage.Button(kit::Go, {0, -70}, "OK").Sends(shortage.window(), "Close");
  header.levelShortageWindow = shortage.window();
  return header;
}

void BuildTopBarSales(engine::Node& parent, Header& header, BuyDiamondWindow& buyWindow, DiamondShop& diamondShop) {
  // Header sits on the bar's own node, so pieces added here join the bar.
  const kit::View bar = header.node();
  header.diamondShopWindow = diamondShop;
  header.lifePointBuyButton = AddBuyButton(bar.Group("LifeUp"), buyWindow, shop::ItemType::LifeUp);
  // Must be set before the sale button below is wired, which uses it as its receiver.
  header.saleWindow = BuildStarterSaleWindow(parent, header);

  const auto button = bar.RoundButton(kit::Gold, {0, 0}, "item_pack").Named("StarterSaleButton").Hidden();
  button.Sends(header.saleWindow, "Open");
  kit::Sway(button.icon().node(), 8, 0.5f);
  header.startersaleTimerLabel = button.Label({0, -30}, {}, kit::Bright.Size(14));
  header.saleButton = button;
}

void BuildSceneMoveButton(Header& header, Vec2 at) {
  const auto button = kit::View(header.node()).PictureButton("go_home", at).Named("SceneMove");
  // The ad's place goes along as the enum's number in text, since a message carries a string.
  button.Sends(header, "PlaySpecialAd",
               std::to_string(static_cast<int>(Halv::AdSetting::ScreenSwitchingInterstitical)));
  header.sceneMoveButton = button;
  header.sceneMoveButtonSprite = button.background();
  header.SceneMoveButtonMessage = button.touch();
  header.sceneMoveAnalyticsButton = button.Add<Halv::Android::Analytics::AnalyticsButton>();
  header.sceneMoveAnalyticsButton->category = "Header";
  header.sceneMoveAnalyticsButton->action = "Click";
  // A child of the button, so it moves and disappears with it.
  header.fingerSprite = BuildFingerHint(button, {0, 70});
}

}  // namespace scenes
