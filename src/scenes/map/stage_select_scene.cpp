// The stage select. The map shows through the middle; the buttons keep to the edges: offers down the left, gifts down
// the right, the ways to other worlds at the sides, and the places to go along the foot.
#include "core/hub/header.h"
#include "core/hub/help_manager.h"
#include "core/message_window.h"
#include "foundation/resources.h"
#include "foundation/ui/circle_rotation.h"
#include "online/event_ranking_manager.h"
#include "online/ranking_manager.h"
#include "progression/heart.h"
#include "progression/no_life_window.h"
#include "progression/stage_select_manager.h"
#include "progression/stage_select_objects.h"
#include "progression/unlock_manager.h"
#include "scenes/hub/hub.h"
#include "scenes/map/map.h"
#include "scenes/online/online.h"
#include "scenes/services/services.h"
#include "scenes/shop/shop.h"
#include "services/ads/ad_components.h"
#include "shop/buy_diamond_button.h"
#include "shop/diamond_shop.h"
#include "shop/shop_window.h"

namespace scenes {
namespace {

using kit::Vec2;

constexpr float FootY = -348;
constexpr float EdgeX = 198;

// The places down either edge, from the top.
constexpr Vec2 LeftSpot(int index) { return {-EdgeX, 292 - 78.0f * index}; }
constexpr Vec2 RightSpot(int index) { return {EdgeX, 292 - 78.0f * index}; }

// From Sunday on.
constexpr struct {
  const char *message, *jp, *en;
} Weekdays[] = {
    {"SetSundayWorld", "週末", "Weekend"},      {"SetMondayWorld", "月曜日", "Monday"},
    {"SetTuesdayWorld", "火曜日", "Tuesday"},   {"SetWednesdayWorld", "水曜日", "Wednesday"},
    {"SetThursdayWorld", "木曜日", "Thursday"}, {"SetFridayWorld", "金曜日", "Friday"},
    {"SetSundayWorld", "週末", "Weekend"},
};

void BuildWorldControls(kit::View hud, StageSelectManager& select) {
  auto& objects = hud.Add<StageSelectObjects>();
  objects.cloud1 = hud.Sprite("object_1", {-170, 318});
  objects.cloud2 = hud.Sprite("object_2", {190, 324});
  objects.cloud1->flipY = objects.cloud2->flipY = true;  // they hang from the top bar
  kit::Bob(objects.cloud1->node(), {24, 0}, 7);
  kit::Bob(objects.cloud2->node(), {-24, 0}, 9);

  const auto pager = [&](float side, const char* arrow, const char* message) {
    const auto button = hud.RoundButton(kit::Blue, {side * 208, -40}, arrow, {}, 56).Named(message);
    kit::Bob(button.icon().node(), {side * 3, 0}, 0.5f);
    return button.Sends(select, message).Reloads().Silent();
  };
  select.prevWorldButton = pager(-1, "arrow_left", "SetPrevWorld");
  select.nextWorldButton = pager(1, "arrow_right", "SetNextWorld");

  const auto& today = Weekdays[engine::clock::Today().Weekday()];
  const auto weekday = hud.RoundButton(kit::Go, {-194, -126}, "icon_calendar", {today.jp, today.en}, 60);
  objects.weekdayButton = weekday.Named("WeekdayWorld").Sends(select, today.message).Reloads();
  // From any world but Normal, this message leads back to it.
  const auto back = hud.PictureButton("normal", {150, FootY}).Named("NormalWorld");
  objects.leaveWeekdayButton = back.Sends(select, "SetDifficultWorld").Reloads();
}

void BuildStarCounter(Header& header, StageSelectManager& select) {
  const auto counter = kit::View(header.node()).PictureButton("panel_dark", TopBarThirdCounter, {116, 36});
  header.starRankingPanel = counter.Named("Ranking").Sends(header, "SetRankingToStage").Loads("Ranking");
  select.rankingStarSprite = counter.Icon("star_on", {-40, 1}, 32);
  select.stageStarNum = counter.Label({4, 1}, {}, kit::Bright.Size(19), {56, 28});
  select.stageStarNum->wrap = false;
  counter.Icon("icon_ranking", {44, 0}, 26);
}

void PutOnCarousel(CircleRotation& carousel, engine::Node& button) {
  auto& item = button.Add<CircleRotationItem>();
  item.Attach();
  carousel.itemList.emplace_back(item);
}

engine::Node& BuildDifficultButton(kit::View seat, Header& header) {
  const auto hard = seat.PictureButton("difficult", {0, 0}).Named("DifficultWorld").Sends(header, "SetDifficultWorld");
  header.difficultButton = hard;
  header.difficultButtonSprite = hard.background();
  header.difficultButtonLevelLockSprite = hard.Icon("lock", {26, 24}, 36).node();
  header.difficultFree = hard.Sprite("mark_free", {26, 28}).node();
  header.difficultFinger = BuildFingerHint(hard, {0, 70});
  const kit::View balloon = hard.Plate("bubble", {0, 72}, {124, 40});
  balloon.Sprite("bubble_tail", {0, -24});
  header.difficultBaloon = balloon;
  header.difficultBaloonLabel = balloon.Label({0, 1}, {}, kit::Body.Size(15).Tint(kit::Pink));
  kit::Bob(balloon, {0, 4});
  return hard;
}

void BuildEvents(engine::Node& root, Header& header, StageSelectManager& select) {
  const kit::View bar = header.node();
  const kit::View turntable = bar.Panel("Carousel", 4);
  turntable.node().localPosition = {146, FootY + 15, 0};
  auto& carousel = turntable.Add<CircleRotation>();
  header.circleRotation = carousel;
  carousel.width = 66;
  carousel.speed = 0.02f;
  carousel.autoSpeed = 0.1f;
  carousel.scale = true;
  carousel.scaleMin = 0.7f;

  const auto event = [&](EventKind kind, kit::View buttons, Vec2 at) {
    select.readyWindowList.push_back(BuildEvent(root, kind, header, select, buttons, at).eventWindow->window);
  };
  event(EventKind::Normal, bar, {-8, FootY});
  event(EventKind::Weekly, turntable.Panel("Seat", 0), {0, 0});
  event(EventKind::Battle, turntable.Panel("Seat", 0), {0, 0});
  PutOnCarousel(carousel, *header.weeklyEventButton);
  PutOnCarousel(carousel, BuildDifficultButton(turntable.Panel("Seat", 0), header));
  PutOnCarousel(carousel, *header.battleEventButton);
}

}  // namespace

void BuildStageSelectScene(engine::Node& root) {
  const kit::View screen = kit::View(root).Group("StageSelect");
  screen.Add<ResourcesManager>();
  auto& select = screen.Add<StageSelectManager>();
  const kit::View hud = screen.Panel("Hud", kit::Layer::Hud);
  BuildWorldControls(hud, select);
  select.tapJoyObject = hud.Group("OfferWall", RightSpot(3));
  select.tapJoyObject->Add<TapjoyShowOfferButton>().tapjoyPlace = DiamondShop::TapjoyPlace::StageSelect;

  HelpManager& help = BuildHelpViewer(root, HelpBook::Map);
  Header& header = BuildTopBar(root, BuildSettingsWindow(root, help));
  const kit::View bar = header.node();
  select.header = header;
  select.heart = header.node().GetInChildren<Heart>();
  BuildStarCounter(header, select);
  BuildSceneMoveButton(header, {-192, FootY});
  header.shopButton = bar.PictureButton("shop", {-100, FootY}).Sends(header, "OpenShopWindow");
  header.helpManager = help;
  header.helpButton =
      bar.RoundButton(kit::Plain, {EdgeX, -126}, "icon_help", {"ヘルプ", "Help"}, 56).Sends(help, "OpenHelp");
  const auto back = bar.Button(kit::Cancel, {140, FootY}, {}).Named("LeaveEventMap").Sends(select, "SetNormalMap");
  header.eventMapBackButton = back;
  header.eventMapBackButtonLabel = back.label();

  DiamondShop& diamondShop = BuildDiamondShop(root);
  BuyDiamondWindow& buyWindow = BuildBuyWindow(root, diamondShop);
  BuildTopBarSales(root, header, buyWindow, diamondShop);
  header.salePosStageSelectNormal = {LeftSpot(0), 0};
  header.shopWindow = BuildItemShop(root, buyWindow).messageWindow;
  select.diamondShopWindow = diamondShop;
  select.diamondItemInfoWindow = buyWindow;
  select.lifePointBuyButton = header.lifePointBuyButton;

  BuildGateWindows(root, select);
  BuildReadyWindow(root, select, buyWindow);
  select.readyWindowList.push_back(select.readyWindow->window);
  select.unlockManager = BuildUnlockWindow(root);
  select.noLifeWindow = header.noLifeWindow = BuildNoLifeWindow(root);
  select.noLifeWindow->lifePointBuyButton = header.lifePointBuyButton;
  BuildEvents(root, header, select);
  bar.RoundButton(kit::Plain, RightSpot(2), "icon_badge", {"バッジ", "Badges"}, 56)
      .Named("BadgeRanking")
      .Sends(BuildRankingWindow(root), "SetBadgeRanking");
  BuildPresentBox(root, bar, RightSpot(0));
  BuildInstallRewards(root, bar, RightSpot(1));
  BuildSale(root, bar, LeftSpot(1), diamondShop);
  BuildLifeVideo(root, bar, LeftSpot(2));
  BuildLoginBonus(root, false);

  select.animeFilter = screen.Panel("AnimeFilter", kit::Layer::Tutorial).Blocker("Filter").Hidden();
  BuildTouchTrail(root);
}

}  // namespace scenes
