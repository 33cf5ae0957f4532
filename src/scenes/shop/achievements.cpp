/*
 * Builds the achievements popup, the button that opens it and the popup for a prize.
 * AchieveManager sits on the popup's root and holds the list's panel, a hidden row as template,
 * and the badge on the button. Rows report a tap on their Get button to their own AchieveBase,
 * which knows the manager.
 */
#include "scenes/shop/parts.h"
#include "shop/achieve_manager.h"

namespace scenes {
namespace {

AchieveBase& RowTemplate(const kit::View& list, AchieveManager& manager) {
  // The list is 570 high, so its upper edge is at 285. A row of 90 at 236 ends at 236 + 45 = 281,
  // 4 units below it.
  const kit::View card = list.Plate("panel_card", {0, 236}, {392, 90}).Hidden();
  auto& row = card.Add<AchieveBase>();
  row.achieveManager = manager;
  row.frameSprite = card.node().Get<engine::Sprite>();
  card.Sprite("panel_inset", {-150, 2}, {72, 70});
  row.itemSprite = card.Icon("", {-150, 4}, 58);
  // The label overlaps the picture's lower edge and has to be drawn over it.
  row.itemLabel = InFront(card.Label({-128, -22}, {}, kit::Bright.Size(17)));
  row.conditionLabel = card.Label({-104, 24}, {}, kit::Body.Size(17).Left(), {290, 26});
  row.conditionLabel->wrap = false;
  row.progressBar = card.Gauge({-12, -14}, {186, 26});
  row.conditionNumLabel = card.Label({-12, -14}, {}, kit::Bright.Size(15), {176, 24});

  const kit::ButtonView get = card.Button(kit::Go, {138, -14}, {}, {100, 46}).Named("Get").Sends(row, "GetItem");
  kit::Pulse(get);
  row.getButton = get;
  row.getButtonLabel = get.label();
  // The mark has the same place as the Get button, so a row should show one of the two at a time.
  row.clearLabel = card.Icon("mark_clear", {138, -14}, {84, 42}).node();
  return row;
}

}  // namespace

AchieveManager& BuildAchievements(engine::Node& parent, engine::Node& buttonParent, engine::Vec2 buttonAt) {
  const kit::Popup popup(parent, "Achievements", {446, 640}, {"実績", "Achievements"}, {0, -14});
  auto& manager = popup.root().Add<AchieveManager>();
  manager.achieveWindow = popup.window();
  popup.WhenClosed(manager, "InitPanel").CloseButton();

  const kit::ListView list = popup.List({0, -9}, {396, 570});
  manager.panel = list.panel();
  // Two empty nodes that mark heights for the manager. At 900 and -900 they lie far outside the
  // list, whose edges are 285 from its centre.
  manager.limitTop = popup.Group("LimitTop", {0, 900});
  manager.limitBottom = popup.Group("LimitBottom", {0, -900});
  manager.achieveBase = RowTemplate(list, manager);

  const PrizePopup reward(parent, "AchievementReward", {"達成！", "Well done!"});
  manager.getItemWindow = reward.window();
  manager.getItemSprite = reward.picture;

  const auto button = kit::View(buttonParent).PictureButton("achieve", buttonAt, {72, 72}).Sends(manager, "Open");
  const kit::View badge = button.Named("AchieveButton").Plate("badge", {26, 26}, {28, 28}).Hidden();
  kit::Pulse(badge, 1.15f);
  // The manager takes lists of badges and labels. Here both get one entry, for the same badge, so
  // their indices agree.
  manager.achieveNumObjectList = {badge.node()};
  manager.achieveNumLabelList = {badge.Label({0, 0}, {}, kit::Bright.Size(14), {28, 24})};
  return manager;
}

}  // namespace scenes
