/*
 * Supplies the moving decorations and small widgets that shop windows share. PrizePopup gets its
 * rays, sparkles and pulsing picture from Showpiece, while Balance leaves its number to a
 * component that reads the currency again in OnLateFrame.
 */
#include "scenes/shop/parts.h"

#include "engine/ui/particles.h"
#include "shop/buy_diamond_button.h"

namespace scenes {
namespace {

class BalanceLabel : public engine::Component {
 public:
  BalanceLabel(engine::Label& label, shop::CurrencyType currency) : label_(label), currency_(currency) {}

  // Asks for the balance each time instead of waiting for a message, so whatever changes a
  // currency needs no link to this label.
  void OnLateFrame() override { label_->text(std::to_string(BuyDiamondButton::GetCurrencyNum(currency_))); }

 private:
  engine::Ref<engine::Label> label_;
  shop::CurrencyType currency_;
};

engine::Sprite& Showpiece(const kit::View& parent, std::string_view sprite) {
  Rays(parent, {0, 44}, 200);
  Sparkles(parent, {0, 44}, 84);
  // Only the picture is inside the pulsing group. The rays and sparkles are its siblings, so they
  // keep their size.
  const kit::View stand = parent.Group("Prize", {0, 44});
  kit::Pulse(stand);
  return stand.Icon(sprite, {0, 0}, 104);
}

}  // namespace

kit::View Rays(const kit::View& parent, kit::Vec2 at, float size) {
  engine::Node& rays = parent.Sprite("rays", at, kit::Vec2(size)).node();
  kit::Spin(rays);
  return rays;
}

kit::View Sparkles(const kit::View& parent, kit::Vec2 at, float radius) {
  const kit::View group = parent.Group("Sparkles", at);
  auto& sparkles = group.Add<engine::Particles>();
  sparkles.spriteName = "sparkle";
  sparkles.rate = 9;
  sparkles.duration = 1;
  sparkles.loop = sparkles.playOnEnable = true;
  sparkles.radius = radius;
  sparkles.lifetime = {0.6f, 1};
  sparkles.speed = {10, 30};
  sparkles.direction = {60, 120};
  sparkles.startSize = {14, 28};
  sparkles.endScale = 0.3f;
  return group;
}

void Balance(const kit::View& parent, kit::Vec2 at, shop::CurrencyType currency) {
  // Indexed by the currency's numeric value, so the order must follow the enumerators from 0 and a
  // new currency needs a picture here; value 2, for instance, takes "event_coin".
  constexpr const char* pictures[] = {"diamond", "coin", "event_coin"};
  const kit::View pill = parent.Plate("panel_dark", at, {112, 32});
  pill.Icon(pictures[static_cast<int>(currency)], {-46, 1}, 40);
  pill.Add<BalanceLabel>(pill.Label({12, 0}, {}, kit::Bright.Size(18), {74, 28}), currency);
}

engine::Label& InFront(engine::Label& label) {
  label.depth = 1;
  return label;
}

// The Popup base is complete before `picture` is initialised, which is why *this can already serve
// as the parent.
PrizePopup::PrizePopup(engine::Node& parent, std::string name, kit::Text title, std::string_view sprite)
    : Popup(parent, std::move(name), {360, 340}, std::move(title)), picture(Showpiece(*this, sprite)) {
  Message({0, -50}, {}, {300, 56}).fontSize = 24;
  Button(kit::Go, {0, -112}, "OK").Sends(window(), "Close");
}

}  // namespace scenes
