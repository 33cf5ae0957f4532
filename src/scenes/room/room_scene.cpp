#include "core/hub/header.h"
#include "core/hub/help_manager.h"
#include "core/hub/setting.h"
#include "core/message_window.h"
#include "engine/core/clock.h"
#include "engine/ui/survey.h"
#include "foundation/resources.h"
#include "foundation/ui/touch_event_camera.h"
#include "online/name_input_window.h"
#include "online/ranking_manager.h"
#include "progression/unlock_manager.h"
#include "room/cage_manager.h"
#include "room/cat_select_window.h"
#include "scenes/hub/hub.h"
#include "scenes/online/online.h"
#include "scenes/room/room.h"
#include "scenes/services/services.h"
#include "scenes/shop/shop.h"
#include "services/ads/ad_components.h"
#include "shop/buy_diamond_button.h"
#include "shop/diamond_shop.h"
#include "shop/gacha.h"
#include "shop/roulette_manager.h"
#include "shop/shop_window.h"

namespace scenes {
namespace {

using engine::Vec2;

// The tours' fingers point at the counter, the playground's button and the three signs of the footer.
constexpr Vec2 PlaygroundAt{-5, 262}, LeftSignAt{-170, FooterY}, ShopSignAt{157, FooterY};
// The wall beside the window keeps its hangings in sight: the bigger buttons stand on the wainscot below them.
constexpr Vec2 AchievementsAt{-198, 234}, RouletteAt{196, 236}, StarterSaleAt{114, 232}, SaleAt{-124, 232};

// Where the room's buttons go. The player can put `top` and `bottom` away, and a visit hides them.
struct Frame {
  kit::View all, top, footer, bottom;
};

Frame BuildFrame(kit::View all, CageManager& cage, Header& header) {
  const kit::View footer = all.Panel("Footer", kit::Layer::Hud);
  cage.bannerAdBalance = footer.Add<BannerAdBalance>();
  cage.bannerAdBalance->newPosition = {0, -56, 0};

  const Frame frame{all, all.Panel("Buttons", kit::Layer::Hud), footer, footer.Group("Buttons")};
  header.hideHeaderObjectList = {frame.top, frame.bottom};
  // It ends the footer's row, but belongs to the top bar, which a visit hides.
  const kit::View corner = kit::View(header.node()).Group("Corner");
  corner.Add<BannerAdBalance>().newPosition = cage.bannerAdBalance->newPosition;
  corner.RoundButton(kit::Plain, {216, FooterY - 12}, "icon_eye", {}, 44)
      .Named("HideButtons")
      .Sends(header, "SetHideHeaderObject");
  return frame;
}

void BuildCounters(CageManager& cage, Header& header) {
  const auto counter = [&](std::string name, std::string_view icon, engine::Ref<engine::Label>& label) {
    const auto button =
        kit::View(header.node()).PictureButton("panel_dark", TopBarThirdCounter, {116, 36}).Named(std::move(name));
    button.Icon(icon, {-39, 1}, 36);
    label = button.Label({14, 0}, {}, kit::Bright.Size(20), {72, 28});
    return button;
  };
  header.catHousePanel = counter("CatCounter", "icon_cat", header.catNum).Sends(cage, "OpenCatSelectWindow");
  header.dressUpButton = counter("DressCounter", "icon_dress", header.dressUpNum).Sends(header, "OpenDressUpWindow");
}

void BuildStrokeCounter(kit::View parent, CageManager& cage) {
  const kit::View counter = parent.Panel("StrokeCounter", kit::Layer::Hud).Group("Card", RouletteAt + Vec2(-4, 0));
  cage.strokeNumSprite = counter.Sprite("panel_card", {0, 0}, {84, 72});
  const kit::View plate = counter.Panel("Frame", 1);
  cage.strokeNumFrame = plate.node().Get<engine::Panel>();
  cage.strokeNumFrame->alpha = cage.strokeNumSprite->color.a = 0;
  plate.Icon("icon_stroke", {0, 13}, 38);
  cage.strokeNumLabel = plate.Label({0, -18}, {}, kit::Body.Size(18), {72, 24});
}

void BuildPlaygroundButton(kit::View parent, CageManager& cage, Header& header) {
  const auto button =
      parent.PictureButton("bt_dress_up", PlaygroundAt, {72, 72}).Named("Playground").Sends(cage, "SetDressUpScene");
  header.dressUpSceneButton = button;
  header.dressUpSceneButtonSprite = button.background();
  header.dressUpButtonFinger = BuildFingerHint(button, {0, 56});

  // It lies over the button and takes its taps.
  const auto lock = button.PictureButton("", {0, 0}, {76, 76}).Named("PlaygroundLock").Sends(header, "CheckLevel", "4");
  lock.Icon("lock", {22, 20}, 32);
  header.dressUpButtonLockSprite = lock;
}

void BuildShops(kit::View root, const Frame& frame, CageManager& cage, Header& header, BuyDiamondWindow& buyWindow) {
  cage.furniturShopWindow = BuildFurnitureShop(root, buyWindow, cage);
  header.furnitureShopWindow = cage.furniturShopWindow->messageWindow;
  const auto shopSign = frame.bottom.PictureButton("goods_shop", ShopSignAt).Named("FurnitureShopButton");
  header.furnitureShopButton = shopSign.Sends(header, "OpenFurnitureShopWindow");
  cage.furnitureShopButtonCollider = shopSign.collider();

  GachaTest& gacha = BuildGacha(root, buyWindow, cage);
  header.gachaButton =
      frame.bottom.PictureButton("gacha", LeftSignAt).Named("GachaButton").Sends(gacha, "OpenCollectionRouletteWindow");

  const kit::View achievements = frame.top.Group("Achievements");
  header.achieveButton = achievements;
  BuildAchievements(root, achievements, AchievementsAt);
  cage.rouletteButton = BuildRoulette(root, frame.top, RouletteAt).rouletteButtonObject;
  BuildSale(root, frame.top, SaleAt, *header.diamondShopWindow);
  BuildLoginBonus(root, true);
}

void BuildTiredWindows(kit::View root, CageManager& cage, Header& header) {
  const kit::Popup small(root, "Tired", {400, 150});
  cage.userTiredWindow = small.window();
  small.window().autoCloseTime = 1.5f;
  small.Sprite("cat1_20", {-126, 14});
  small.Message({52, 0}, {}, {240, 60});

  const kit::Popup big(root, "Exhausted", {430, 380});
  cage.userTiredMaxWindow = big.window();
  big.CloseButton();
  big.Sprite("cat1_20", {-30, 124});
  big.Icon("heart_empty", {60, 112}, 56);
  big.Message({0, 0}, {}, {370, 120});
  const auto refill = big.Button(kit::Gold, {0, -122}, {}, {250, 60}).Named("Refill");
  cage.buyLifeLabel = refill.Sends(big.window(), "Close").Sends(header, "OpenLifePointBuyWindow").label();
}

// Its tip is 36 above its node, and it points at the place 20 beyond.
kit::View BuildTourFinger(kit::View parent, std::string name) {
  const kit::View finger = parent.Group(std::move(name)).Hidden();
  finger.Add<engine::Panel>(5);
  const kit::View hand = finger.Group("Hand");
  engine::Sprite& picture = hand.Sprite("tutorial_finger");
  kit::Bob(picture.node(), {0, -12}, 0.4f);
  kit::LessonFinger(finger, hand.node(), picture, {0, 56});
  return finger;
}

// Each tour lies just over the window that its step points into, so that any other window covers it, and so does that
// window while the step points elsewhere. While it is lifted, the tour's message moves out beside the window, into the
// room that the window and the finger leave under the top bar, and shrinks if it must. Otherwise it keeps as near its
// own place as the screen's buttons and the fingers let it, since a tap on it goes through to what it covers.
class TourStage : public engine::Component {
 public:
  struct Tour {
    engine::Ref<engine::Node> finger;
    engine::Refs<MessageWindow> windows;
    bool CageManager::*inWindow;
  };
  engine::Ref<CageManager> cage;
  std::vector<Tour> tours;
  engine::Ref<engine::Node> bubble, controls;
  engine::Vec2 bubbleSize;
  float textSize = 19;                  // the words' size
  float ceiling = 0;                    // the top bar's lower edge, in screen units from the bottom
  engine::Ref<BannerAdBalance> footer;  // a banner under it takes the foot of the screen

  void OnLateFrame() override {
    const MessageWindow* open = OpenWindow();
    node().Get<engine::Panel>()->depth = (open ? open->node().Get<engine::Panel>()->depth : kit::Layer::TopBar) + 4;
    const bool shown = bubble->activeInHierarchy();
    if (!shown) return void(wasShown = false);
    // It glides in screen units, so that its holder's jumps from one half of the screen to the other do not show.
    const float holder = (engine::NodeToScreen(*bubble->parent()) * engine::Vec2(0)).y;
    const auto [y, scale] = open ? Beside(*open).value_or(std::pair(holder, 1.0f)) : Clear(holder);
    const float haste = std::exchange(wasShown, true) ? engine::Clamp01(Haste * engine::clock::Delta()) : 1;
    screenY = engine::Lerp(screenY, y, haste);
    bubble->localPosition.y = screenY - holder;
    bubble->localScale = engine::Vec3(engine::Lerp(bubble->localScale.x, scale, haste));
  }

 private:
  static constexpr float Haste = 14, Gap = 8, LeastText = 14;

  // The open window that the step of the tour whose finger is shown points into; of either, when neither finger is.
  const MessageWindow* OpenWindow() const {
    const bool anyFinger = std::ranges::any_of(tours, [](const Tour& tour) { return tour.finger->activeSelf(); });
    const MessageWindow* open = nullptr;
    for (const Tour& tour : tours) {
      if ((anyFinger && !tour.finger->activeSelf()) || !(cage.get()->*tour.inWindow)) continue;
      for (const auto& window : tour.windows) {
        if (window->GetWindowActiveInHierarchy() &&
            (!open || window->node().Get<engine::Panel>()->depth > open->node().Get<engine::Panel>()->depth)) {
          open = window.get();
        }
      }
    }
    return open;
  }

  // The message's height on the screen and its scale: in the larger space above or below the window and the fingers.
  std::optional<std::pair<float, float>> Beside(const MessageWindow& window) const {
    std::vector<const engine::Node*> taken{window.window.get()};
    for (const Tour& tour : tours) taken.push_back(tour.finger.get());
    const float floor = Floor();
    float low = ceiling, high = floor;
    bool any = false;
    for (const auto& seen : engine::SurveyWidgets()) {
      const engine::Rect shown = engine::ShownBounds(seen);
      if (!engine::HasArea(shown) || !Within(seen.component->node(), taken)) continue;
      low = std::min(low, shown.min.y);
      high = std::max(high, shown.max.y);
      any = true;
    }
    if (!any) return std::nullopt;
    // Below the window it keeps off the footer's buttons; above, the room under the top bar is its own.
    float bottom = floor;
    const float centreX = (engine::NodeToScreen(*bubble->parent()) * engine::Vec2(0)).x;
    for (const auto& seen : engine::SurveyColliders()) {
      if (!Within(seen.component->node(), {controls.get()})) continue;
      const engine::Rect box =
          engine::Enclose(seen.toScreen, engine::Rect::Around(seen.component->center, seen.component->size));
      const bool across = box.min.x < centreX + bubbleSize.x / 2 && centreX - bubbleSize.x / 2 < box.max.x;
      if (engine::HasArea(box) && across && box.max.y <= low) bottom = std::max(bottom, box.max.y);
    }
    const float above = ceiling - high, below = low - bottom;
    const float space = std::max(above, below);
    const float centre = above > below ? high + above / 2 : bottom + below / 2;
    return std::pair(centre, Fit(space));
  }

  // It shrinks no further than its words stay legible.
  float Fit(float space) const { return std::clamp((space - 2 * Gap) / bubbleSize.y, LeastText / textSize, 1.0f); }

  // The message's height on the screen and its scale: in the free stretch between the buttons and the fingers that
  // lies nearest the height it asks for, or in the largest when none has room for it whole.
  std::pair<float, float> Clear(float wanted) const {
    const float centreX = (engine::NodeToScreen(*bubble->parent()) * engine::Vec2(0)).x;
    const float left = centreX - bubbleSize.x / 2, right = centreX + bubbleSize.x / 2;
    std::vector<std::pair<float, float>> taken;
    const auto take = [&](const engine::Rect& shown) {
      if (engine::HasArea(shown) && shown.min.x < right && left < shown.max.x)
        taken.emplace_back(shown.min.y, shown.max.y);
    };
    for (const auto& seen : engine::SurveyColliders()) {
      if (!Within(seen.component->node(), {controls.get()})) continue;
      const engine::Rect box =
          engine::Enclose(seen.toScreen, engine::Rect::Around(seen.component->center, seen.component->size));
      take({glm::max(box.min, seen.clip.min), glm::min(box.max, seen.clip.max)});
    }
    std::vector<const engine::Node*> fingers;
    for (const Tour& tour : tours) fingers.push_back(tour.finger.get());
    for (const auto& seen : engine::SurveyWidgets()) {
      if (Within(seen.component->node(), fingers)) take(engine::ShownBounds(seen));
    }
    std::ranges::sort(taken);
    const float whole = bubbleSize.y + 2 * Gap;
    float from = Floor(), best = wanted, bestMiss = std::numeric_limits<float>::max(), widest = 0, widestAt = wanted;
    const auto gap = [&](float to) {
      to = std::min(to, ceiling);
      if (to - from >= whole) {
        const float at = std::clamp(wanted, from + whole / 2, to - whole / 2);
        if (std::abs(at - wanted) < bestMiss) best = at, bestMiss = std::abs(at - wanted);
      }
      if (to - from > widest) widest = to - from, widestAt = (from + to) / 2;
    };
    for (const auto& [low, high] : taken) {
      if (low > from) gap(low);
      from = std::max(from, high);
    }
    gap(ceiling);
    return bestMiss < std::numeric_limits<float>::max() ? std::pair(best, 1.0f) : std::pair(widestAt, Fit(widest));
  }

  // Without a banner the footer has moved down into the banner's place.
  float Floor() const { return footer && !footer->success ? std::max(0.0f, -footer->newPosition.y) : 0; }

  static bool Within(const engine::Node& node, const std::vector<const engine::Node*>& holders) {
    for (const engine::Node* at = &node; at; at = at->parent()) {
      if (std::ranges::find(holders, at) != holders.end()) return true;
    }
    return false;
  }

  bool wasShown = false;
  float screenY = 0;
};

void BuildTours(kit::View root, kit::View controls, CageManager& cage) {
  constexpr Vec2 BubbleSize{400, 104};
  const kit::View layer = root.Panel("Tour", kit::Layer::Tutorial);
  auto& stage = layer.Add<TourStage>();
  cage.tutorialMessage = layer.Group("Message").Hidden();
  const kit::View message = kit::View(*cage.tutorialMessage).Plate("bubble", {0, 0}, BubbleSize);
  message.Sprite("chara_user", {-156, 6}, {76, 76});
  cage.tutorialLabel = message.Label({38, 2}, {}, kit::Body.Size(19), {296, 84});
  cage.finger = BuildTourFinger(layer, "TourFinger");
  cage.dressFinger = BuildTourFinger(layer, "DressFinger");

  const auto windows = [&](std::initializer_list<const char*> names) {
    engine::Refs<MessageWindow> found;
    for (const char* name : names) found.emplace_back(root.node().FindChild(name)->Get<MessageWindow>());
    return found;
  };
  stage.cage = cage;
  stage.tours = {{cage.finger, windows({"Collection", "FurnitureShop"}), &CageManager::tourInWindow},
                 {cage.dressFinger, windows({"Gacha", "Wardrobe"}), &CageManager::dressTourInWindow}};
  stage.bubble = message.node();
  stage.bubbleSize = BubbleSize;
  stage.textSize = cage.tutorialLabel->fontSize;
  stage.controls = controls.node();
  stage.ceiling = engine::ScreenHeight / 2 + TopBarBottom;
  stage.footer = cage.bannerAdBalance;

  cage.catHelpManager->onClosed += kit::Bind(cage, "EndPaper");
  cage.nameInputMessageWindowPanel = cage.nameInputWindow->window->window;
  cage.nameInputWindow->catHelpManager = cage.catHelpManager;
}

void BuildSmallButtons(kit::View root, const Frame& frame, CageManager& cage, Header& header) {
  const kit::View help = frame.top.Group("Help", {126, 304});
  header.catHelpButton = help;
  const auto helpButton = [&](HelpManager& book) {
    return help.RoundButton(kit::Plain, {0, 0}, "icon_help", {}, 48).Sends(book, "OpenHelp");
  };
  cage.nomalCageObjectList.push_back(helpButton(*cage.catHelpManager));
  cage.dressUpSceneObjectList.push_back(helpButton(BuildHelpViewer(root, HelpBook::DressUp)));

  header.strokeRankingButton = frame.top.RoundButton(kit::Plain, {-126, 304}, "icon_ranking", {}, 48)
                                   .Named("StrokeRanking")
                                   .Sends(BuildRankingWindow(root), "SetStrokeRanking");
  const kit::View camera = frame.bottom.Group("Camera");
  header.screenShotButton = camera;
  BuildScreenShot(root, camera, {79, FooterY - 4}, frame.all);
}

}  // namespace

void BuildRoomScene(engine::Node& rootNode) {
  const kit::View root = rootNode;
  root.Group("Resources").Add<ResourcesManager>();
  // The controller comes first: it must start before the furniture does.
  auto& cage = root.Group("CageManager").Add<CageManager>();
  cage.touchEventCamera = root.Group("Touch").Add<TouchEventCamera>();
  BuildFurnishings(root, cage);

  const kit::View front = root.Group("Front");
  cage.catHelpManager = BuildHelpViewer(root, HelpBook::Room);
  Setting& setting = BuildSettingsWindow(root, *cage.catHelpManager);
  cage.nameInputWindow = setting.nameInputWindow;
  Header& header = BuildTopBar(front, setting);
  header.catHelpManager = cage.catHelpManager;
  DiamondShop& diamondShop = BuildDiamondShop(root);
  BuyDiamondWindow& buyWindow = BuildBuyWindow(root, diamondShop);
  BuildTopBarSales(root, header, buyWindow, diamondShop);
  header.salePosCageNormal = header.salePosCageUnderRoulette = {StarterSaleAt, 0};
  cage.unlockManager = BuildUnlockWindow(root);

  const Frame frame = BuildFrame(front, cage, header);
  BuildSceneMoveButton(header, {0, FooterY});
  header.sceneMoveButton->SetParent(&frame.bottom.node());
  header.hideDressScene =
      frame.bottom.PictureButton("menu", LeftSignAt).Named("MenuButton").Sends(cage, "OpenMenuWindow");
  BuildCounters(cage, header);
  BuildStrokeCounter(front, cage);
  BuildPlaygroundButton(frame.top, cage, header);
  BuildSmallButtons(root, frame, cage, header);
  BuildShops(root, frame, cage, header, buyWindow);

  CatSelectWindow& collection = BuildCollection(root, cage, buyWindow);
  collection.header = header;
  header.babyFooterParent = frame.bottom.Group("Mix");
  BuildMixWindow(root, collection, buyWindow, *header.babyFooterParent, LeftSignAt + Vec2(4, 72));
  BuildProfile(root, cage);
  BuildWardrobe(root, cage, header, buyWindow);
  BuildVisits(root, header, frame.bottom, frame.footer);
  BuildTiredWindows(root, cage, header);
  BuildTours(root, front, cage);
}

}  // namespace scenes
