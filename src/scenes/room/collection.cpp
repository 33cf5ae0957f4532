/*
 * Builds the cat collection and the windows around it: the list of cats, the pair for a mix, a
 * notice with its purchase offers, and the room menu. The collection has a normal mode and a
 * coupling mode, which share one list and swap the controls around it. CatSelectWindow answers
 * most of the buttons, while CageManager also holds the notice and the menu. The two are linked to
 * each other before the parts are built, and texts left empty here wait for a component to fill
 * them.
 */
#include "core/message_window.h"
#include "engine/ui/scroll_view.h"
#include "foundation/ui/touch_message.h"
#include "room/cage_manager.h"
#include "room/cat_select_window.h"
#include "scenes/room/figures.h"
#include "scenes/room/room.h"
#include "scenes/shop/shop.h"
#include "shop/billing.h"
#include "shop/buy_diamond_button.h"

namespace scenes {
namespace {

using engine::Vec2;

CatIcon& BuildIconTemplate(kit::View list, Vec2 at, CageManager& cage, CatSelectWindow& collection) {
  const kit::View card = list.Plate("panel_card", at, {114, 114}).Hidden();
  auto& icon = card.Add<CatIcon>();
  icon.catSelectWindow = collection;

  // The touch lands on the cat, which times the long press itself.
  CatManager& cat = BuildCatIcon(card, {0, 10});
  cat.cageManager = cage;
  cat.boxCollider = cat.node().Add<engine::BoxCollider>();
  // The collider is on the cat's node and not on the card, so the touch has to be passed on to the
  // card, where CatIcon sits.
  cat.node().Add<TouchMessage>().sendObjects = {{card, "SelectCat", ""}};
  icon.catManager = cat;
  icon.iconSprite = cat.catSprite;

  const auto mark = [&](std::string_view sprite, Vec2 place, float size) {
    return kit::View(card.Icon(sprite, place, size).node()).Hidden();
  };
  icon.nameLabel = card.Label({0, -43}, {}, kit::Body.Size(14), {104, 20});
  icon.nameLabel->wrap = icon.nameLabel->markup = false;
  // Unlike the marks around it, the lock starts out visible, so a card looks locked until the lock
  // is hidden.
  icon.lockSprite = card.Icon("lock_pale", {32, -30}, 40);
  icon.babySprite = mark("icon_kitten", {-38, 38}, 30);
  icon.loveSprite = mark("icon_crown", {-38, -14}, 28);
  icon.checkSprite = mark("check_on", {38, 38}, 36);
  icon.heartSprite = mark("heart", {36, 36}, 40);
  return icon;
}

void BuildPair(kit::View parent, CatSelectWindow& collection) {
  const kit::View pair = parent.Group("Pair", {0, -128}).Hidden();
  collection.coupleInfo = pair;
  const auto side = [&](float x) {
    const kit::View card = pair.Plate("panel_card_gold", {x, 0}, {140, 138});
    card.Icon("icon_paw", {0, 0}, 56).color.a = 0.18f;
    // The parts come back as node, icon and name, the order that the ties below rely on.
    return BuildPortrait(card, {0, 16}, kit::Body.Size(16)).parts();
  };
  std::tie(collection.catLeftObject, collection.catLeftIcon, collection.catLeftName) = side(-108);
  std::tie(collection.catRightObject, collection.catRightIcon, collection.catRightName) = side(108);
  // The cards end 38 from the middle (108 - 70), which leaves 76 units for this heart of 52.
  kit::Pulse(pair.Icon("heart", {0, 0}, 52).node(), 1.15f);
}

void BuildNotice(kit::View parent, CageManager& cage, CatSelectWindow& collection, BuyDiamondWindow& buyWindow) {
  const kit::Popup popup(parent, "CatNotice", {400, 240});
  cage.catOverWindow = popup.window();
  popup.Icon("block_8_1", {0, 142}, 92);
  popup.Message({0, 0}, {}, {340, 110}).fontSize = 22;
  cage.catOverBackButton = popup.CloseButton();

  // The offer and the farewell button share the height of -58 and both start hidden, so a plain
  // notice shows its message alone. Show one of them at a time.
  const kit::View offer = popup.Group("Offer", {0, -58}).Hidden();
  collection.catBuyButtonObject = offer;
  const auto money = offer.Button(kit::Gold, {-88, 0}, {}).Named("BuyWithMoney");
  collection.valueLabel = money.label();
  collection.catBuyButton = money.Add<Halv::Android::BillingControllerCustom>();
  money.Sends(collection.catBuyButton, "OnClickExecute");

  const auto food = offer.Button(kit::Gold, {88, 0}, {}).Named("BuyWithCatFood");
  food.Icon("diamond", {-30, 3}, 40);
  food.label().node().localPosition.x = 18;
  collection.diamondValueLabel = food.label();
  collection.diamondButton = AddBuyButton(food, buyWindow, shop::ItemType::Cat22);
  collection.diamondButton->buySccessMethodList.push_back(kit::Bind(collection, "ReloadScene"));

  const auto farewell = popup.Button(kit::Cancel, {0, -58}, {}, {200, 56}).Named("ChooseFarewell").Hidden();
  // The notice is told to close before the collection opens, so that the two windows do not lie
  // over each other.
  farewell.Sends(popup.window(), "Close").Sends(collection, "Open");
  collection.selectButtonObject = farewell;
  collection.selectButtonLabel = farewell.label();
}

void BuildMenu(kit::View parent, CageManager& cage, CatSelectWindow& collection) {
  const kit::Popup popup(parent, "RoomMenu", {410, 370}, {"メニュー", "Menu"});
  cage.menuWindow = popup.window();
  popup.CloseButton();

  const auto entry = [&](float y, std::string_view icon, kit::Text title, const char* message) {
    // The name is taken from `title` while it is still whole. The label below moves it away, so
    // this line has to stay ahead of that one.
    const auto card = popup.PictureButton("panel_card", {0, y}, {350, 128}).Named(title.en);
    card.Sprite("glow", {-116, 0}, {120, 120}).color = kit::Amber.WithAlpha(0.6f);
    card.Icon(icon, {-116, 0}, 80);
    card.Label({-62, 34}, std::move(title), kit::Heading.Size(24).Left(), {160, 34});
    return card.Sends(popup.window(), "Close").Sends(collection, message);
  };
  const auto describe = [](kit::View card, kit::Text text) -> engine::Label& {
    return card.Label({-62, -18}, std::move(text), kit::Note.Size(16).Left(), {226, 60});
  };
  describe(entry(64, "icon_cats", {"にゃんこ", "Cats"}, "Open"),
           {"お部屋で遊ぶ\nねこちゃんを選ぼう！", "Choose who plays in the room!"});
  const auto mix = entry(-76, "icon_mix", {"ミックス", "Mix"}, "OpenCoupling");
  // The text for the cats is fixed, but this one starts empty and is kept in a member, so that it
  // can change with the state of mixing.
  collection.menuCouplingDes = describe(mix, {});
  mix.Icon("icon_kitten", {88, 34}, 30);
  collection.menuCouplingUpperLimit = mix.Label({106, 34}, {}, kit::Body.Size(18).Left(), {60, 26});
}

}  // namespace

CatPortrait BuildPortrait(kit::View parent, Vec2 at, kit::TextStyle style) {
  const kit::View group = parent.Group("Portrait", at);
  // The name hangs 66 below the group's centre, which puts it under the figure's feet at 48.
  CatPortrait portrait{group, BuildCatIcon(group), group.Label({0, -66}, {}, style, {128, 26})};
  portrait.icon->moveIconFlag = true;
  portrait.name->wrap = portrait.name->markup = false;
  return portrait;
}

CatSelectWindow& BuildCollection(kit::View parent, CageManager& cage, BuyDiamondWindow& buyWindow) {
  const kit::Popup popup(parent, "Collection", {424, 570}, {"にゃんこ選択", "Cat Select"}, {0, -45});
  // On a node of its own, since both this component and the popup answer "Open"; on a shared node,
  // a message meant for one would reach the other.
  auto& collection = popup.root().AddChild("Controller").Add<CatSelectWindow>();
  collection.cageManager = cage;
  collection.catSelectWindow = popup.window();
  collection.titleLabel = popup.window().titleLabel;
  collection.button = AddBuyButton(popup.root().AddChild("Capacity"), buyWindow, shop::ItemType::CatCapacity2);
  cage.catSelectWindow = collection;
  popup.CloseButton();
  popup.WhenOpened(cage, "SetFinger", "1");

  collection.desLabel = popup.Label({0, 226}, {}, kit::Note.Size(16), {340, 42});
  const kit::View well = popup.Plate("panel_inset", {0, 1}, {376, 404});
  collection.dragFillter = well.node().Get<engine::Sprite>();
  const kit::ListView list = well.List({0, 0}, {366, 394});
  // Both managers hold the same scroll panel, so a change made through one holds for the other.
  collection.catDraggablePanel = cage.catDraggablePanel = list.scroll();
  // The centre at 138 plus half a card, 57, gives 195, just inside the list's top edge at 197.
  collection.catIconBase = BuildIconTemplate(list, {0, 138}, cage, collection);
  BuildPair(popup, collection);

  // Mix spans -95 to 95 and so overlaps both Back (-178 to -38) and Confirm (2 to 178). It belongs
  // to the normal mode and they to coupling, so the modes must not show their buttons together.
  const auto mix = popup.Button(kit::Cancel, {0, -236}, {"ミックス", "Mix"}, {190, 54});
  mix.Icon("icon_mix", {-62, 3}, 38);
  mix.label().node().localPosition.x = 16;
  collection.babyButton = mix.Sends(collection, "CloseNormalAndOpenCoupling");
  collection.babyBackButton = popup.Button(kit::Plain, {-108, -236}, {"もどる", "Back"}, {140, 54})
                                  .Sends(collection, "CloseCouplingAndOpenNormal");
  const auto confirm = popup.Button(kit::Go, {90, -236}, {}, {176, 54}).Named("Confirm").Hidden();
  collection.couplingButton = confirm.Sends(collection, "OpenCouplingDes");
  collection.couplingLabel = confirm.label();

  // Built under `parent` and not in the popup, since both have to show while the collection is
  // closed: the menu's buttons are one way to open it.
  BuildNotice(parent, cage, collection, buyWindow);
  BuildMenu(parent, cage, collection);
  return collection;
}

}  // namespace scenes
