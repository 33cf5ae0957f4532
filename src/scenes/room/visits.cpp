/*
 * Builds what the room scene needs for visiting other players' houses: the buttons in the two
 * footers, the popup with the list of houses, the bar for the house being visited, and three small
 * popups. One VisitManager is made first and passed by reference through four builders, which
 * store the widgets they make in its fields. Control comes back to it, or to the header, when a
 * button sends a message. Messages are named by strings, so a rename on the receiving side has to
 * be repeated here.
 */
#include "core/hub/header.h"
#include "core/message_window.h"
#include "engine/ui/particles.h"
#include "room/cat_manager.h"
#include "room/visit_manager.h"
#include "scenes/hub/hub.h"
#include "scenes/room/figures.h"
#include "scenes/room/room.h"
#include "services/ads/ad_setting.h"

namespace scenes {
namespace {

// The visit button goes into the player's own footer and the return button into the other one, yet
// the header holds both.
void BuildButtons(VisitManager& visits, Header& header, kit::View ownFooter, kit::View footer) {
  const auto out = ownFooter.RoundButton(kit::Blue, {-85, FooterY - 4}, "icon_visit", {"ほうもん", "Visit"}, 62);
  header.visitButton = out.Sends(visits, "OpenVisitWindow");
  visits.finger = BuildFingerHint(out, {0, 62});

  // It lies over the button and takes its taps.
  const auto lock = out.PictureButton("", {0, 0}, {66, 66}).Named("VisitLock");
  // The padlock is off centre, towards the upper right corner: with size 32 at 18 it reaches 18 +
  // 16 = 34, just past the half width 33 of the 66 unit square.
  lock.Icon("lock", {18, 18}, 32);
  // The argument is text, so the level is converted. It comes from the manager's own constant,
  // which keeps the header's check in step with it.
  visits.levelLockSprite = lock.Sends(header, "CheckLevel", std::to_string(VisitManager::VisitLevel));

  // One tap carries two messages: the first sets up the return, the second asks for an ad. The ad
  // setting is an enum, which to_string does not take, so it is cast to its number first.
  header.visitReturnButton =
      footer.PictureButton("go_home", {0, FooterY})
          .Named("ReturnHome")
          .Sends(visits, "SetVisitReturnCage")
          .Sends(visits, "PlaySpecialAd",
                 std::to_string(static_cast<int>(Halv::AdSetting::ScreenSwitchingInterstitical)));
}

void BuildHouseList(kit::View parent, VisitManager& visits) {
  const kit::Popup popup(parent, "Houses", {424, 620}, {"お家選択", "House Select"}, {0, -20});
  visits.visitWindow = popup.window();
  visits.visitWindowTitleLabel = popup.window().titleLabel;
  popup.CloseButton();
  popup.Message({0, 254}, {}, {360, 30});
  popup.Icon("heart", {-164, -266}, 34);
  visits.visitWindowNotesLabel = popup.Label({18, -266}, {}, kit::Note.Size(16), {320, 42});

  // The list is 10 units smaller than its plate in both directions, which leaves a rim of 5 units
  // on every side.
  const kit::ListView list = popup.Plate("panel_inset", {0, -4}, {376, 470}).List({0, 0}, {366, 460});
  // A single card is built, hidden and with picture and name still empty. The manager gets it as
  // visitUserButton.
  const auto house = list.PictureButton("house_card", {0, 140}).Hidden();
  auto& button = house.Add<VisitUserButton>();
  button.visitManager = visits;
  button.bed = house.Icon("", {0, -2}, {112, 106});
  const kit::View resident = house.Group("Resident", {0, -4});
  resident.node().localScale = engine::Vec3(0.72f);
  button.cat = BuildCatIcon(resident);
  button.userName = house.Label({0, -68}, {}, kit::Body.Size(17), {136, 24});
  // A player's name is free text. Without markup its characters show as typed, and without
  // wrapping it stays on one line of the 24 unit high box.
  button.userName->wrap = button.userName->markup = false;
  // The tap goes to the component on the card itself, so the receiver already knows which house
  // was chosen.
  house.Sends(button, "OnClick");
  visits.visitUserButton = button;
}

void BuildGuestBar(kit::View parent, VisitManager& visits) {
  const kit::View bar = parent.Panel("GuestBar", kit::Layer::TopBar);
  visits.friendHeader = bar;
  const kit::View plate = bar.Plate("bar_wood", {0, 372}, {500, 72});
  plate.Icon("icon_home", {-208, -4}, 40);
  visits.friendName = plate.Label({-182, -4}, {}, kit::Bright.Size(21).Left(), {200, 32});
  visits.friendName->wrap = visits.friendName->markup = false;

  // Meter and heart are separate groups under one parent. The manager holds all three nodes and
  // can thus switch the pair together or the meter alone.
  const kit::View both = plate.Group("MeterAndHeart", {116, -4});
  visits.fliendMeterAndHeartObject = both;
  const kit::View meter = both.Group("Meter");
  visits.friendHeartMeterObject = meter;
  visits.friendStrokeMeterSprite = meter.Gauge({0, 0}, {160, 28}, kit::Pink);
  meter.Icon("icon_stroke", {-76, 2}, 36);

  const kit::View heart = both.Group("Heart", {88, 0});
  // The depth counts from the enclosing panel, which is why the bar's own layer is subtracted:
  // TopBar + (Tutorial - TopBar) = Tutorial.
  heart.Add<engine::Panel>(kit::Layer::Tutorial - kit::Layer::TopBar);  // it flies into the popup
  visits.friendHeartScale = heart;
  auto& trail = heart.Group("Trail").Hidden().Add<engine::Particles>();
  trail.spriteName = "sparkle";
  trail.rate = 30;
  // With playOnEnable, switching the hidden node on is enough to start the sparkles, so the
  // manager is given the node and not the component. In world space they stay where they were born
  // while the heart moves on, and that makes the trail.
  trail.loop = trail.playOnEnable = trail.worldSpace = true;
  trail.radius = 22;
  trail.speed = {20, 70};
  trail.startSize = {12, 26};
  visits.friendHeartParticle = trail.node();
  visits.friendHeartSprite = heart.Sprite("life", {0, 0}, {44, 44});
}

void BuildMessages(kit::View parent, VisitManager& visits) {
  const kit::Popup error(parent, "VisitError", {380, 200});
  visits.visitErrorWindow = error.window();
  error.Icon("icon_info", {0, 96}, 64);
  error.Message({0, 30});
  error.Button(kit::Go, {0, -42}, "OK").Sends(error.window(), "Close");

  const kit::Popup lesson(parent, "VisitLesson", {410, 340});
  visits.visitDesWindow = lesson.window();
  visits.visitDesWindowTitleLabel = lesson.Label({0, 102}, {}, kit::Body.Size(22), {350, 64});
  auto& purring = lesson.Sprite("cat2_4", {-92, 6});
  purring.node().Add<ChangeCat>().sprite = purring;
  kit::Bob(lesson.Icon("icon_stroke", {-72, 46}, 48).node(), {-24, 0}, 0.4f);
  lesson.Sprite("arrow_right", {6, 0});
  kit::Pulse(lesson.Sprite("life", {98, 0}).node(), 1.12f);
  lesson.Button(kit::Go, {0, -108}, "OK").Sends(lesson.window(), "Close");

  const kit::Popup reward(parent, "FriendHeart", {320, 260});
  visits.getItemWindow = reward.window();
  // This popup has no button of its own. It closes by itself after 1.5 seconds, and its opening is
  // what tells the manager to go on with OpenFinish.
  reward.window().autoCloseTime = 1.5f;
  reward.WhenOpened(visits, "OpenFinish");
  kit::Spin(reward.Sprite("rays", {0, 26}, {190, 190}).node());
  visits.getItemSprite = reward.Sprite("life", {0, 26}, {110, 110});
  visits.getItemName = reward.Label({0, -76}, {}, kit::Heading);
}

}  // namespace

// The "Visits" node carries just the manager. The popups and the guest bar hang directly under
// `parent`, so hiding one of them leaves the manager active.
void BuildVisits(kit::View parent, Header& header, kit::View ownFooter, kit::View footer) {
  auto& visits = parent.Group("Visits").Add<VisitManager>();
  BuildButtons(visits, header, ownFooter, footer);
  BuildHouseList(parent, visits);
  BuildGuestBar(parent, visits);
  BuildMessages(parent, visits);
}

}  // namespace scenes
