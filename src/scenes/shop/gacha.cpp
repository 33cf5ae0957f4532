/*
 * Builds the capsule machine: the popup with price and draw button, and the show that plays over
 * the whole screen after a draw. A purchase through the draw button ends in TouchStart on
 * GachaTest, which holds the widgets of both parts. The show is a pose computed from the time
 * alone: GachaAnimator keeps CapsuleShow as its `pose`, and CapsuleShow moves the nodes that
 * AddShow created. Places inside the machine are shared constants, so the popup's small machine
 * and the large one match.
 */
#include "shop/gacha.h"

#include "room/cage_manager.h"
#include "room/hamster_animation.h"
#include "scenes/room/figures.h"
#include "scenes/shop/parts.h"
#include "shop/buy_diamond_button.h"

namespace scenes {
namespace {

using engine::Ease;
using engine::Node;
using engine::Ref;
using engine::Sprite;
using engine::Vec2;
using engine::Vec3;

constexpr Vec2 HandleAt{-34, -90}, ChuteAt{42, -116};

// The handle turns, a capsule rolls out and comes forward, wobbles, and bursts open. The prize is out by the time that
// the show can be skipped.
struct CapsuleShow {
  // Seconds is the length handed to the animator. Burst is when the closed capsule gives way to
  // the two halves.
  static constexpr float Seconds = 5, Burst = 2.3f;

  Ref<GachaTest> gacha;
  Ref<Node> machine, handle, reveal, prize;
  Ref<Sprite> top, bottom;

  // Every value is worked out afresh from `time` and nothing is added up from one frame to the
  // next, so a jump to a later moment gives the right picture at once.
  void operator()(float time) const {
    // Turns a stretch of the show into progress from 0 to 1: for 1.5 to 1.9, a time of 1.7 gives
    // 0.5. The poses count on Eased holding the ends, or the machine's scale would turn negative
    // after 1.9.
    const auto phase = [time](float from, float to, Ease ease = Ease::Linear) {
      return engine::Eased(ease, (time - from) / (to - from));
    };
    // Half a sine wave: 0 at the start, 1 after half a second and 0 again at one second, so the
    // shaking swells and dies away without a jerk.
    const float rattle = std::sin(phase(0, 1) * engine::Pi);
    handle->localAngles.z = -720 * phase(0, 1, Ease::InOutSine);
    machine->localAngles.z = 2.5f * rattle * std::sin(time * 36);
    // InBack first goes slightly below 0, so the machine swells a little over 1.3 before it
    // shrinks to nothing.
    machine->localScale = Vec3(1.3f * (1 - phase(1.5f, 1.9f, Ease::InBack)));
    // Counting up shifts each capsule's swing by one radian, so that they do not rock in step.
    for (float turn = 0; Sprite * capsule : gacha->ballSpriteList) {
      capsule->node().localAngles.z = 40 * rattle * std::sin(time * 20 + ++turn);
    }

    Node& ball = gacha->ballSprite->node();
    // The ball is a child of the stage and not of the machine, so the chute's place is scaled by
    // hand: (42, -116) * 1.3 = (54.6, -150.8). From there it drops 110, to -260.8.
    const Vec2 dropped = ChuteAt * 1.3f + Vec2(0, -110 * phase(1, 1.5f, Ease::OutBounce));
    const float forward = phase(1.5f, 1.9f, Ease::OutCubic);
    ball.SetActive(time >= 1 && time < Burst);
    ball.localPosition = Vec3(engine::Lerp(dropped, Vec2(0), forward), 0);
    ball.localScale = Vec3(engine::Lerp(0.8f, 2.2f, forward));
    // The wobble grows from 0 to 14 degrees between 1.8 seconds and the burst.
    ball.localAngles.z = 14 * phase(1.8f, Burst) * std::sin(time * 40);

    // The ball's test uses < and this one >=, so at any moment from second 1 on exactly one of
    // them is active.
    reveal->SetActive(time >= Burst);
    const float open = phase(Burst, Burst + 0.45f, Ease::OutCubic);
    // The halves are named after the ball's current sprite, so they fit whichever capsule was
    // drawn. `side` mirrors the path: the top goes to (-120, 170), the bottom to (120, -170),
    // while both turn the same way.
    for (const auto& [half, suffix, side] : {std::tuple{top, "_top", 1.0f}, {bottom, "_bottom", -1.0f}}) {
      half->spriteName(gacha->ballSprite->spriteName() + suffix);
      half->node().localPosition = side * open * Vec3(-120, 170, 0);
      half->node().localAngles.z = 35 * open;
    }
    prize->localScale = Vec3(phase(Burst, Burst + 0.4f, Ease::OutBack));
    // If the hamster model shows the prize, the flat picture is kept transparent; otherwise it
    // fades in as the capsule opens.
    gacha->gachaItemSprite->color.a = gacha->dressUpItem->activeSelf() ? 0 : open;
  }
};

// Makes the stage hidden, under `parent` and outside the popup, so that it does not depend on the
// popup being open.
void AddShow(Node& parent, GachaTest& gacha) {
  const kit::View stage = kit::View(parent).Panel("GachaShow", kit::Layer::Tutorial - 20).Hidden();
  stage.Blocker("Dim", 0.85f);
  // The show lies over the gacha's window as a screen of its own, so the window puts its ribbon and close button away.
  stage.Add<kit::Cover>();
  // A button without a picture over the whole 480 by 800 stage, so a tap anywhere asks to skip.
  stage.PictureButton("", {0, 0}, {480, 800}).Named("Skip").Silent().Sends(gacha, "TouchSkipObject");

  const kit::View machine = stage.Sprite("gacha_machine").node();
  CapsuleShow show{.gacha = gacha, .machine = machine, .handle = machine.Sprite("gacha_handle", HandleAt).node()};
  for (const Vec2& at : {Vec2(-52, 72), Vec2(-18, 88), Vec2(18, 88), Vec2(52, 72), Vec2(0, 58)}) {
    gacha.ballSpriteList.push_back(machine.Sprite(GachaTest::BallSpriteName, at, {48, 48}));
  }
  // Kept out of the machine's children, because the machine shrinks away while this capsule comes
  // forward.
  gacha.ballSprite = stage.Sprite(GachaTest::BallSpriteName);

  const kit::View reveal = stage.Group("Reveal").Hidden();
  show.reveal = reveal;
  Rays(reveal, {0, 0}, 620);
  show.top = reveal.Sprite("", {0, 0}, {176, 176});
  show.bottom = reveal.Sprite("", {0, 0}, {176, 176});
  Sparkles(reveal, {0, 0}, 170);
  // A panel one step above its surroundings keeps the prize before the rays and the capsule
  // halves.
  const kit::View prize = reveal.Panel("Prize", 1);
  show.prize = prize;
  gacha.gachaItemSprite = prize.Icon("", {0, 0}, 160);
  gacha.gachaItemNum = InFront(prize.Label({0, -110}, {}, kit::Bright.Size(40)));
  const kit::View model = prize.Group("Model");
  model.node().localScale = Vec3(2.2f);
  gacha.dressUpItem = model;
  gacha.hamsterAnimation = BuildHamster(model);
  gacha.newSprite = prize.Icon("mark_new", {120, 140}, {110, 55});
  kit::Pulse(gacha.newSprite->node(), 1.15f, 0.3f);

  gacha.gachaAnimator = stage.Add<GachaAnimator>();
  gacha.gachaAnimator->seconds = CapsuleShow::Seconds;
  // `show` is a local that was filled step by step, so it is handed over last, when its references
  // are all set.
  gacha.gachaAnimator->pose = show;
}

}  // namespace

GachaTest& BuildGacha(Node& parent, BuyDiamondWindow& buyWindow, CageManager& cage) {
  // The dress-up tour points at the draw button and the X, by their places on the screen.
  const kit::Popup popup(parent, "Gacha", {430, 440}, {"ガチャ", "Gacha"}, {0, -36});
  auto& gacha = popup.root().Add<GachaTest>();
  gacha.cageManager = cage;
  gacha.messageWindow = popup.window();
  popup.WhenOpened(cage, "SetDressFinger", "1").WhenClosed(cage, "SetDressFinger", "3").CloseButton();

  Rays(popup, {-84, 44}, 230);
  const kit::View machine = popup.Sprite("gacha_machine", {-84, 44}).node();
  machine.node().localScale = Vec3(0.76f);
  kit::Sway(machine.Sprite("gacha_handle", HandleAt).node(), 20);
  const kit::View card = popup.Plate("panel_card", {104, 84}, {164, 168});
  gacha.dressUpLabel = card.Label({0, 56}, {}, kit::Heading.Size(24), {150, 36});
  card.Icon("ribbon_bow", {0, 4}, 64);
  card.Label({0, -52}, {"パーツは全40種類", "40 parts to collect"}, kit::Note.Size(14));
  Balance(popup, {112, -28}, shop::CurrencyType::Diamond);
  const kit::View tickets = popup.Plate("panel_dark", {112, -70}, {112, 32});
  tickets.Icon("ticket_dress", {-46, 1}, 42);
  gacha.ticketDressNumLabel = tickets.Label({12, 0}, {}, kit::Bright.Size(18), {74, 28});

  const kit::ButtonView draw = popup.Button(kit::Gold, {0, -150}, {"まわす", "Draw"}, {270, 66});
  // The caption moves left to make room for the price on the right half of the button.
  draw.label().node().localPosition.x = -58;
  gacha.payItemSpriteDress = draw.Icon("diamond", {22, 3}, 42);
  gacha.priceLabelDress = draw.Label({82, 3}, {}, kit::Bright.Size(26), {72, 40});
  // The free mark covers the place of the price, 84 against 82, and the ticket lies between
  // diamond and price. They are alternatives, and GachaTest holds each one to choose from.
  gacha.gachaFree = draw.Icon("mark_free", {84, 3}, {72, 36}).node();
  gacha.ticketDressSprite = draw.Icon("ticket_dress", {62, 3}, 56);
  gacha.dressUpButton = AddBuyButton(draw, buyWindow, shop::ItemType::DressUpGacha);
  gacha.dressUpButton->immediateFlag = true;
  // What follows a purchase: the tour's finger goes away and the draw starts, with the kind of
  // gacha passed as text.
  gacha.dressUpButton->buySccessMethodList = {kit::Bind(cage, "DressFingerActiveFalse"),
                                              kit::Bind(gacha, "TouchStart", std::to_string(GachaTest::DressGacha))};

  AddShow(parent, gacha);
  return gacha;
}

}  // namespace scenes
