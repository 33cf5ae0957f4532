// Below the board: the menu and the four items, with their popups. The buttons lie more than 50 units from the bottom
// row of cells, or the tap that starts an item would also pick a block.
#include "core/message_window.h"
#include "engine/ui/particles.h"
#include "foundation/ui/breath_move.h"
#include "scenes/shop/shop.h"
#include "scenes/stage/stage.h"
#include "shop/buy_diamond_button.h"
#include "stage/stage_mode_manager.h"

namespace scenes {
namespace {

using kit::Vec2;

// All the buttons, the purse and the tray are placed on this line.
constexpr float RowY = -350;
// Slots count leftwards from the hammer: 0 to 3 lie at x 197, 123, 49 and -25.
constexpr float HammerX = 197, ItemPitch = 74;
// The tutorial narrows the tray to 88 for the two items that come first; its scale makes that their width.
constexpr float TrayScale = 1.75f;
// The popups of the hammer and the exchange and the plate of the rainbow share this place and
// size, so every item's hint looks alike.
constexpr Vec2 HintAt{0, 338}, HintSize{476, 122};

// The parts of one item button, handed back so that each builder can put them into the play's own
// fields. Nothing is owned here: the references point at what the scene holds.
struct ItemButton {
  kit::ButtonView button;
  engine::Sprite& picture;
  engine::Label& count;
  engine::Node& priceTag;
  engine::Label& price;
  BuyDiamondButton& row;
};

// Builds what the four items have in common and leaves the tap to the caller, which sends it to
// its own handler. The name must be moved in, as the button keeps it.
ItemButton BuildItem(kit::View parent, int slot, std::string name, std::string_view picture, BuyDiamondWindow& window,
                     shop::ItemType type) {
  const auto button = parent.PictureButton("round_plain", {HammerX - ItemPitch * slot, RowY}).Named(std::move(name));
  engine::Sprite& icon = button.Icon(picture, {0, 4}, 48);
  icon.depth = 5;

  const kit::View tag = button.Plate("button_gold", {0, -28}, {60, 26});
  engine::Sprite& coin = tag.Icon("icon_diamond", {-14, 2}, 22);
  engine::Label& price = tag.Label({11, 2}, {}, kit::Bright.Size(16), {34, 0});
  engine::Label& count = button.Label({32, -22}, {}, kit::Bright.Size(20).Right());
  // One above the picture's 5, so the tag, its contents and the count are drawn over the picture
  // where they overlap it.
  tag.node().Get<engine::Sprite>()->depth = coin.depth = price.depth = count.depth = 6;
  // The item starts out showing its count without a price.
  tag.Hidden();

  BuyDiamondButton& row = AddBuyButton(button, window, type);
  row.onClickFlag = false;
  return {button, icon, count, tag, price, row};
}

// Covers the header while an item waits for a tap; the board and the footer stay within reach.
kit::Popup ItemHint(kit::View root, std::string name, std::string_view picture, StageModeManager& play) {
  const kit::Popup popup(root, std::move(name), HintSize, {}, HintAt);
  kit::Sway(popup.Icon(picture, {-180, 3}, 60).node(), 8);
  popup.Message({34, 3}, {}, {340, 70});
  // However the hint is closed, the play is told through the same call that the shuffle's popup
  // uses.
  popup.Dim(0).WhenClosed(play, "StopFinishCheckWindow");
  // The backdrop would otherwise catch the tap on a cell that the item is waiting for.
  popup.window().fillter->Get<engine::BoxCollider>()->enabled(false);
  return popup;
}

void BuildHammer(kit::View root, kit::View items, StageModeManager& play, BuyDiamondWindow& window) {
  // A panel of its own lets the hammer be lifted above the other items. Its depth of 1 is the
  // resting value that the callout's test below compares with: built at 2, the panel would count
  // as lifted from the start.
  const kit::View panel = items.Panel("HammerPanel", 1);
  // Shown while the tutorial has lifted the panel and waits for the button.
  const kit::View callout = panel.Group("Callout", {HammerX, RowY}).Hidden();
  kit::Spin(callout.Sprite("rays", {0, 0}, {170, 170}).node(), 6);
  kit::Bob(callout.Sprite("arrow_down", {0, 66}).node(), {0, 12}, 0.35f);
  // The watcher sits on the panel, not on the callout that it switches on and off. It reads
  // hammerPanel, which is filled only further down, so that field must be set before the first
  // frame runs.
  AfterEachFrame(panel, [play = engine::Ref(&play), callout = engine::Ref(&callout.node())] {
    callout->SetActive(play->hammerPanel->depth > 1 && !play->useHammerFlag());
  });

  const ItemButton item = BuildItem(panel, 0, "Hammer", "sword", window, shop::ItemType::HammerOne);
  item.button.Sends(play, "OnClickHammerButton");
  play.hammerPanel = panel.node().Get<engine::Panel>();
  play.hammerObject = item.button;
  play.hammerIcon = item.row;
  play.hammerCollider = item.button.collider();
  play.hammerSprite = item.picture;
  play.restHammerText = item.count;
  play.price = item.priceTag;
  play.priceLabel = item.price;
  play.hammerBreathMove = item.picture.node().Add<BreathMove>();
  play.hammerBreathMove->rotMoveRadius.z = 6;
  play.hammerBreathMove->rotMoveSpeed.z = 3;
  // The sparks hang from the root and not from the button, so hiding the items does not cut them
  // off.
  play.hammerParticle = AddBurst(root.Panel("HammerSparks", StageLayer::Footer), {0, 0}, "sparkle", 18, 280);
  play.hammerCheckWindow = ItemHint(root, "HammerHint", "sword", play).Instant().window();
}

// Unlike the other three builders, this one gives the play no price tag, price label or collider.
// Its picture is reached through the motion component that is added to it.
void BuildRainbow(kit::View root, kit::View items, StageModeManager& play, BuyDiamondWindow& window) {
  const ItemButton item = BuildItem(items, 1, "Rainbow", "block_19_1", window, shop::ItemType::RainbowOne);
  item.button.Sends(play, "OnClickRainbowButton");
  play.rainbowButton = item.row;
  play.restRainbowText = item.count;
  play.rainbowSprite = item.picture.node().Add<BreathMove>();
  play.rainbowSprite->rotMoveSpeed.z = 8;

  // The rainbow has no popup, so nothing else would say what it waits for.
  const kit::View layer = root.Panel("RainbowHint", StageLayer::Lesson);
  const kit::View hint = layer.Plate("panel", HintAt, HintSize).Hidden();
  kit::Sway(hint.Icon("block_19_1", {-180, 3}, 60).node(), 8);
  hint.Label({34, 3}, {"パズルをタップすると\nレインボーブロックが出るよ！", "Tap the board to make\na rainbow block"});
  // The hint follows the flag every frame, so whatever ends the rainbow's wait also hides it. The
  // watcher sits on the layer because the hint itself starts hidden.
  AfterEachFrame(layer, [play = engine::Ref(&play), hint = engine::Ref(&hint.node())] {
    hint->SetActive(play->useRainbowFlag());
  });
}

// The shuffle needs no target, so it asks for a yes or no instead of waiting for a tap on the
// board. No closes the popup directly; Yes goes to the play alone. Closing reports to the play as
// the item hints do.
void BuildShuffle(kit::View root, kit::View items, StageModeManager& play, BuyDiamondWindow& window) {
  const ItemButton item = BuildItem(items, 2, "Shuffle", "shuffle", window, shop::ItemType::Shuffle);
  item.button.Sends(play, "OnClickShuffleButton");
  play.shuffleObject = item.button;
  play.buyShuffleButton = item.row;
  play.shuffleButtonCollider = item.button.collider();
  play.shuffleSprite = item.picture;
  play.restShuffleLabel = item.count;
  play.shufflePriceObject = item.priceTag;
  play.shufflePriceLabel = item.price;

  const kit::Popup popup(root, "ShuffleCheck", {400, 320}, {"シャッフル", "Shuffle"});
  kit::Sway(popup.Icon("shuffle", {0, 72}, 84).node(), 8);
  popup.Message({0, -12}, {}, {340, 64});
  popup.Button(kit::Cancel, {-88, -96}, {"いいえ", "No"}).Sends(popup.window(), "Close");
  popup.Button(kit::Go, {88, -96}, {"はい", "Yes"}).Sends(play, "CheckYesShuffle");
  popup.WhenClosed(play, "StopFinishCheckWindow");
  play.shuffleCheckWindow = popup.window();
}

void BuildExchange(kit::View root, kit::View items, StageModeManager& play, BuyDiamondWindow& window) {
  const ItemButton item = BuildItem(items, 3, "Exchange", "exchange", window, shop::ItemType::Exchange);
  item.button.Sends(play, "OnClickExchangeButton");
  play.exchangeObject = item.button;
  play.buyExchangeButton = item.row;
  play.exchangeButtonCollider = item.button.collider();
  play.exchangeSprite = item.picture;
  play.restExchangeLabel = item.count;
  play.exchangePriceObject = item.priceTag;
  play.exchangePriceLabel = item.price;
  // Choosing a target starts from the popup's opened event, not from the tap on the button.
  play.exchangeCheckWindow =
      ItemHint(root, "ExchangeHint", "exchange", play).WhenOpened(play, "ExchangeTargetSelectStart").window();
}

// Darkens what lies behind the board, and keeps touches from the menu and the rainbow, which would restart it.
void BuildItemShade(kit::View root, StageModeManager& play) {
  // Covers the whole screen, and the negative depth keeps it behind the cells. The guard is its
  // child, so showing or hiding this one node switches the darkening and the blocked touches
  // together.
  engine::Sprite& shade = root.Sprite("white", {0, 0}, {engine::ScreenWidth, engine::ScreenHeight});
  shade.color = engine::Black.WithAlpha(0.5f);
  shade.depth = -50;
  // One layer above the footer, so its colliders lie over the two buttons. They are placed from
  // the buttons' own positions, which is why the menu and the rainbow must exist by now. The other
  // three items stay uncovered.
  const kit::View guard = kit::View(shade.node()).Hidden().Panel("Guard", StageLayer::Footer + 1);
  guard.Add<engine::BoxCollider>(Vec2(ItemPitch), Vec2(play.menuButton->node().position()));
  guard.Add<engine::BoxCollider>(Vec2(ItemPitch), Vec2(play.rainbowButton->node().position()));
  play.hammerFillter = shade;
}

}  // namespace

// Fills the play's footer fields from left to right and from back to front. The menu button and
// the items have to be built before the shade, which reads their positions.
void BuildStageFooter(kit::View root, StageModeManager& play, BuyDiamondWindow& buyWindow) {
  const kit::View footer = root.Panel("Footer", StageLayer::Footer);
  const auto menu = footer.RoundButton(kit::Go, {-202, RowY}, "icon_pause").Named("Menu").Sends(play, "OpenMenuWindow");
  play.menuButton = menu.background();

  const kit::View items = footer.Group("Items");
  // The purse is part of the items, so hiding footerItem hides it too. It spans x -162 to -70 and
  // so ends just before the tray.
  const kit::View purse = items.Plate("panel_dark", {-116, RowY}, {92, 36});
  purse.Icon("icon_diamond", {-28, 0}, 30);
  play.shopDiamondList.push_back(purse.Label({14, 0}, {}, kit::Bright.Size(18), {52, 24}));

  play.footerItem = items;
  // The size is divided by the scale that is applied two lines below, so on screen the tray is 302
  // by 86. With its right edge fixed at 237 it reaches to -65, three units past the outermost
  // slots on either side. At a width of 88 it becomes 154 wide and reaches from 83, which still
  // holds the slots at 197 and 123.
  play.footerBackground = items.Sprite("panel_dark", {237, RowY - 2}, Vec2(4 * ItemPitch + 6, 86) / TrayScale);
  play.footerBackground->pivot = kit::Pivot::Right;
  play.footerBackground->node().localScale = engine::Vec3(TrayScale);
  BuildHammer(root, items, play, buyWindow);
  BuildRainbow(root, items, play, buyWindow);
  BuildShuffle(root, items, play, buyWindow);
  BuildExchange(root, items, play, buyWindow);
  // Comes last, because it needs menuButton and rainbowButton.
  BuildItemShade(root, play);
}

}  // namespace scenes
