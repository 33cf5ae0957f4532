// The stage select. The map keeps the middle to itself: offers and gifts sit on the clouds under the top bar, and the
// places to go stand on a dock along the foot.
#include "core/hub/header.h"
#include "core/hub/help_manager.h"
#include "core/message_window.h"
#include "foundation/resources.h"
#include "foundation/ui/circle_rotation.h"
#include "foundation/ui/touch_message.h"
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

using Mode = WorldManager::Mode;

constexpr float FootY = -352;
// The first row of the buttons that hang from the top bar; their captions end 36 lower, where the map's open part
// begins.
constexpr float ShelfY = 296, ShelfStep = 78;
static_assert(ShelfY - 36 == MapOpenTop);
constexpr Vec2 HomeAt{-200, FootY}, ShopAt{-124, FootY}, EventAt{-48, FootY}, WeekdayAt{27, FootY};
constexpr Vec2 OtherWorldAt{147, FootY};

// Buttons that come and go, packed from one top corner towards the middle so that they leave no gaps.
class Shelf : public engine::Component {
 public:
  explicit Shelf(float side) : side(side) {}

  // Put one button on it, at its origin.
  kit::View AddSeat() { return kit::View(node()).Group("Seat"); }

  void OnLateFrame() override {
    constexpr int PerRow = 3;
    int taken = 0;
    for (const auto& seat : node().Children()) {
      if (!seat->GetInChildren<engine::BoxCollider>()) continue;
      seat->localPosition = {side * (199 - ShelfStep * (taken % PerRow)), ShelfY - ShelfStep * (taken / PerRow), 0};
      ++taken;
    }
  }

 private:
  float side;
};

struct Weekday {
  Mode mode;
  const char* message;
  const char *shortJp, *shortEn;
  const char *titleJp, *titleEn;
};

constexpr Weekday Weekdays[] = {
    {Mode::Saturday_Sunday, "SetSundayWorld", "日曜", "Sun", "週末ステージ", "Weekend Stages"},
    {Mode::Monday, "SetMondayWorld", "月曜", "Mon", "月曜ステージ", "Monday Stages"},
    {Mode::Tuesday, "SetTuesdayWorld", "火曜", "Tue", "火曜ステージ", "Tuesday Stages"},
    {Mode::Wednesday, "SetWednesdayWorld", "水曜", "Wed", "水曜ステージ", "Wednesday Stages"},
    {Mode::Thursday, "SetThursdayWorld", "木曜", "Thu", "木曜ステージ", "Thursday Stages"},
    {Mode::Friday, "SetFridayWorld", "金曜", "Fri", "金曜ステージ", "Friday Stages"},
    {Mode::Saturday_Sunday, "SetSundayWorld", "土曜", "Sat", "週末ステージ", "Weekend Stages"},
};

StageSelectObjects& BuildSurround(kit::View hud) {
  auto& objects = hud.Add<StageSelectObjects>();
  objects.cloud1 = hud.Sprite("object_1", {-125, 312}, {440, 190});
  objects.cloud2 = hud.Sprite("object_2", {125, 312}, {440, 190});
  objects.cloud1->flipY = objects.cloud2->flipY = true;  // they hang from the top bar
  kit::Bob(objects.cloud1->node(), {14, 0}, 7);
  kit::Bob(objects.cloud2->node(), {-14, 0}, 9);

  const kit::View dock = hud.Plate("bar_wood", {0, -382}, {520, 84});
  dock.node().Get<engine::Sprite>()->flipY = true;
  dock.Add<engine::BoxCollider>(Vec2(520, 84));
  objects.afterFirstClear.push_back(dock);
  return objects;
}

// The map scrolls under the screen's bars, and any place over it lies over some icon at some scroll or zoom. So each
// arrow stands on a post that rises from the dock's corner, part of the bar: the map passes behind it as behind the
// dock, and the arrow never stands on an icon.
constexpr Vec2 PagerAt{212, -282};
// From beyond the screen's edge to the dock's top, where it goes in under the dock.
constexpr Vec2 PostAt{216, -295}, PostSize{72, 98};
static_assert(PostAt.y + PostSize.y / 2 == MapOpenBottom);

void BuildPagers(kit::View hud, StageSelectManager& select) {
  const auto pager = [&](float side, const char* arrow, const char* message) {
    const auto button = hud.RoundButton(kit::Blue, {side * PagerAt.x, PagerAt.y}, arrow, {}, 52).Named(message);
    // On the button, so that it comes and goes with it, and beneath everything else there.
    engine::Sprite& post = button.Sprite("post_wood", {side * (PostAt.x - PagerAt.x), PostAt.y - PagerAt.y}, PostSize);
    post.flipX = side > 0;
    post.depth = -1;
    post.node().Add<engine::BoxCollider>(PostSize);
    kit::Bob(button.icon().node(), {side * 3, 0}, 0.5f);
    return button.Sends(select, message).Reloads().Silent();
  };
  select.prevWorldButton = pager(-1, "arrow_left", "SetPrevWorld");
  select.nextWorldButton = pager(1, "arrow_right", "SetNextWorld");
}

void BuildWeekdayControls(kit::View hud, StageSelectObjects& objects, StageSelectManager& select) {
  const Weekday& today = Weekdays[engine::clock::Today().Weekday()];
  const auto enter =
      hud.RoundButton(kit::Go, WeekdayAt + Vec2(0, 3), "icon_calendar", {today.shortJp, today.shortEn}, 72);
  enter.label().fontSize = 19;
  objects.weekdayButton = enter.Named("WeekdayWorld").Sends(select, today.message).Reloads();

  const kit::View inside = hud.Group("Weekday");
  objects.inWeekdayWorld = inside;
  // From any world but Normal, this message leads back to it.
  inside.PictureButton("normal", OtherWorldAt).Named("NormalWorld").Sends(select, "SetDifficultWorld").Reloads();
  // The player may have stayed past midnight, so this need not be today's.
  const auto shown = std::ranges::find(Weekdays, WorldManager::worldMode, &Weekday::mode);
  if (shown == std::end(Weekdays)) return;
  inside.Plate("ribbon", {0, 216}, {290, 48}).Label({0, 4}, {shown->titleJp, shown->titleEn}, kit::Bright.Size(20));
}

void BuildStarCounter(Header& header, StageSelectManager& select) {
  const auto counter = kit::View(header.node()).PictureButton("panel_dark", TopBarThirdCounter, {116, 36});
  header.starRankingPanel = counter.Named("Ranking").Sends(header, "SetRankingToStage").Loads("Ranking");
  select.rankingStarSprite = counter.Icon("star_on", {-40, 1}, 32);
  select.stageStarNum = counter.Label({4, 1}, {}, kit::Bright.Size(19), {56, 28});
  select.stageStarNum->wrap = false;
  counter.Icon("icon_ranking", {44, 0}, 26);
}

// On the turntable only the button in front is big enough to read. The others show their discs without words and keep
// their balloons, marks and captions until they come round: their colours and pictures tell them apart meanwhile.
class FrontWords : public engine::Component {
 public:
  // The words fade in over the last stretch of the approach, so they are never seen much smaller than they are made.
  static constexpr float FadeFrom = 0.9f;

  // A lettered sign. Its bare twin, the same disc and picture without the words, is laid over it while it is behind.
  void Sign(engine::Sprite& sign) { signs.push_back({&sign, &sign.node().Add<engine::Sprite>("", sign.size), {}}); }
  // Whatever is drawn in that subtree.
  void Words(engine::Node& node) {
    for (const auto& widget : node.GetAllInChildren<engine::Widget>(engine::Search::All)) words.push_back(widget);
  }

  void OnLateFrame() override {
    const float shown = std::clamp((node().localScale.x - FadeFrom) / (1 - FadeFrom), 0.0f, 1.0f);
    for (auto& [sign, bare, followed] : signs) {
      if (!sign || !bare) continue;
      // The sign changes with the language and the world, and its twin with it.
      if (sign->spriteName() != followed) {
        followed = sign->spriteName();
        std::string_view name = followed;
        if (name.ends_with("_jp")) name.remove_suffix(3);
        bare->spriteName(std::string(name) + "_bare");
      }
      sign->color.a = shown;
      bare->color = {sign->color.r, sign->color.g, sign->color.b, shown < 1 ? 1.0f : 0.0f};
    }
    for (const auto& widget : words) {
      if (widget) widget->color.a = shown;
    }
  }

 private:
  struct Lettered {
    engine::Ref<engine::Sprite> sign, bare;
    std::string followed;  // the sign's name when its twin was last named
  };
  std::vector<Lettered> signs;
  engine::Refs<engine::Widget> words;
};

FrontWords& PutOnCarousel(CircleRotation& carousel, engine::Node& button) {
  const auto attach = [](engine::Node& node) -> CircleRotationItem& {
    auto& item = node.Add<CircleRotationItem>();
    item.Attach();
    return item;
  };
  // Only the node that is touched hears of a drag, so each face of the button must turn the carousel itself.
  for (const auto& face : button.GetAllInChildren<TouchMessage>(engine::Search::All)) {
    if (&face->node() != &button) attach(face->node());
  }
  carousel.itemList.emplace_back(attach(button));
  return button.Add<FrontWords>();
}

void ShowEventWordsInFront(FrontWords& words, const EventManager& event) {
  words.Sign(*words.node().FindChild("Open/Face")->Get<engine::Sprite>());
  engine::Node& levelLock = *event.eventButtonLevelLockSprite;
  words.Sign(*levelLock.FindChild("Face")->Get<engine::Sprite>());
  words.Words(levelLock.GetInChildren<engine::Label>(engine::Search::All)->node());
  words.Words(*event.baloon);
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
  turntable.node().localPosition = {OtherWorldAt + Vec2(0, 15), 0};
  auto& carousel = turntable.Add<CircleRotation>();
  header.circleRotation = carousel;
  carousel.width = 60;
  carousel.speed = 0.02f;
  carousel.autoSpeed = 0.1f;
  carousel.scale = true;
  carousel.scaleMin = 0.62f;

  const auto event = [&](EventKind kind, kit::View buttons, Vec2 at) -> EventManager& {
    EventManager& event = BuildEvent(root, kind, header, select, buttons, at);
    select.readyWindowList.push_back(event.eventWindow->window);
    return event;
  };
  event(EventKind::Normal, bar, EventAt);
  const EventManager& weekly = event(EventKind::Weekly, turntable.Panel("Seat", 0), {0, 0});
  const EventManager& battle = event(EventKind::Battle, turntable.Panel("Seat", 0), {0, 0});
  ShowEventWordsInFront(PutOnCarousel(carousel, *header.weeklyEventButton), weekly);
  FrontWords& hard = PutOnCarousel(carousel, BuildDifficultButton(turntable.Panel("Seat", 0), header));
  hard.Sign(*header.difficultButtonSprite);
  hard.Words(*header.difficultFree);
  hard.Words(*header.difficultBaloon);
  ShowEventWordsInFront(PutOnCarousel(carousel, *header.battleEventButton), battle);
}

void BuildShelves(engine::Node& root, Header& header, StageSelectObjects& objects) {
  const kit::View bar = header.node();
  Shelf& offers = bar.Group("Offers").Add<Shelf>(-1);
  header.helpButton = offers.AddSeat()
                          .RoundButton(kit::Plain, {0, 0}, "icon_help", {"ヘルプ", "Help"})
                          .Sends(header.helpManager, "OpenHelp");
  header.saleButton->SetParent(&offers.AddSeat().node());
  header.salePosStageSelectNormal = {0, 0, 0};
  BuildSale(root, offers.AddSeat(), {0, 0}, *header.diamondShopWindow);
  BuildLifeVideo(root, offers.AddSeat(), {0, 0});

  Shelf& gifts = bar.Group("Gifts").Add<Shelf>(1);
  BuildPresentBox(root, gifts.AddSeat(), {0, 0});
  BuildInstallRewards(root, gifts.AddSeat(), {0, 0});
  const auto badges = gifts.AddSeat().RoundButton(kit::Plain, {0, 0}, "icon_badge", {"バッジ", "Badges"});
  objects.afterFirstClear.push_back(badges.Named("BadgeRanking").Sends(BuildRankingWindow(root), "SetBadgeRanking"));
}

}  // namespace

void BuildStageSelectScene(engine::Node& root) {
  const kit::View screen = kit::View(root).Group("StageSelect");
  screen.Add<ResourcesManager>();
  auto& select = screen.Add<StageSelectManager>();
  const kit::View hud = screen.Panel("Hud", kit::Layer::Hud);
  StageSelectObjects& objects = BuildSurround(hud);
  BuildPagers(hud, select);
  BuildWeekdayControls(hud, objects, select);
  select.tapJoyObject = hud.Group("OfferWall");
  select.tapJoyObject->Add<TapjoyShowOfferButton>().tapjoyPlace = DiamondShop::TapjoyPlace::StageSelect;

  HelpManager& help = BuildHelpViewer(root, HelpBook::Map);
  Header& header = BuildTopBar(root, BuildSettingsWindow(root, help));
  const kit::View bar = header.node();
  select.header = header;
  select.heart = header.node().GetInChildren<Heart>();
  BuildStarCounter(header, select);
  BuildSceneMoveButton(header, HomeAt);
  header.shopButton = bar.PictureButton("shop", ShopAt).Sends(header, "OpenShopWindow");
  header.helpManager = help;
  const auto back = bar.Button(kit::Cancel, OtherWorldAt, {}).Named("LeaveEventMap").Sends(select, "SetNormalMap");
  header.eventMapBackButton = back;
  header.eventMapBackButtonLabel = back.label();

  DiamondShop& diamondShop = BuildDiamondShop(root);
  BuyDiamondWindow& buyWindow = BuildBuyWindow(root, diamondShop);
  BuildTopBarSales(root, header, buyWindow, diamondShop);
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
  BuildShelves(root, header, objects);
  BuildLoginBonus(root, false);

  select.animeFilter = screen.Panel("AnimeFilter", kit::Layer::Tutorial).Blocker("Filter").Hidden();
  BuildTouchTrail(root);
}

}  // namespace scenes
