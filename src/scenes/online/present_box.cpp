/*
 * Builds the present box: a popup with two tabs over one list, and the round button outside it
 * that opens it. The tabs send GetList and GetHistory to the same component, which has a single
 * row pattern for both, so a row carries the button for taking a gift as well as two labels for
 * times.
 */
#include "core/message_window.h"
#include "engine/ui/scroll_view.h"
#include "online/gift_window.h"
#include "scenes/online/online.h"
#include "scenes/online/pieces.h"

namespace scenes {
namespace {

GiftIndex& BuildPresentRow(const kit::View& list, kit::Vec2 at) {
  const kit::View row = list.Plate("panel_card", at, {ListWidth - 8, 99}).Hidden();
  auto& index = row.Add<GiftIndex>();
  index.background = row.node().Get<engine::Sprite>();
  const RewardTile tile = BuildRewardTile(row, {-144, 0});
  index.icon = tile.icon;
  index.getCountLabel = tile.count;
  index.textLabel = row.Label({-90, 12}, {}, kit::Body.Size(16).Left(), {172, 60});
  // The two time labels share one place and differ in tint, so a row is meant to show one of them
  // at a time.
  index.insertTimeLabel = row.Label({-90, -31}, {}, kit::Note.Size(14).Left());
  index.getTimeLabel = row.Label({-90, -31}, {}, kit::Note.Size(14).Tint(kit::Cream).Left());
  index.getButton = row.Button(kit::Go, {138, 0}, {"受け取る", "Get"}, {96, 48}).Sends(index, "OnClick");
  return index;
}

}  // namespace

GiftWinodw& BuildPresentBox(engine::Node& parent, kit::View buttons, kit::Vec2 at) {
  const kit::Popup popup(parent, "PresentBox", {456, 620}, {"プレゼントボックス", "Present Box"}, {0, -20});
  auto& box = popup.root().Add<GiftWinodw>();
  box.messageWindow = popup.window();
  popup.CloseButton();

  const auto presents = BuildTab(popup, {-92, 238}, "icon_present", "GIFT", 176).Sends(box, "GetList");
  box.giftTabSprite = presents.background();
  box.giftTabLabel = presents.label();
  const auto history = BuildTab(popup, {92, 238}, "icon_clock", "RECORD", 176).Sends(box, "GetHistory");
  box.recordTabSprite = history.background();
  box.recordTabLabel = history.label();

  const Well well = BuildWell(popup, "Presents", {0, -38}, 478, GiftWinodw::indexHeight);
  box.draggablePanel = well.list.scroll();
  box.indexOriginal = BuildPresentRow(well.list, well.firstRow);
  box.emptyNote = BuildEmptyNote(well.frame, {"いまは何もありません", "Nothing here for now."});

  const auto button = buttons.RoundButton(kit::Cancel, at, "icon_present", {"プレゼント", "Gifts"}).Named("Presents");
  box.openButton = button.Sends(box, "ClickOpenButton");
  // Starts hidden and is handed over as `newLabel`. The pulse runs on the whole group, so the
  // component has one node to show or hide.
  const kit::View mark = button.Group("New", {8, 30}).Hidden();
  mark.Sprite("mark_new", {0, 0}, {48, 24});
  kit::Pulse(mark, 1.15f);
  box.newLabel = mark;
  return box;
}

}  // namespace scenes
