/*
 * Builds the daily roulette: a layered panel with the wheel, the pointer and a cat, the popups
 * around a spin, and the button that opens it. BuildRoulette adds the RouletteManager first,
 * because the later steps store their parts in it and name it as the receiver of their messages.
 * Control comes back through those messages: "TouchStart" from the button, "CatStart" from the
 * board, "EndAnime" when the result closes, and separate methods for sharing and for the two
 * videos.
 */
#include "core/language.h"
#include "core/main_manager.h"
#include "core/message_window.h"
#include "room/cat_manager.h"
#include "scenes/room/figures.h"
#include "scenes/services/services.h"
#include "scenes/shop/parts.h"
#include "services/sharing/share_buttons.h"
#include "services/sharing/social_apps.h"
#include "shop/roulette_manager.h"

namespace scenes {
namespace {

// The height shared by the board, the rays behind it and the pointer, which stands 196 above it at
// 236. The touch area that starts the spin has its own position and does not follow a change here.
constexpr float BoardY = 40;
constexpr int Depth = kit::Layer::Tutorial + 10;  // a tour's message would cover the board

void AddBoard(const kit::View& stage, RouletteManager& roulette) {
  const kit::View board = stage.Group("Board", {0, BoardY});
  roulette.board = board;
  roulette.distance = 116;

  const kit::View slice = board.Group("Slice").Hidden();
  auto& target = slice.Add<RouletteTarget>();
  roulette.targetBase = target;
  target.frameSprite = slice.Sprite("roulette_wedge");
  // A radial fill shows an angular part of the sprite, so one picture can serve wedges of
  // different widths. The amount is not set here.
  target.frameSprite->fill = engine::Fill::Radial;
  target.frameSprite->fillInverted = true;
  const kit::View prize = slice.Group("Prize");
  target.itemObject = prize;
  target.itemSprite = prize.Icon("", {0, 6}, 52);
  target.itemSprite->depth = 1;
  target.itemNum = prize.Label({0, -22}, {}, kit::Bright.Size(18));
  // One above the picture's depth, because the two overlap: the picture is 52 high around 6 and
  // reaches down to -20, while the count is centred at -22.
  target.itemNum->depth = 2;

  board.Sprite("roulette_frame");
  board.Sprite("roulette_hub");
  // It swings about its head.
  const kit::View finger = stage.Group("Pointer", {0, BoardY + 196});
  // Depth 3 keeps the needle over the prize pictures and counts, at 1 and 2. The offset of -12
  // puts the group's origin, about which it turns, above the sprite's centre.
  finger.Sprite("roulette_needle", {0, -12}).depth = 3;
  roulette.finger = finger;
}

void AddPanel(const kit::View& root, RouletteManager& roulette) {
  // The wedges sort below depth 0, so what lies behind them needs a panel of its own.
  roulette.fillterPanelObject = root.Blocker("Filter", 0.65f).Hidden();
  const kit::View panel = root.Panel("Panel", 1).Hidden();
  roulette.activeFalseObject = panel;
  Rays(panel, {0, BoardY}, 640);
  const kit::View ribbon = panel.Plate("ribbon", {0, 306}, {340, 56});
  ribbon.Label({0, 4}, {"デイリールーレット", "Daily Roulette"}, kit::Bright);
  kit::TakesTurn(ribbon);

  const kit::View stage = panel.Panel("Stage", 1);
  AddBoard(stage, roulette);
  roulette.catIconSprite = BuildCatIcon(stage.Group("Cat", {0, -216}));
  const kit::View hint = stage.Plate("bubble", {0, -308}, {170, 56}).Hidden();
  kit::Pulse(hint);
  roulette.baloon = hint;
  roulette.baloonLabel = hint.Label({0, 1}, {}, kit::Heading);
  // The touch area reaches from 250 down to -350, so a touch on the wheel, the cat or the hint
  // starts the spin, while the ribbon above stays outside. The manager receives only the collider.
  roulette.startButtonCollider =
      stage.PictureButton("", {0, -50}, {440, 600}).Named("Spin").Sends(roulette, "CatStart").collider();
}

// The common frame of the two offers. The turning picture ends at 28, and callers put their
// message and buttons below it.
kit::Popup Offer(engine::Node& parent, std::string name, kit::Text title) {
  const kit::Popup popup(parent, std::move(name), {410, 360}, std::move(title));
  popup.CloseButton();
  kit::Spin(popup.Icon("roulette_icon", {0, 78}, 100).node(), 5);
  return popup;
}

// The height is fixed so that buttons line up, and callers choose only x. At -92 and 92, two
// buttons 172 wide leave a gap of 12 between them.
kit::ButtonView IconButton(const kit::View& parent, kit::Look look, float x, const char* icon, kit::Text caption) {
  const kit::ButtonView button = parent.Button(look, {x, -112}, std::move(caption), {172, 58});
  button.Icon(icon, {-56, 3}, 34);
  // Makes room for the icon, which ends at -39. The caption, 106 wide around 18, then starts at
  // -35.
  button.label().node().localPosition.x = 18;
  button.label().size.x = 106;
  return button;
}

void AddWindows(engine::Node& parent, RouletteManager& roulette) {
  const PrizePopup result(parent, "RouletteResult", {"あたり！", "You won!"});
  // Ten above the wheel's own depth, so that the result is not covered by the board.
  result.Depth(Depth + 10).WhenClosed(roulette, "EndAnime");
  roulette.getItemWindow = result.window();
  roulette.getItemSprite = result.picture;
  roulette.getItemNumLabel = result.window().textMesh;
  roulette.getItemNumLabel->fontSize = 34;

  const kit::Popup again = Offer(parent, "RouletteAgain", {"もう1回まわす？", "Spin again?"});
  roulette.getItemWindowfirst = again.window();
  again.Message({0, -24}, {"シェアするか動画を見ると\n豪華なルーレットをすぐ回せるよ",
                           "Share or watch a video to spin a richer wheel right away."});
  auto& share = AddShareButton(parent, IconButton(again, kit::Blue, -92, "icon_share_post", {"シェア", "Share"}));
  share.twitterOnly = true;
  // The language is chosen once, while the window is built. The link and the tag are then appended
  // for either language.
  share.text = Localized("フェリムーアのルーレットであたったよ！\n", "I won a prize on Felimoor's roulette!\n");
  share.text += Halv::StorePageLink() + "\n\n#felimoor_game";
  // The reply is addressed in two halves, the manager's node and a method name; Bind serves here
  // only to supply that name.
  share.target = roulette.node();
  share.methodName = kit::Bind(roulette, "TwitterSuccsess").name;
  AddRouletteVideo(IconButton(again, kit::Go, 92, "icon_video", {"動画", "Watch"}), roulette, "ReVideoSuccsess");

  const kit::Popup wait = Offer(parent, "RouletteWait", {"ルーレット", "Roulette"});
  roulette.loginWindow = wait.window();
  wait.Message({0, -24});
  // Reports to a different method from the video button in the other offer, so the manager can
  // tell the two apart.
  AddRouletteVideo(IconButton(wait, kit::Go, 0, "icon_video", {"動画", "Watch"}), roulette, "RewardVideoResult");

  // The PrizePopup object is a temporary that ends with this statement; only its window is kept,
  // and that lives on under `parent`.
  roulette.rewardsuccessWindow =
      PrizePopup(parent, "RouletteReady", {"ルーレット", "Roulette"}, "roulette_icon").window();
  roulette.rewardsuccessWindow->textMesh->fontSize = 18;
}

}  // namespace

RouletteManager& BuildRoulette(engine::Node& parent, engine::Node& buttonParent, engine::Vec2 buttonAt) {
  const kit::View root = kit::View(parent).Panel("Roulette", Depth);
  auto& roulette = root.Add<RouletteManager>();
  AddPanel(root, roulette);
  AddWindows(parent, roulette);

  // The button hangs under `buttonParent`, so hiding the roulette's panel leaves it alone.
  const auto button = kit::View(buttonParent).PictureButton("roulette_icon", buttonAt, {68, 68});
  button.Named("RouletteButton").Sends(roulette, "TouchStart").Hidden();
  roulette.rouletteButtonObject = button;
  roulette.rouletteButtonSprite = button.background();
  roulette.movieIcon = button.Icon("icon_video", {24, 22}, 30).node();
  roulette.rouletteButtonLabel = button.Label({0, -28}, {}, kit::Bright.Size(14), {82, 0});
  roulette.rouletteButtonLabel->wrap = false;
  roulette.rouletteButtonLabel->lineSpacing = 1;
  return roulette;
}

}  // namespace scenes
