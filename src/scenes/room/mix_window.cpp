/*
 * Builds the window for mixing two cats, as groups lying over one another in a single popup: a
 * question, a progress view, the two parents and the birth. One more button goes into the footer.
 * Each builder stores its nodes and labels in the same CouplingCheckWindow, which can then fill
 * them and switch between the stages.
 */
#include "core/message_window.h"
#include "engine/ui/particles.h"
#include "engine/ui/widget_tween.h"
#include "online/name_input_window.h"
#include "room/cat_manager.h"
#include "room/coupling_check_window.h"
#include "scenes/online/online.h"
#include "scenes/room/figures.h"
#include "scenes/room/room.h"
#include "scenes/shop/shop.h"
#include "shop/buy_diamond_button.h"

namespace scenes {
namespace {

using engine::Vec2;
using engine::Vec3;

// The question and the progress view use the same space: the title here and the remaining time
// there both sit at y 146, and their buttons overlap too. Only one of textObject and
// parameterObject may therefore show at a time.
void BuildQuestion(const kit::Popup& popup, CouplingCheckWindow& mix) {
  const kit::View question = popup.Group("Question");
  mix.textObject = question;
  mix.titleLabel = question.Label({0, 146}, {}, kit::Heading.Size(24), {350, 34});
  question.Icon("icon_clock", {-140, -82}, 44);
  question.Label({26, -82},
                 {"12時間で子猫が生まれるよ。\nその間はお部屋に出せません。",
                  "A kitten is born in 12 hours. Until then both cats are away."},
                 kit::Body.Size(17), {280, 50});
  question.Button(kit::Cancel, {-92, -160}, {"いいえ", "No"}).Sends(popup.window(), "Close");
  question.Button(kit::Go, {92, -160}, {"はい", "Yes"}).Sends(mix.catSelectWindow, "StartCoupling");
}

void BuildProgress(const kit::Popup& popup, CouplingCheckWindow& mix, BuyDiamondWindow& buyWindow) {
  const kit::View progress = popup.Group("Progress");
  mix.parameterObject = progress;
  mix.restTimeLabel = progress.Label({0, 146}, {}, kit::Heading.Size(32), {340, 44});
  mix.gaugeSprite = progress.Gauge({-18, 100}, {290, 28}, kit::Pink);
  progress.Icon("icon_kitten", {148, 102}, 46);

  const auto shorten = progress.Button(kit::Gold, {0, -152}, {}, {270, 64}).Named("Shorten");
  mix.buyShortButton = AddBuyButton(shorten, buyWindow, shop::ItemType::CouplingShortening);
  shorten.Icon("icon_clock", {-98, 3}, 42);
  shorten.Icon("diamond", {46, 3}, 40);
  // From left to right the button holds the clock at -98, the title at -28, the diamond at 46 and
  // its own label at 92, so that label has to leave the centre.
  shorten.label().node().localPosition.x = 92;
  shorten.label().fontSize = 22;
  mix.buyShortObject = shorten;
  mix.buyShortButtonLabel = shorten.label();
  mix.buyShortTitleLabel = shorten.Label({-28, 3}, {}, kit::Bright.Size(19), {90, 48});
  mix.buyShortTitleLabel->lineSpacing = 1;

  // It has the place and size of the shortening button, so the two must take turns; this one
  // starts hidden.
  const auto collect = progress.Button(kit::Go, {0, -152}, {"会いに行く", "Meet the kitten"}, {270, 64}).Hidden();
  mix.nextObject = collect.Sends(mix.catSelectWindow, "FinishCoupling");
  kit::Pulse(collect);
}

void BuildParents(const kit::Popup& popup, CouplingCheckWindow& mix) {
  const kit::View cats = popup.Group("Parents", {0, 50});
  mix.catObject = cats;
  const auto parent = [&](float x) {
    const CatPortrait portrait =
        BuildPortrait(cats.Plate("panel_card", {x, -10}, {140, 144}), {0, 16}, kit::Body.Size(16));
    portrait.icon->SetDirection(-x);
    portrait.icon->ChangeMotion(CatManager::MotionType::Tail);
    return portrait.parts();
  };
  // The portrait's object is dropped here, because catObject switches both parents as a whole. At
  // the birth each cat is switched by itself, so there the object is kept.
  std::tie(std::ignore, mix.iconLeftSprite, mix.catLeftNameLabel) = parent(-112);
  std::tie(std::ignore, mix.iconRightSprite, mix.catRightNameLabel) = parent(112);

  // At the birth it swells over everything but the family.
  const kit::View heart = cats.Panel("Heart", 2);
  mix.heartObject = heart;
  mix.heartSprite = heart.Sprite("mix_heart", {0, -4}, {76, 76});
  mix.heartSprite->color.a = 0.9f;
  kit::Pulse(mix.heartSprite->node(), 1.12f);
  // Pulse has to come first: the tween fetched here is the one it puts on the node.
  mix.heartBreathMove = mix.heartSprite->node().Get<engine::ScaleTween>();
}

void BuildBirth(const kit::Popup& popup, CouplingCheckWindow& mix) {
  // The depths set the order at the birth: this tint at 1, the heart at 2, the family at 3. The
  // fade from 0 brings the colour in over 0.4 seconds.
  const kit::View filter = popup.Panel("Filter", 1).Hidden();
  filter.Blocker("Blocker", 1).node().Get<engine::Sprite>()->color = kit::Color::Hex(0xffe3ea);
  auto& fade = filter.Add<engine::AlphaTween>();
  fade.from = 0;
  fade.duration = 0.4f;
  mix.fillterObject = filter;

  const kit::View birth = popup.Panel("Birth", 3);
  const auto parent = [&](float x) {
    const CatPortrait portrait = BuildPortrait(birth, {x, -10}, kit::Bright.Size(18));
    portrait.icon->iconFlag = false;
    portrait.object->SetActive(false);
    return portrait.parts();
  };
  std::tie(mix.afterLeftCatObject, mix.afterLeftSprite, mix.afterLeftNameLabel) = parent(-140);
  std::tie(mix.afterRightCatObject, mix.afterRightSprite, mix.afterRightNameLabel) = parent(140);

  const kit::View baby = birth.Group("Baby", {0, 10}).Hidden();
  mix.babyCatObject = baby;
  kit::Spin(baby.Sprite("rays", {0, 0}, {330, 330}).node());
  // A node of its own carries the 1.7 scale, so the rays and the petals beside it keep their
  // sizes.
  const kit::View enlarged = baby.Group("Enlarged");
  enlarged.node().localScale = Vec3(1.7f);
  mix.babyIconSprite = BuildCatIcon(enlarged);
  mix.babyIconSprite->moveIconFlag = true;
  mix.babyIconSprite->ChangeMotion(CatManager::MotionType::Stroke);

  auto& petals = baby.Group("Fluttering").Add<engine::Particles>();
  petals.spriteName = "sparkle";
  // With lives of 1 to 1.8 seconds, a rate of 14 a second keeps roughly 14 to 25 petals in the air
  // after the first burst of 24. They hang under the hidden baby, so playOnEnable holds that burst
  // back until the baby appears.
  petals.burst = 24;
  petals.rate = 14;
  petals.loop = petals.playOnEnable = true;
  petals.radius = 50;
  petals.lifetime = {1, 1.8f};
  petals.speed = {70, 190};
  petals.startSize = {16, 34};
  petals.spin = {-160, 160};
  petals.gravity = 70;
  mix.flutteringParticle = petals.node();

  mix.bornLabel = birth.Label({0, -122}, {}, kit::Bright.Size(32), {440, 46});
  mix.finishButtonObject =
      birth.Button(kit::Go, {0, -192}, {"名前をつける", "Give a name"}, {230, 62}).Sends(mix, "BornBaby");
}

// The button belongs to the footer and not to the popup, so it can be seen while the window is
// closed. The kitten and its badge share one group, which lets them bob together.
void BuildFooterButton(kit::View footer, Vec2 at, CouplingCheckWindow& mix) {
  const auto button = footer.PictureButton("panel_card", at, {136, 46}).Named("MixFooter").Hidden();
  mix.babyFooterObject = button.Sends(mix.catSelectWindow, "OpenCoupling");
  button.Icon("icon_mix", {-46, 1}, 34);
  mix.restTimeLabelFooter = button.Label({17, 1}, {}, kit::Body.Size(17), {92, 24});
  const kit::View born = button.Group("Born", {16, 6});
  born.Icon("icon_kitten", {-4, 0}, 44);
  born.Sprite("badge_alert", {42, 12});
  kit::Bob(born, {0, 6}, 0.35f);
  mix.babyIconSpriteFooter = born;
}

}  // namespace

void BuildMixWindow(kit::View parent, CatSelectWindow& collection, BuyDiamondWindow& buyWindow, kit::View footer,
                    Vec2 footerAt) {
  const kit::Popup popup(parent, "MixWindow", {424, 440}, {"ミックス", "Mix"}, {0, 20});
  auto& mix = popup.root().AddChild("Controller").Add<CouplingCheckWindow>();
  // This link must be set before the builders run, because they read it while binding their
  // buttons.
  mix.catSelectWindow = collection;
  mix.window = popup.window();
  mix.babyCatNameInputWindow = BuildNameWindow(parent, NameOf::Kitten);
  mix.babyCatNameInputWindow->window->window->localPosition.y = -110;  // under the lifted kitten
  collection.couplingCheckWindow = mix;

  popup.CloseButton();
  BuildQuestion(popup, mix);
  BuildProgress(popup, mix, buyWindow);
  BuildParents(popup, mix);
  BuildBirth(popup, mix);
  BuildFooterButton(footer, footerAt, mix);
}

}  // namespace scenes
