/*
 * Builds a window that lists apps with a reward, a second window that thanks the player, and the
 * button that starts it all. A RewardWindow on the first window's root receives the parts, and one
 * hidden row with a RewardBox is linked back to it and to both windows. The button sends
 * "InitReward" to that component. The row, the notice for an empty list, the button and its mark
 * start hidden.
 */
#include "foundation/ui/touch_message.h"
#include "scenes/shop/parts.h"
#include "shop/reward_window.h"

namespace scenes {
namespace {

RewardBox& RowTemplate(const kit::View& list) {
  const kit::ButtonView card = list.PictureButton("panel_card", {0, 73}, {384, 94}).Named("App").Hidden();
  auto& row = card.Add<RewardBox>();
  row.touchMessage = card.Sends(row, "GoMarket").touch();
  row.renderer = card.Icon("icon_paw", {-146, 2}, 72);
  row.name = card.Label({-100, 26}, {}, kit::Body.Size(19).Left(), {184, 28});
  row.description = card.Label({-100, -12}, {}, kit::Note.Size(14).Left(), {184, 44});
  row.install_Data = card.Label({138, -33}, {}, kit::Note.Size(14), {96, 20});
  // The tile is 92 wide around 138, so it begins at 92. The left-aligned texts start at -100 and
  // are 184 wide, ending at 84, which leaves 8 units between them; widen one only by narrowing the
  // other.
  const kit::View tile = card.Plate("tile_go", {138, 9}, {92, 62});
  row.buttonTitle = tile.Label({0, 3}, {}, kit::Bright);
  row.rewardTitleLabel = tile.Label({0, 15}, {}, kit::Bright.Size(14), {84, 20});
  row.rewardNumLabel = tile.Label({0, -7}, {}, kit::Bright);
  return row;
}

}  // namespace

RewardWindow& BuildInstallRewards(engine::Node& parent, engine::Node& buttonParent, engine::Vec2 buttonAt) {
  const kit::Popup popup(parent, "InstallRewards", {440, 460}, {"ネコ缶をもらおう", "Free Cat Food"});
  auto& rewards = popup.root().Add<RewardWindow>();
  rewards.rewardWindow = popup.window();
  popup.CloseButton();

  const kit::View how = popup.Plate("panel_inset", {0, -136}, {384, 132});
  rewards.title = how.Label({0, 44}, {}, kit::Body);
  rewards.title->text("もらいかた");
  rewards.description = how.Label({0, -16}, {}, kit::Body.Size(14), {370, 86});
  rewards.description->text(
      "アプリをはじめて起動したあと、\nこのページのGetボタンを押すと\n報酬を受け取れます。\n"
      "反映まで数分かかることがあります。");

  const kit::View none = popup.Group("NoApps", {0, 70}).Hidden();
  // The group is handed over whole, so showing or hiding it takes the picture and the text along.
  rewards.rewardBoxZero = none;
  none.Icon("cat_face", {0, 40}, 90);
  rewards.rewardZerotext = none.Label({0, -40}, {}, kit::Body.Size(18), {360, 50});
  rewards.rewardZerotext->text("いまは対象のアプリがありません。");

  RewardBox& row = RowTemplate(popup.List({0, 64}, {388, 248}));
  rewards.rewardBox = row;
  // The row and the RewardWindow refer to each other, so both must exist before this step.
  row.rewardWindow = rewards;
  row.window = popup.window();

  const kit::Popup thanks(parent, "InstallThanks", {380, 380});
  row.massageWindow = thanks.window();
  row.massageWindowTitle = thanks.Label({0, 128}, {}, kit::Heading.Size(24), {320, 66});
  Rays(thanks, {0, 24}, 170);
  row.massageWindowSprite = thanks.Icon("", {0, 24}, 96);
  row.massageWindowLabel = thanks.Label({0, -66});
  thanks.Button(kit::Go, {0, -128}, "OK").Sends(thanks.window(), "Close");

  const auto button = kit::View(buttonParent).RoundButton(kit::Blue, buttonAt, "diamond", {"無料", "Free"});
  button.Named("InstallRewardsButton").Sends(rewards, "InitReward").Hidden();
  // Each list has one entry, and the entries match by index: the button, then the mark on it. The
  // mark is a child of the button, so it can't be seen while the button is hidden.
  rewards.rewardButtonList = {button.node()};
  rewards.newLogoList = {kit::View(button.Icon("mark_new", {12, 28}, {48, 24}).node()).Hidden().node()};
  return rewards;
}

}  // namespace scenes
