#include "shop/login_bonus.h"

#include "scenes/shop/parts.h"

namespace scenes {

LoginBonus& BuildLoginBonus(engine::Node& parent, bool room) {
  // A tour may begin in the same moment, and waits behind it.
  constexpr int Depth = kit::Layer::Tutorial + 30;
  // The logo fades in on the popup's own dimmed screen before the window opens, so that the bonus takes its turn
  // among the popups as one notice from its first moment.
  const kit::Popup popup(parent, "LoginBonusWindow", {410, 566}, {}, {0, -62});
  popup.Dim(0.75f).Depth(Depth);
  auto& bonus = popup.root().Add<LoginBonus>();
  popup.WhenClosed(bonus, "FinishClose");
  bonus.messageWindow = popup.window();
  bonus.catBonusFlag = room;
  using enum LoginBonus::Items;
  bonus.items = {Diamond1, Heart, Continue, Heart, Diamond1, Diamond2, Continue, Diamond1, Diamond2};
  bonus.bonusTotalY = 3;
  bonus.offsetPos = {110, 104, 0};
  bonus.spriteScls = {{{0, 0}, {56, 56}, {66, 66}, {58, 58}, {72, 72}}};

  const kit::View backdrop(*popup.window().fillter);
  bonus.dispFilter = backdrop;
  const kit::View panel = backdrop.Group("Panel").Hidden();
  bonus.loginBonusPanel = panel;
  bonus.loginBonusLogo = panel.Sprite("login_bonus_tx", {0, 282});
  kit::Bob(bonus.loginBonusLogo->node());

  bonus.continueLabel = popup.Label({0, 238}, {}, kit::Heading.Size(24), {360, 36});
  bonus.totalLabel = popup.Label({0, 207}, {}, kit::Note.Size(17));

  const kit::View grid = popup.Plate("panel_inset", {0, 24}, {346, 328});
  const kit::View day = grid.Group("Day").Hidden();
  auto& cell = day.Add<LoginBonusBase>();
  bonus.bonusBase = cell;
  cell.frame = day.Sprite("login_bonus_frame_1");
  cell.icon = day.Icon("", {0, -2}, 60);
  kit::Pulse(cell.icon->node(), 1.14f);
  cell.dayLabel = day.Label({-32, 32}, {}, kit::Bright.Size(18));
  cell.filter = day.Sprite("login_bonus_frame_1");
  cell.filter->color = kit::Latte.WithAlpha(0.55f);
  cell.check = day.Icon("login_bonus_check", {30, -28}, 46);
  bonus.bonusParticle = Sparkles(grid, {0, 0}, 52).Hidden();

  bonus.itemLabel = popup.Label({0, -165}, {}, kit::Body.Tint(kit::Pink), {360, 32});
  popup.Button(kit::Go, {0, -220}, "OK").Sends(bonus, "close");
  return bonus;
}

}  // namespace scenes
