// The stage's small windows: the briefing, the pause menu, the continue, and the notices.
#include "board/block_manager.h"
#include "core/message_window.h"
#include "foundation/ui/touch_message.h"
#include "room/cat_manager.h"
#include "scenes/hub/hub.h"
#include "scenes/room/figures.h"
#include "scenes/stage/stage.h"
#include "shop/billing.h"
#include "stage/mission_window.h"
#include "stage/stage_mode_manager.h"
#include "stage/time_gauge.h"

namespace scenes {
namespace {

// Four cards at a pitch of 80 take 320 and fit the width of 390 at full size; from the fifth on,
// ShowGoals shrinks the whole row.
constexpr float BriefingGoalPitch = 80, GoalsWidth = 390;

// OK sends nothing to the play. It closes the popup's window, and a popup that must tell the play
// about it adds its own WhenClosed.
void OkButton(const kit::Popup& popup, float y) { popup.Button(kit::Go, {0, y}, "OK").Sends(popup.window(), "Close"); }

// Pictures of the goals with their amounts, taken from the header once the play has listed them there.
void ShowGoals(kit::View row, const StageModeManager& play) {
  // Holds the finished cards for the layout below, and its size while it fills sets each card's
  // delay.
  engine::Refs<engine::Node> cards;
  const auto card = [&](std::string_view picture, std::string amount) {
    const kit::View view = row.Group("Goal");
    view.Icon(picture, {0, 10}, 50);
    view.Label({0, -26}, std::move(amount), kit::Bright.Size(20));
    // The size is read before the card is added, so the first card springs up after 0.3 seconds,
    // the second after 0.38 and the third after 0.46.
    PopIn(view, 0.3f + 0.08f * cards.size());
    cards.push_back(view);
  };
  // Goals listed in the header come first, the plain ones before the coloured ones, then the score
  // and the time. Each listed icon must hold a sprite and a label among its children, because both
  // are read without a check.
  for (const auto* list : {&play.missionList, &play.colorMissionList}) {
    for (engine::Node* icon : *list) {
      // The score's entry is left out here because the score gets its card from scoreStar1 below;
      // with both, it would appear twice.
      if (icon == play.restScoreRoot) continue;
      card(icon->GetInChildren<engine::Sprite>()->spriteName(), icon->GetInChildren<engine::Label>()->text());
    }
  }
  if (play.scoreStar1 > 0) card("goal_score", std::to_string(play.scoreStar1));
  if (play.timeGauge->Timed()) card("goal_time", std::to_string(engine::Truncate(play.timeGauge->maxTime)));

  // The cards can be placed only now that their number is known. Places run in steps of one around
  // zero: three cards get -1, 0 and 1, so x is -80, 0 and 80, while two get -0.5 and 0.5, so x is
  // -40 and 40.
  const auto count = static_cast<float>(cards.size());
  for (float place = (1 - count) / 2; engine::Node * view : cards) view->localPosition.x = BriefingGoalPitch * place++;
  // Scales the row down when it is too wide and never up: five cards need 400, so the scale is 390
  // / 400 = 0.975. With no cards the count is taken as 1, which avoids a division by zero.
  row.node().localScale = engine::Vec3(std::min(1.0f, GoalsWidth / (BriefingGoalPitch * std::max(count, 1.0f))));
}

}  // namespace

// WireBoard must have run before this, because the board is taken from the play and written to at
// the end.
void BuildBriefing(kit::View root, StageModeManager& play) {
  const kit::Popup popup(root, "Briefing", {456, 310}, {"ミッション", "Mission"});
  popup.Depth(StageLayer::Briefing).Dim(0.35f);
  popup.window().openTweenType = MessageWindow::TweenType::Slide_Up;
  popup.window().closeTweenType = MessageWindow::TweenType::Slide_Down;
  popup.Message({0, 54}, {}, {400, 124}).fontSize = 22;
  popup.window().textMesh->wrap = false;
  popup.window().textMesh->lineSpacing = 1.25f;
  const kit::View goals = popup.Plate("panel_inset", {0, -66}, {404, 100}).Group("Goals");
  // The header's goals don't exist yet while the scene is built, so an empty group is tried again
  // after each frame. The first card ends that, as the group then has children. The action
  // outlives this function, so it holds references to the nodes and not the local views.
  AfterEachFrame(goals, [play = engine::Ref(&play), goals = engine::Ref(&goals.node())] {
    if (goals->Children().empty()) ShowGoals(*goals, *play);
  });
  kit::Bob(popup.Icon("cat1", {186, -164}, 96).node(), {0, 3});

  // The mission window and the play refer to each other: it gets the play and the board, and the
  // play keeps it in missionWindow.
  auto& mission = popup.root().Add<MissionWindow>();
  mission.window = popup.window();
  mission.blockManager = play.blockManager;
  mission.stageModeManager = play;
  mission.bossLabel = popup.Label({0, -150}, {}, kit::Bright.Size(28).Tint(kit::Pink));
  kit::Pulse(mission.bossLabel->node(), 1.1f, 0.3f);
  play.missionWindow = mission;
  play.blockManager->missionWindowWindow = popup;
}

void BuildPauseMenu(kit::View root, StageModeManager& play) {
  const kit::Popup popup(root, "Pause", {360, 420}, {"メニュー", "Menu"});
  const kit::View stage = popup.Plate("panel_inset", {-76, 112}, {140, 76});
  // The caption and the number share one group so that an event can hide both with a single call.
  const kit::View number = stage.Group("Number");
  number.Label({0, 20}, {"ステージ", "Stage"}, kit::Note);
  play.stageNumberText = number.Label({0, -10}, {}, kit::Heading.Size(32));
  // An event reads as stage 1.
  if (StageModeManager::EventPlay()) {
    // The number is hidden and not left out, so stageNumberText still points to a real label in an
    // event.
    number.Hidden();
    stage.Icon(StageModeManager::BattleFlag ? "icon_battle" : "icon_event", {0, 0}, 58);
  }

  const kit::View purse = popup.Plate("panel_inset", {76, 112}, {140, 76});
  purse.Icon("icon_diamond", {-28, 18}, 32);
  // Added to the list and not assigned, so labels already listed there stay in it.
  play.shopDiamondList.push_back(purse.Label({-24, -16}, {}, kit::Body.Size(22), {76, 30}));
  purse.RoundButton(kit::Gold, {40, 0}, "icon_plus", {}, 46).Sends(play, "OpenDiamondShopWindow");

  // Returns the button so that each caller can chain its own message. The three rows stand 76
  // apart, at 22, -54 and -130.
  const auto entry = [&](kit::Look look, float y, std::string_view icon, kit::Text caption) {
    const kit::ButtonView button = popup.Button(look, {0, y}, std::move(caption), {280, 62});
    button.Icon(icon, {-106, 3}, 38);
    return button;
  };
  entry(kit::Go, 22, "icon_play", {"つづける", "Resume"}).Sends(popup.window(), "Close");
  entry(kit::Blue, -54, "icon_retry", {"リトライ", "Retry"}).Sends(play, "RetrySameStage");
  play.backButtons.push_back(
      entry(kit::Cancel, -130, "icon_map", {"マップへ", "Map"}).Sends(play, "StageBack").touch());
  popup.CloseButton();
  // Resume tells the play nothing directly. It closes the window, and this message then reaches
  // the play.
  popup.WhenClosed(play, "StopFinishWindowClose");
  play.menuWindow = popup.window();
}

void BuildContinueWindow(kit::View root, StageModeManager& play) {
  const kit::Popup popup(root, "Continue", {420, 440}, {"コンティニュー", "Continue"});
  popup.Message({0, 146}).fontSize = 24;
  const kit::View ticket = Spotlight(popup, {0, 50}, 200);
  play.restContinueSprite = ticket.Icon("continue", {0, 0}, 110);
  kit::Sway(play.restContinueSprite->node());
  play.restContinueLabel = ticket.Label({52, -32}, {}, kit::Bright.Size(30).Left());
  play.onceLabel = popup.Label({0, -26}, {}, kit::Body.Size(17).Tint(kit::Pink));
  // Starts hidden; the play holds the label and can show it when it applies.
  play.onceLabel->node().SetActive(false);

  // The play tints this one and writes both captions.
  const auto yes = popup.PictureButton("button_plain", {0, -84}, {356, 74}).Named("Yes").Sends(play, "Continue");
  play.yesBackground = yes.background();
  play.continueYesLabel = yes.Label({0, 3}, {}, kit::Bright.Size(21), {316, 58});
  // Neither answer sends Close from here, unlike the OK of the notices: both go to the play. Once
  // the window has closed, the play gets GameOverAnimation.
  const auto no = popup.PictureButton("button_cancel", {0, -158}, {200, 52}).Named("No").Sends(play, "OpenGameOver");
  play.continueNoLabel = no.Label({0, 3}, {}, kit::Bright.Size(20));
  popup.WhenClosed(play, "GameOverAnimation");
  play.continueWindow = popup.window();

  // The purchase of a continue ticket belongs to this popup: its controller sits on the popup's
  // root, with the product set here, and the play reaches it through its own field.
  auto& store = popup.root().Add<Halv::Android::BillingControllerCustom>();
  store.billingProductId = BillingProductId::continueticket;
  play.continueTicketBillingControllerCustom = store;
}

void BuildRareCatWindow(kit::View root, StageModeManager& play) {
  // Built without a title of its own, because the play writes the title on the ribbon added below.
  const kit::Popup popup(root, "RareCat", {420, 400});
  play.specialCatTitle = popup.Plate("ribbon", {0, 194}, {330, 56}).Label({0, 4}, {}, kit::Bright);
  const kit::View stand = Spotlight(popup, {0, 66}, 200).Group("Stand", {0, 8});
  // The enlargement sits on the stand and not on the cat, so code that sets the cat's own scale
  // doesn't undo it.
  stand.node().localScale = engine::Vec3(1.4f);
  play.specialCatIcon = BuildCatIcon(stand);
  play.specialCatDes = popup.Label({0, -58}, {}, kit::Body, {360, 64});
  OkButton(popup, -136);
  popup.WhenClosed(play, "StopFinishWindowClose");
  play.specialCatWindow = popup.window();
}

// Builds three separate windows, each kept in its own field of the play. Unlike the rare cat's
// window, none of them sends the play a message on closing from here.
void BuildResultNotices(kit::View root, StageModeManager& play) {
  const kit::Popup item(root, "ItemGet", {380, 380});
  play.getItemName = item.Plate("ribbon", {0, 184}, {290, 56}).Label({0, 4}, {}, kit::Bright);
  const kit::View prize = Spotlight(item, {0, 54}, 200);
  play.getItemSprite = prize.Icon("", {0, 0}, 110);
  play.getItemNum = prize.Label({54, -36}, {}, kit::Bright.Size(30).Left());
  play.getPowerLabel = item.Label({0, -56}, {}, kit::Heading);
  OkButton(item, -126);
  play.itemGetWindow = item.window();

  const kit::Popup last(root, "LastStage", {420, 400}, {"おめでとう！", "Congratulations!"});
  Spotlight(last, {0, 80}, 200).Icon("icon_trophy", {0, 0}, 110);
  last.Message({0, -46}, {}, {360, 96});
  OkButton(last, -136);
  play.lastStageClearWindow = last.window();

  const kit::Popup record(root, "NewRecord", {400, 380});
  Spotlight(record, {0, 36}, 200).Icon("icon_crown", {0, 0}, 100);
  play.newRecordSprite = record.Sprite("new_record_tx", {0, 134});
  play.newRecordLabel = record.Label({0, -52}, {}, kit::Bright.Size(44).Tint(kit::Amber));
  OkButton(record, -126);
  // The confetti hangs under the popup, so it rains while that is shown and needs no start or stop
  // of its own.
  AddConfetti(record);
  play.newRecordWindow = record.window();
}

}  // namespace scenes
