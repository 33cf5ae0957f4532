/*
 * Builds the window that offers the ways past a gate, the small window that refuses, and the
 * filter that lies over them. Each way is a card with a title and a button, and their labels go
 * into the manager's fields, empty until someone writes to them. Taps return to the manager as
 * messages, except for the ticket, which a billing component on its own button handles.
 */
#include "core/message_window.h"
#include "progression/stage_select_manager.h"
#include "scenes/map/map.h"
#include "shop/billing.h"

namespace scenes {
namespace {

using Label = engine::Ref<engine::Label>;

// From one card to the next, including a gap of 8.
constexpr float WayHeight = 100;
// The window's top edge, from which the ribbon, the close button and the cards are all measured.
constexpr float Top = 296;

// Fills `title` and `value` for the caller; `value` is the button's own label. The button comes
// back without an action.
kit::ButtonView Way(kit::View window, int index, kit::Look look, const char* icon, Label& title, Label& value) {
  const kit::View card = window.Plate("panel_card", {0, Top - 102 - WayHeight * index}, {388, WayHeight - 8});
  card.Icon(icon, {-160, 0}, 50);
  title = card.Label({-129, 0}, {}, kit::Body.Size(17).Left(), {190, 76});
  const auto button = card.Button(look, {124, 0}, {}, {124, 60});
  value = button.label();
  value->fontSize = 20;
  return button;
}

}  // namespace

void BuildGateWindows(engine::Node& parent, StageSelectManager& select) {
  auto popup = kit::Popup(parent, "GateWindow", {0, 0}, {}, {0, -10});
  select.playLockWindow = popup.window();
  // It hangs from its top edge: the last way is added with the height for it.
  select.unlockBackground = popup.Sprite("panel", {0, Top}, {440, 486});
  select.unlockBackground->pivot = kit::Pivot::Top;
  select.unlockTitleLabel = popup.Plate("ribbon", {0, Top - 6}, {344, 56}).Label({0, 4}, {}, kit::Bright, {280, 40});

  // The message doubles as the node's name.
  const auto offer = [&](kit::ButtonView button, const char* message) {
    return button.Named(message).Sends(select, message);
  };
  offer(Way(popup, 0, kit::Go, "icon_star", select.unlockStarTitleLabel, select.unlockStarLabel),
        "StageUnlockStarButton");
  offer(Way(popup, 1, kit::Go, "icon_clock", select.unlockTimeTitleLabel, select.unlockTimeLabel),
        "StageUnlockTimeButton");
  offer(Way(popup, 2, kit::Gold, "icon_diamond", select.unlockDiamondTitleLabel, select.unlockDiamondLabel),
        "StageUnlockDiamondButton");

  const auto ticket = Way(popup, 3, kit::Gold, "icon_ticket", select.unlockTicketTitleLabel, select.unlockTicketLabel);
  auto& billing = ticket.Named("StageUnlockTicket").Add<Halv::Android::BillingControllerCustom>();
  billing.billingProductId = BillingProductId::stageunlock;
  billing.onClick = true;

  // The group lets the fifth card be shown as one piece. That card is centred at 296 - 102 - 400 =
  // -206, below the background's bottom edge at 296 - 486 = -190, so the background has to grow
  // when it appears.
  const kit::View strokes = popup.Group("Strokes").Hidden();
  select.unlockStrokeObject = strokes;
  offer(Way(strokes, 4, kit::Go, "icon_stroke", select.unlockStrokeTitleLabel, select.unlockStrokeLabel),
        "StageUnlockStrokeButton");
  // Has to follow Way, which sets this label to 20.
  select.unlockStrokeLabel->fontSize = 18;
  popup.PictureButton("button_close", {204, Top - 16}).Named("Close").Sends(popup.window(), "Close");

  // A sibling of the gate's window, not a child, so that it can stay open when the other closes.
  auto refusal = kit::Popup(parent, "GateRefusal", {380, 220});
  select.playLockTextWindow = refusal.window();
  refusal.Icon("lock", {0, 112}, 76);
  refusal.Message({0, 36}).fontSize = 24;
  refusal.Button(kit::Go, {0, -44}, "OK").Sends(refusal.window(), "Close");

  // Above the gate's window, or a second tap would pass a second gate while it closes.
  select.playLockAnimeFilter = kit::View(parent).Panel("GateFilter", kit::Layer::Tutorial).Blocker("Filter").Hidden();
}

}  // namespace scenes
