// An event's button, its window and its ranking.
#include "core/hub/header.h"
#include "core/message_window.h"
#include "engine/ui/widget_tween.h"
#include "online/event_kinds.h"
#include "online/ranking_rows.h"
#include "scenes/hub/hub.h"
#include "scenes/online/online.h"
#include "scenes/online/pieces.h"

namespace scenes {
namespace {

using kit::Vec2;

// What differs between the kinds of event, so that the builders below need no branches for it. The
// last field is a pointer to member: it names the Header field that receives the button.
struct EventLook {
  const char* name;
  kit::Text title;
  const char *sign, *emblem, *host;
  const char* openMessage;
  engine::Ref<engine::Node> Header::*button;
};

// The kind's integer value is the index, so the rows must stand in EventKind's order, and a new
// kind needs a row of its own.
const EventLook& LookOf(EventKind kind) {
  static const EventLook looks[] = {
      {"Event", {"イベント", "Event"}, "event", "icon_event", "cat27", "OpenEventWindow", &Header::eventButton},
      {"WeeklyEvent",
       {"ウィークリー", "Weekly Event"},
       "event_w",
       "icon_weekly",
       "cat28",
       "OpenWeeklyEventWindow",
       &Header::weeklyEventButton},
      {"BattleEvent",
       {"バトル", "Battle"},
       "tx_battle",
       "icon_battle",
       "cat23",
       "OpenBattleEventWindow",
       &Header::battleEventButton},
  };
  return looks[static_cast<int>(kind)];
}

// Stores the manager in the Header field for its kind and returns it as the common base. Nothing
// here sets event.kind, though the later builders look things up by it, so each manager class must
// bring its own. A kind without a case ends up as a battle event.
EventManager& AddManager(engine::Node& node, EventKind kind, Header& header) {
  switch (kind) {
    case EventKind::Normal: return *(header.eventRankingManager = node.Add<EventRankingManager>());
    case EventKind::Weekly: return *(header.weeklyEventRankingManager = node.Add<WeeklyEventRankingManager>());
    default: return *(header.battleEventRankingManager = node.Add<BattleEventRankingManager>());
  }
}

void BuildEventButton(EventManager& event, Header& header, const kit::View& parent, Vec2 at) {
  constexpr Vec2 Size{88, 88};
  const EventLook& look = LookOf(event.kind);
  const kit::View place = parent.Group(std::string(look.name) + "Button", at);
  // For a weekly event this sets header.weeklyEventButton. It gets the whole group rather than the
  // picture alone, so the level lock, balloon and finger go wherever the button goes, as on the
  // stage select's carousel.
  header.*look.button = place;
  // The stage select looks up the sign as Open/Face, and the one below under LevelLock, so these
  // names can't change on their own.
  const auto button = place.PictureButton(look.sign, {0, 0}, Size).Named("Open").Sends(header, look.openMessage);
  event.eventButtonLockSprite = button.Icon("lock", {0, 6}, 40).node();

  // It lies over the button and takes the tap.
  const std::string level = std::to_string(online::Traits(event.kind).unlockLevel);
  const auto levelLock = place.PictureButton(look.sign, {0, 0}, Size).Named("LevelLock").Hidden();
  // The same string is the caption and the argument of CheckLevel, so the two agree: an unlock
  // level of 20 shows "Lv.20" and sends "20".
  levelLock.Sends(header, "CheckLevel", level).background().color = kit::Color::Hex(0xd6cdc6);
  levelLock.Icon("lock", {0, 14}, 34);
  levelLock.Label({0, -6}, "Lv." + level, kit::Bright.Size(16));
  event.eventButtonLevelLockSprite = levelLock;

  const kit::View baloon = place.Plate("bubble", {0, 66}, {72, 44}).Hidden();
  baloon.Sprite("bubble_tail", {0, -25}, {18, 14});
  event.baloonLabel = baloon.Label({0, 1}, {}, kit::Body.Size(15).Tint(kit::Pink), {62, 38});
  event.baloonLabel->lineSpacing = 1;
  event.baloon = baloon;
  kit::Bob(baloon, {0, 4});

  event.finger = BuildFingerHint(place, {0, 66});
}

// A reward row with empty labels, hidden as built. BuildPages makes a single one and keeps it as
// rewardIndexOriginal.
RewardIndex& BuildRewardRow(const kit::View& list, Vec2 at) {
  const kit::View row = list.Plate("panel_card", at, {ListWidth - 8, 99}).Hidden();
  auto& index = row.Add<RewardIndex>();
  const RewardTile tile = BuildRewardTile(row, {-138, 0});
  index.icon = tile.icon;
  index.getCountLabel = tile.count;
  index.getRankLabel = row.Label({-76, 19}, {}, kit::Body.Size(22).Tint(kit::Pink).Left(), {256, 30});
  index.itemNameLabel = row.Label({-76, -17}, {}, kit::Body.Size(18).Left(), {256, 44});
  return index;
}

// Rules and prizes share one place and size and both start hidden, so a page shows only once
// something opens it. The third tab has no page here: it sends SetRanking instead.
void BuildPages(EventManager& event, const kit::View& window) {
  constexpr Vec2 At{0, -44};
  constexpr float Height = 344;
  window.Sprite("panel_inset", At, {ListWidth + 8, Height + 12});

  const Well howTo = BuildWell(window, "HowTo", At, Height, 0);
  // Anchored at its top left corner, 14 in from the list's edge and 10 below its top; the width
  // leaves the same 14 on the right.
  event.informationWindow = howTo.frame.Hidden();
  event.informationLabel = howTo.list.Label({14 - ListWidth / 2, Height / 2 - 10}, {},
                                            kit::Body.Size(17).Anchor(kit::Pivot::TopLeft), {ListWidth - 28, 0});

  const Well rewards = BuildWell(window, "Rewards", At, Height, EventManager::rewardIndexHeight);
  event.rewardWindow = rewards.frame.Hidden();
  event.rewardIndexOriginal = BuildRewardRow(rewards.list, rewards.firstRow);

  const auto howToTab = BuildTab(window, {-136, 163}, "icon_help", {"ルール", "Rules"}, 132);
  event.howToTabSprite = howToTab.Sends(event, "SwitchTab", "HowTo").background();
  event.howToTabLabelSprite = TabIcon(howToTab);
  const auto giftTab = BuildTab(window, {0, 163}, "icon_present", {"報酬", "Prizes"}, 132);
  // Gift is SwitchTab's word for the page whose node is called Rewards; the two need not match.
  event.giftTabSprite = giftTab.Sends(event, "SwitchTab", "Gift").background();
  event.giftTabLabelSprite = TabIcon(giftTab);
  const auto rankTab = BuildTab(window, {136, 163}, "icon_ranking", {"ランキング", "Ranks"}, 132, kit::Blue);
  rankTab.Sends(event, "SetRanking");
  event.rankingButton = rankTab;

  // Reaches from 186 down to -226, so it covers the row of tabs at 163 as well as the inset, which
  // spans 134 to -222.
  const Notice notice = BuildNotice(window, {0, -20}, {ListWidth + 8, Height + 68});
  event.messageWindow = notice.window;
  event.touchFillter = notice.filter;
  event.messageText = notice.text;
}

void BuildEventWindow(EventManager& event, engine::Target stageSelect) {
  const EventLook& look = LookOf(event.kind);
  const kit::Popup popup(event.node(), "Info", {456, 660}, look.title, {0, -26});
  event.eventWindow = popup.window();
  popup.CloseButton(event, "CloseEventWindow");

  const kit::View banner = popup.Plate("panel_card_gold", {0, 240}, {ListWidth + 8, 92});
  kit::Spin(banner.Sprite("rays", {-150, 0}, {92, 92}).node());
  kit::Bob(banner.Icon(look.host, {-150, 0}, 84).node(), {0, 4});
  kit::Sway(banner.Icon(look.emblem, {164, 2}, 52).node(), 8);
  event.eventNameLabel = banner.Label({16, 2}, {}, kit::Heading.Size(24), {232, 68});
  BuildPages(event, popup);

  const auto play = popup.Button(kit::Go, {0, -268}, {"プレイ", "Play"}, {220, 64});
  // One tap sends both messages, to different targets: the event is listed first, so that its data
  // is set before the stage select starts play.
  play.Sends(event, "SetEventData").Sends(stageSelect, "PlayEndlessEvent");
  kit::Pulse(play);
  // Pulse must come before this line, since it supplies the tween that is fetched here.
  event.playEventButtonBreathMove = play.node().Get<engine::ScaleTween>();
  event.playEventButtonCollider = play.collider();
  // As large as the button, so it hides it whole. It has no message of its own; the tween and
  // collider stored above let event still the button underneath.
  const kit::View lock = play.Plate("button_off", {0, 0}, {220, 64});
  lock.Icon("lock", {0, 3}, 42);
  event.playEventButtonLock = lock;
}

void BuildEventRanking(EventManager& event) {
  const bool rounds = event.kind != EventKind::Normal;
  const kit::Popup popup(event.node(), "Ranking", {456, 660}, {"ランキング", "Ranking"}, {0, -26});
  event.rankingWindow = popup.window();
  popup.CloseButton();

  const kit::View own = popup.Plate("panel_card_gold", {0, 256}, {ListWidth + 8, 60});
  own.Icon("icon_trophy", {-170, 1}, 40);
  event.selfRankLabel = own.Label({22, 1}, {}, kit::Body, {336, 30});
  event.selfRankLabel->wrap = false;
  // Both lists end at -272. The one with rounds starts at 160 instead of 212, and the 52 it gives
  // up make room for the tabs at 196.
  event.rows = rounds ? BuildRankingList(popup, {0, -56}, 432, false) : BuildRankingList(popup, {0, -30}, 484, false);
  event.reloadLabel = popup.Label({0, -294}, {}, kit::Note);
  // Normal events leave the week sprites and labels unset, so code shared by all kinds must not
  // count on them.
  if (!rounds) return;

  const auto thisRound = BuildTab(popup, {-84, 196}, "icon_calendar", "This", 160).Sends(event, "SetRankingThisWeek");
  event.thisWeekSprite = thisRound.background();
  event.thisWeekLabel = thisRound.label();
  const auto lastRound = BuildTab(popup, {84, 196}, "icon_clock", "Last", 160).Sends(event, "SetRankingLastWeek");
  event.lastWeekSprite = lastRound.background();
  event.lastWeekLabel = lastRound.label();
}

void BuildUpdateWindow(EventManager& event) {
  const kit::Popup popup(event.node(), "Update", {400, 340}, {"お知らせ", "Notice"});
  event.versionUpWindow = popup.window();
  popup.CloseButton();
  popup.Icon("icon_info", {0, 88}, 64);
  popup.Message({0, 6});
  // updateText is the button's caption, not the message above it, which is built without text.
  event.updateText = popup.Button(kit::Go, {0, -96}, "Update").Sends(event, "SendAppMarket").label();
}

}  // namespace

// The manager comes first because every later step fills in its fields. The button goes under
// buttons and the windows under the manager's own node, so hiding or moving one leaves the other
// alone. Only a normal event gets versionUpWindow.
EventManager& BuildEvent(engine::Node& parent, EventKind kind, Header& header, engine::Target stageSelect,
                         kit::View buttons, Vec2 at) {
  EventManager& event = AddManager(parent.AddChild(LookOf(kind).name), kind, header);
  BuildEventButton(event, header, buttons, at);
  BuildEventWindow(event, stageSelect);
  BuildEventRanking(event);
  if (kind == EventKind::Normal) BuildUpdateWindow(event);
  return event;
}

}  // namespace scenes
