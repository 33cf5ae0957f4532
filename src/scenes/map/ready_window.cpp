/*
 * Builds the window shown before a stage starts: its number and stars, a tray of items to take
 * along, a card for the prize, and the play button with the lock that can cover it. A table drives
 * the tray, each row naming the manager's field that receives the finished item. Everything the
 * manager changes later is stored in its fields, and taps on the items and on play go back to it
 * as messages.
 */
#include "core/message_window.h"
#include "engine/ui/particles.h"
#include "progression/stage_item.h"
#include "progression/stage_select_manager.h"
#include "scenes/map/map.h"
#include "scenes/shop/shop.h"
#include "services/analytics/analytics_manager.h"

namespace scenes {
namespace {

using kit::Vec2;
using shop::ItemType;

// Shared by the play button, its lock and the burst of stars, so that they lie on top of each
// other.
constexpr Vec2 PlayAt{0, -170};
// Just under the window: the card's top is at -288 + 46 = -242, and the window ends at -240.
constexpr Vec2 PrizeAt{0, -288};

// One card of the tray. `field` is a pointer to a member, so the table can say where the item goes
// before there is a manager.
struct Slot {
  engine::Ref<StageItem> StageSelectManager::*field;
  BlockType type;
  ItemType row;
  const char* picture;
  float x;
};

// The first four stand 92 apart; at 86 wide they leave gaps of 6, and the outer ones end at 181,
// inside the tray's 192. The last lies across the middle two, which works only because it is
// switched off after building.
constexpr Slot Slots[] = {
    {&StageSelectManager::bombBlock, BlockType::Bomb, ItemType::BombOne, "pre_item_bomb", -138},
    {&StageSelectManager::crossBlock, BlockType::CrossRelease, ItemType::CrossOne, "pre_item_cross", -46},
    {&StageSelectManager::rainbowBlock, BlockType::SameColorRelease, ItemType::RainbowOne, "block_19_1", 46},
    {&StageSelectManager::movePlus, BlockType::AddTime, ItemType::MovePlus, "move_plus", 138},
    {&StageSelectManager::slowBlock, BlockType::Slow, ItemType::SlowOne, "block_21_1", 0},
};

// The block type's name serves twice: as the card's node name and as the text that tells UseItem
// which card was tapped.
StageItem& BuildSlot(kit::View tray, StageSelectManager& select, BuyDiamondWindow& buyWindow, const Slot& slot) {
  const std::string name(NameOf(slot.type));
  const auto card = tray.PictureButton("panel_card", {slot.x, 0}, {86, 104}).Named(name).Sends(select, "UseItem", name);
  auto& item = card.Add<StageItem>();
  item.itemType = slot.row;
  item.buyButton = AddBuyButton(card.Group("Buy"), buyWindow, slot.row);
  item.itemSprite = card.Icon(slot.picture, {0, 14}, 62);
  item.numLabel = card.Label({0, -33}, {}, kit::Body, {74, 28});

  // In the same place as the count, so the two are meant to be seen one at a time. The group lets
  // the diamond and its figure be switched together.
  const kit::View price = card.Group("Price", {0, -33});
  price.Icon("icon_diamond", {-17, 0}, 26);
  item.priceLabel = price.Label({-2, 0}, {}, kit::Body.Size(18).Left());
  item.price = price;

  item.lockSprite = card.Icon("lock", {0, 12}, 38).node();
  // The field holds the hidden group, not the tick inside it, so the group is what has to be
  // activated.
  item.checkSprite = card.Group("Chosen", {28, 40}).Hidden();
  kit::View(*item.checkSprite).Icon("check_on", {0, 0}, 38);
  return item;
}

// Cards that hang below the window, for the cat or the treasure that the stage gives.
void BuildPrizeCards(kit::View window, StageSelectManager& select) {
  const kit::View cat = window.Plate("panel_card_gold", PrizeAt, {400, 92});
  select.descriptionWindow = cat;
  select.catSprite = cat.Icon("", {-148, 0}, 80);
  kit::Sway(select.catSprite->node());
  select.descriptionLabel = cat.Label({44, 0}, {}, kit::Body.Size(18), {284, 76});

  // Lies exactly over the cat's card; only one of them can be read at a time.
  const kit::View treasure = window.Plate("panel_card_gold", PrizeAt, {400, 92});
  select.treasureWindow = treasure;
  treasure.Label({-96, 0}, {"クリア報酬", "Clear reward"}, kit::Body, {170, 60});
  select.treasureItem = treasure.Icon("", {40, 0}, 72);
  select.treasureNum = treasure.Label({84, 0}, {}, kit::Heading.Left(), {100, 40});
  select.treasureCheck = treasure.Icon("login_bonus_check", {52, -8}, 64);
}

void BuildPlayButton(kit::View window, StageSelectManager& select) {
  const auto play = window.Button(kit::Go, PlayAt, {"プレイ", "Play"}, {250, 74}).Sends(select, "Play");
  kit::Pulse(play, 1.04f);
  select.playButton = play;
  select.playButtonCollider = play.collider();
  select.playAnalyticsButton = play.Add<Halv::Android::Analytics::AnalyticsButton>();
  select.playAnalyticsButton->category = "StageSelect";
  select.playAnalyticsButton->action = "Play";

  // At 264 by 80 it covers the whole play button, which is 250 by 74.
  const kit::View lock = window.Group("PlayLock", PlayAt).Hidden();
  select.playLock = lock;
  select.playLockCollider = lock.Add<engine::BoxCollider>(Vec2(264, 80));
  const auto unlock = lock.PictureButton("button_gold", {0, 0}, {264, 80}).Named("Unlock");
  // The gate's window is read from the manager here and now, so BuildGateWindows must run before
  // this.
  select.buyLockStageButton = unlock.Sends(select.playLockWindow, "Open").collider();
  unlock.Label({34, 3}, {"アンロック", "Unlock"}, kit::Bright.Size(28), {156, 44});
  select.playLockSprite = unlock.Icon("lock", {-84, 8}, 84);
  // A child of the window and not of the lock, so hiding the lock does not hide the burst.
  select.playLockParticle = BuildStarBurst(window, PlayAt);
}

}  // namespace

void BuildReadyWindow(engine::Node& parent, StageSelectManager& select, BuyDiamondWindow& buyWindow) {
  auto popup = kit::Popup(parent, "ReadyWindow", {430, 480}, {}, {0, 20});
  popup.Dim(0.45f);
  select.readyWindow = popup.window();
  select.stageNumLabel = popup.Plate("ribbon", {0, 234}, {320, 60}).Label({0, 4}, {}, kit::Bright.Size(28));
  // Stored from left to right, with the middle star 16 higher.
  for (const Vec2& at : {Vec2(-112, 130), Vec2(0, 146), Vec2(112, 130)}) {
    select.readyStars.emplace_back(popup.Sprite("result_star_2", at));
  }

  const kit::View tray = popup.Plate("panel_inset", {0, -28}, {384, 186});
  select.itemHelpLabel = tray.Label({0, -60}, {}, kit::Body.Size(17), {364, 54});
  const kit::View slots = tray.Group("Slots", {0, 28});
  // Writes each item through the row's member pointer, so a new row needs a field of its own in
  // the manager.
  for (const Slot& slot : Slots) select.*slot.field = BuildSlot(slots, select, buyWindow, slot);
  select.slowBlock->node().SetActive(false);  // no stage ever opens it

  BuildPrizeCards(popup, select);
  BuildPlayButton(popup, select);
  popup.CloseButton();
}

}  // namespace scenes
