// The players' ranking, as a popup and as a scene of its own.
#include "core/message_window.h"
#include "foundation/resources.h"
#include "online/ranking_manager.h"
#include "online/ranking_rows.h"
#include "scenes/online/online.h"
#include "scenes/online/pieces.h"

namespace scenes {
namespace {

using kit::Vec2;

// Puts the ranking view together once for two uses: a popup over another scene, and a scene that
// opens it at the start. BuildView adds the RankingManager first, since the controls, the list and
// the notice are wired to it as they are made. The two callers then add what differs, such as the
// close button or the period plate and the tabs. Touches come back to the manager as named
// messages.
constexpr Vec2 WindowSize{456, 660};
constexpr Vec2 ListAt{0, -56};
constexpr float ListHeight = 432;
constexpr float ControlsY = 196;

void BuildStrokeControls(RankingManager& ranking, const kit::View& window) {
  // Shares its place with the kind buttons, so it starts hidden; the two would overlap if both
  // were shown.
  const kit::View controls = window.Group("StrokeControls", {0, ControlsY}).Hidden();
  ranking.strokeRankingButton = controls;
  const auto previous =
      BuildTab(controls, {-132, 0}, "arrow_left", "Previous", 142, kit::Blue).Sends(ranking, "SetRankingPrev");
  // BuildTab puts the icon on the left, so this tab gets an empty one and its arrow is added at
  // the mirrored place: 26 - 142 / 2 = -45 becomes 45, and the caption's shift of 14 becomes -14.
  const auto next = BuildTab(controls, {132, 0}, "", "Next", 142, kit::Blue).Sends(ranking, "SetRankingNext");
  next.Icon("arrow_right", {45, 3}, 30);
  next.label().node().localPosition.x = -14;
  ranking.prevLabel = previous.label();
  ranking.nextLabel = next.label();
  ranking.strokeTypeLabel =
      controls.Button(kit::Gold, {0, 0}, "Type", {112, 46}).Sends(ranking, "ChangeStrokeType").label();
}

void BuildKindButtons(RankingManager& ranking, const kit::View& window) {
  const kit::View kinds = window.Group("Kinds", {0, ControlsY});
  ranking.kindButtons = kinds;
  const auto stars = BuildTab(kinds, {-84, 0}, "icon_star", {"スター", "Stars"}, 160);
  const auto badges = BuildTab(kinds, {84, 0}, "icon_badge", {"バッジ", "Badges"}, 160);
  // SwitchTab takes the name of a view, as BuildViewTab gives it, so both kinds send "Star" for
  // the same view. The second message is what tells stars from badges.
  stars.Sends(ranking, "SwitchTab", "Star").Sends(ranking, "SetRanking");
  badges.Sends(ranking, "SwitchTab", "Star").Sends(ranking, "SetBadgeRanking");
  ranking.starKindSprite = stars.background();
  ranking.badgeKindSprite = badges.background();
}

// While a ranking loads, `blocked` takes the touches.
RankingManager& BuildView(const kit::Popup& popup, Vec2 blocked) {
  auto& ranking = popup.root().Add<RankingManager>();
  ranking.messageWindowPanel = popup.window();

  const kit::View own = popup.Plate("panel_card_gold", {0, 256}, {ListWidth + 8, 60}).Hidden();
  ranking.selfRankRow = own;
  ranking.selfRankLabel = own.Label({-186, 1}, {}, kit::Body.Left(), {256, 30});
  ranking.selfScoreIcon = own.Icon("", {98, 1}, 36);
  ranking.selfScoreLabel = own.Label({120, 1}, {}, kit::Body.Size(22).Left(), {70, 30});
  ranking.selfRankLabel->wrap = ranking.selfScoreLabel->wrap = false;

  BuildKindButtons(ranking, popup);
  BuildStrokeControls(ranking, popup);
  ranking.rows = BuildRankingList(popup, ListAt, ListHeight, true);
  ranking.reloadLabel = popup.Label({0, -294}, {}, kit::Note);

  // Outside the popup, which opens only when the answer has come.
  const Notice notice = BuildNotice(popup.root(), ListAt, blocked);
  // A button without a picture over the notice's plate, of the same 280 x 92, so that a touch on
  // the message itself dismisses it.
  notice.window.PictureButton("", {0, 0}, {280, 92}).Named("Dismiss").Sends(ranking, "CloseMessageWindow");
  ranking.messageWindow = notice.window;
  ranking.touchFillter = notice.filter;
  ranking.messageText = notice.text;
  return ranking;
}

// The filter lies over its tab while the other one is chosen.
kit::View BuildViewTab(RankingManager& ranking, const kit::View& bar, Vec2 at, const char* name, const char* icon,
                       kit::Text caption) {
  constexpr float Width = 150;
  const auto tab = BuildTab(bar, at, icon, std::move(caption), Width).Named(name).Sends(ranking, "SwitchTab", name);
  engine::Sprite& filter = tab.Sprite("button_gold", {0, 0}, {Width, 46});
  filter.color = kit::Color::Hex(0x000000, 0.4f);
  return filter.node();
}

}  // namespace

RankingManager& BuildRankingWindow(engine::Node& parent) {
  const kit::Popup popup(parent, "Ranking", WindowSize, {"ランキング", "Ranking"}, {0, -26});
  // The filter is centred on the list and not on the screen. At twice the screen's size it still
  // reaches past the edges in spite of that shift.
  RankingManager& ranking = BuildView(popup, Vec2(engine::ScreenWidth, engine::ScreenHeight) * 2.0f);
  popup.CloseButton();
  // The notice hangs on the root, outside the window, so closing the window alone would leave it
  // on the screen.
  popup.WhenClosed(ranking, "CloseMessageWindow");
  return ranking;
}

void BuildRankingScene(engine::Node& root) {
  root.AddChild("Resources").Add<ResourcesManager>();
  kit::View(root).Panel("Background", kit::Layer::Screen).Sprite("backdrop");

  const kit::Popup popup(root, "Ranking", WindowSize, {"ランキング", "Ranking"}, {0, 36});
  popup.Dim(0).Depth(kit::Layer::Hud);
  // Covers 372 of the list's 432 units and no more, so the kind buttons above and the bar below
  // stay in use during a load.
  RankingManager& ranking = BuildView(popup, {ListWidth, ListHeight - 60});
  ranking.opensAtStart = true;

  // Takes the very place of the player's own row in BuildView, so the two are alternatives and
  // both start hidden.
  const kit::View period = popup.Plate("panel_card", {0, 256}, {ListWidth + 8, 60}).Hidden();
  period.Icon("icon_calendar", {-170, 1}, 38);
  period.Label({18, 1}, {"今日の世界ランキング", "The world's best today"});
  ranking.periodSelector = period;

  const kit::View bar = kit::View(root).Panel("Bar", kit::Layer::TopBar).Group("Buttons", {0, -346});
  bar.RoundButton(kit::Cancel, {-190, 4}, "icon_back", {"もどる", "Back"}).Sends(ranking, "TouchBackButton");
  // My rank is the view chosen at the start: its filter is hidden, and that of World is left
  // showing.
  ranking.starFilter = BuildViewTab(ranking, bar, {-16, 0}, "Star", "icon_home", {"マイランク", "My rank"}).Hidden();
  ranking.worldFilter = BuildViewTab(ranking, bar, {144, 0}, "World", "icon_language", {"ワールド", "World"});
}

}  // namespace scenes
