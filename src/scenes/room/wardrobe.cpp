/*
 * Builds the dress-up popup and ties it to the room's cage, the header and the window for
 * purchases. The popup's DressUpWindow shares the cage's hamster, while the cage in turn gets the
 * window and the grid for the items. Opening, closing and changing tabs also send the cage
 * messages that move or hide the tour's finger. The cage must have its hamster before this runs,
 * because its node is read here.
 */
#include "core/hub/header.h"
#include "core/message_window.h"
#include "room/cage_manager.h"
#include "room/dress_up_window.h"
#include "room/hamster_animation.h"
#include "scenes/room/figures.h"
#include "scenes/room/room.h"
#include "scenes/shop/shop.h"
#include "shop/buy_diamond_button.h"

namespace scenes {
namespace {

struct Tab {
  float x;
  const char *japanese, *english;
};
// By DressType; the tour's finger knows these places.
constexpr Tab Tabs[] = {
    {-50, "あたま", "Head"}, {-150, "ふく", "Clothes"}, {50, "かお", "Face"}, {150, "しっぽ", "Tail"}};

// The cell holds a small hamster and a flat picture at nearly the same place, so that one cell can
// present an item either way. It stays hidden, with both managers already set.
DressUpItem& BuildCellTemplate(kit::View grid, CageManager& cage, DressUpWindow& wardrobe) {
  const auto cell = grid.PictureButton("panel_card", {-130, -126}, {62, 62}).Hidden();
  auto& item = cell.Add<DressUpItem>();
  item.cageManager = cage;
  item.dressUpWindow = wardrobe;
  cell.Sends(item, "Click");

  const kit::View preview = cell.Group("Preview", {0, 1});
  preview.node().localScale = engine::Vec3(0.54f);
  item.hamsterAnimation = BuildHamster(preview);
  item.itemSprite = cell.Icon("dress_unknown", {0, 0}, 50).node();
  item.itemNumLabel = cell.Label({29, -21}, {}, kit::Bright.Size(14).Right());
  item.checkSprite = cell.Icon("check_on", {21, 21}, 26).node();
  item.newSprite = cell.Icon("mark_new", {-10, 25}, {46, 23}).node();
  return item;
}

}  // namespace

void BuildWardrobe(kit::View parent, CageManager& cage, Header& header, BuyDiamondWindow& buyWindow) {
  const kit::Popup popup(parent, "Wardrobe", {452, 500});
  auto& wardrobe = popup.Add<DressUpWindow>();
  wardrobe.hamsterAnimation = cage.hamsterAnimation;
  wardrobe.frontHamsterParent = popup.root().AddChild("Front");
  // The popup and the playground both stand at the screen's centre.
  wardrobe.frontOffset = wardrobe.frontHamsterParent;
  // This follows the hamster's reference, so a cage without a hamster cannot be used here.
  wardrobe.centerOffset = cage.hamsterAnimation->node().parent();
  cage.dressWindow = wardrobe;
  header.dressUpWindow = popup.window();
  // The X sends two messages: the wardrobe does its own closing work, and the popup's window
  // closes.
  popup.CloseButton(wardrobe, "CloseDressUpWindow").Sends(popup.window(), "Close");
  popup.WhenOpened(cage, "SetDressFinger", "5");
  popup.WhenClosed(cage, "SetDressFingerTransform", "3").WhenClosed(cage, "DressFingerActiveFalse");

  wardrobe.haveItemSprite = popup.Plate("ribbon", {0, 244}, {340, 56}).Sprite("tx_item", {0, 4});
  popup.Sprite("wardrobe_stage", {0, 88});

  const kit::View worn = popup.Plate("panel_card", {130, -4}, {96, 40});
  worn.Icon("icon_bow", {-29, 1}, 28);
  wardrobe.dressCapacityLabel = worn.Label({5, 1}, {}, kit::Body.Size(18), {48, 26});
  const auto more = worn.RoundButton(kit::Gold, {48, 0}, "icon_plus", {}, 44).Named("MoreParts");
  wardrobe.dressCapacityPlusButton = AddBuyButton(more, buyWindow, shop::ItemType::DressCapacity);

  popup.Sprite("panel_inset", {0, -158}, {404, 146});
  // The index is the DressType, so the order of the table matters and not the order on the screen.
  // Clothes is entry 1 and sends "1", though at x = -150 it stands left of Head, which is entry 0
  // at -50. Sorting the table by x would make tabs choose the wrong kind; tabList follows the same
  // index.
  for (size_t type = 0; type < std::size(Tabs); ++type) {
    const Tab& row = Tabs[type];
    const auto tab = popup.PictureButton("bt_dress_1", {row.x, -62}, {98, 48}).Named(row.english);
    tab.Label({0, 0}, {row.japanese, row.english}, kit::Body.Size(18), {86, 28});
    tab.Sends(wardrobe, "SetTab", std::to_string(type)).Sends(cage, "SetDressFinger", "6");
    wardrobe.tabList.emplace_back(tab.background());
  }
  wardrobe.haveItemLabel =
      popup.Plate("panel_card", {-138, -4}, {118, 34}).Label({0, 0}, {}, kit::Body.Size(15), {108, 22});

  // The hidden template lies in the same group that the cage gets as parent for items, so a walk
  // over the group's children meets the template too.
  const kit::View grid = popup.Group("Grid");
  cage.dressItemParentObj = grid;
  wardrobe.dressUpItemBase = BuildCellTemplate(grid, cage, wardrobe);
}

}  // namespace scenes
