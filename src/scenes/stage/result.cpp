// The result: a panel with the stars, the score and the ways on, under the logo and the level meter.
#include "core/window.h"
#include "engine/ui/particles.h"
#include "foundation/ui/touch_message.h"
#include "progression/world_manager.h"
#include "scenes/services/services.h"
#include "scenes/stage/stage.h"
#include "services/ads/icon_manager.h"
#include "services/sharing/share_buttons.h"
#include "stage/level_meter.h"
#include "stage/result_window.h"
#include "stage/stage_mode_manager.h"
#include "stage/star_manager.h"

namespace scenes {
namespace {

using kit::Vec2;

// StarSize is the size a won star has at rest: its sprite is built at StarSize divided by
// StarBase::defaultScale, so scaling by that value brings it back to 110. LogoY and LogoSize are
// shared with FitEventResult, which puts a stalemate's logo where a normal stage has it.
constexpr float StarSize = 110, LogoY = 184;
constexpr Vec2 LogoSize{368, 87};

// The battle is asked about first, because the pause menu looks for it among the event plays; the
// other way round, such a battle would be titled as an event.
kit::Text PlayTitle() {
  if (StageModeManager::BattleFlag) return {"バトル", "Battle"};
  if (StageModeManager::EventPlay()) return {"イベント", "Event"};
  const std::string number = std::to_string(WorldManager::GetStageNumber());
  return {"ステージ " + number, "Stage " + number};
}

// Must run before BuildStars, whose new star flies to this meter. The plate starts hidden, and
// PopIn makes it spring up when the play shows it.
void BuildLevelMeter(kit::View root, StageModeManager& play) {
  const kit::View plate = root.Plate("panel_card", {0, 270}, {320, 56}).Hidden();
  auto& meter = plate.Add<LevelMeter>();
  plate.Icon("icon_level", {-130, 2}, 44);
  plate.Label({-104, 0}, "Lv", kit::Note.Size(16).Left());
  meter.levelNumLabel = plate.Label({-58, 2}, {}, kit::Heading, {46, 34});
  meter.levelMeter = plate.Gauge({58, 2}, {176, 26}, kit::Amber);
  // Shares its place with the gauge and is made after it, so that the text lies on the bar.
  meter.levelMaxLabel = plate.Label({58, 2}, {}, kit::Bright.Size(18));
  meter.heartParticle = AddBurst(plate, {58, 0}, "heart", 16, 260);
  PopIn(plate);
  play.levelMeter = meter;
}

// Prepares two hidden stars for the StarManager: a won star, and the new star that flies to the
// level meter. Each reports its end to the play by name, the first with StartLevelUpAnime and the
// second with EndLevelUpAnime.
void BuildStars(kit::View root, StageModeManager& play) {
  const kit::View row = root.Group("Stars", {0, 72});
  auto& stars = row.Add<StarManager>();
  play.starManager = stars;

  const kit::View frames = row.Group("Frames").Hidden();
  frames.node().localScale = engine::Vec3(0.2f);
  stars.starFrame = frames;
  stars.starFrameBase = frames.Sprite("result_star_2", {0, 0}, Vec2(StarSize));

  // Turns a view into a hidden StarBase that tells the play when it is done. The message goes to
  // the play's node by name, and kit::Bind supplies that name.
  const auto slot = [&](kit::View view, const char* completion) -> StarBase& {
    auto& star = view.Hidden().Add<StarBase>();
    star.starManager = stars;
    star.onCompleteTarget = play.node();
    star.onComplete = kit::Bind(play, completion).name;
    return star;
  };

  // A won star lands from its full size.
  engine::Sprite& won = row.Sprite("result_star_1", {-112, -20}, Vec2(StarSize / StarBase::defaultScale));
  won.node().localAngles.z = 14;
  stars.starBase = slot(won.node(), "StartLevelUpAnime");
  stars.starBase->star = won;
  engine::Particles& landing = AddBurst(won.node(), {0, 0}, "sparkle", 12, 520);
  landing.startSize = {36, 64};
  // The burst hangs under the hidden star, so it goes off when the star is switched on, without a
  // call.
  landing.playOnEnable = true;

  const kit::View flying = row.Group("NewStar");
  StarBase& fresh = slot(flying, "EndLevelUpAnime");
  fresh.bonusParticle = AddBurst(flying, {0, 0}, "sparkle", 0, 50);
  // The burst is made with a count of 0, so these sparkles come from the rate instead and form a
  // trail. In world space they stay where they were given off while the star flies on.
  fresh.bonusParticle->rate = 30;
  fresh.bonusParticle->duration = 1;
  fresh.bonusParticle->playOnEnable = fresh.bonusParticle->worldSpace = true;
  // Three nested nodes share the movement: the outer one flies, this one scales and the sprite's
  // own node turns. The particles hang on the outer node, so shrinking the star leaves them at
  // their size.
  fresh.scaleObject = flying.Group("Shrink");
  fresh.star = kit::View(*fresh.scaleObject).Sprite("result_star_new", {0, 0}, Vec2(72));
  fresh.rotateObject = fresh.star->node();
  fresh.heartParticle = AddBurst(flying, {0, 0}, "heart", 8, 180);
  fresh.moveTarget = play.levelMeter->node();
  stars.newStarBase = fresh;
}

// The onward button stands in the middle and sends Retry; playing the same stage again is a
// different message, RetrySameStage.
void BuildEndButtons(kit::View row, ResultWindow& result, StageModeManager& play) {
  const auto onward = row.Button(kit::Go, {0, 0}, {}, {200, 70}).Named("Onward").Sends(play, "Retry");
  result.retryButton = onward.touch();
  result.retryLogo = onward.Sprite("logo_2", {0, 3});
  play.resultEndButtonList = {
      onward, row.RoundButton(kit::Blue, {-150, 4}, "icon_map", {"マップへ", "Map"}).Sends(play, "StageBack")};
  // An event gets two buttons in place of three. Moving them by 46 puts them at 46 and -104, so
  // the pair looks centred without the one on the right.
  if (StageModeManager::EventPlay()) {
    // An event is played again from its own window.
    for (engine::Node* button : play.resultEndButtonList) button->localPosition.x += 46;
  } else {
    play.resultEndButtonList.push_back(
        row.RoundButton(kit::Gold, {150, 4}, "icon_retry", {"もう一度", "Replay"}).Sends(play, "RetrySameStage"));
  }
  // Comes after the list is complete, so that the replay button springs up as well.
  for (engine::Node* button : play.resultEndButtonList) PopIn(*button);
}

// The share button stands open at the top left, while the promotion icons start hidden and wait
// for the play to show them.
void BuildSharing(kit::View root, StageModeManager& play) {
  play.social = root.Group("Social", {-186, 350});
  PopIn(*play.social);
  const auto share = kit::View(*play.social).RoundButton(kit::Blue, {0, 0}, "icon_share", {"シェア", "Share"});
  NormalTweetButton& button = AddShareButton(play.node(), share);
  button.InputFlag = false;
  button.socialIconList.push_back(share.icon());
  play.snsButton = button;

  // Each icon sits in a hidden holder, and the play gets the holder, so it can switch the icon on
  // and off without knowing how it is built. The view is only a local handle; the node returned
  // belongs to the root.
  const auto promo = [&](Vec2 at, bool download) -> engine::Node& {
    const kit::View holder = root.Group("Promo", at).Hidden();
    BuildPromoIcon(holder, {0, 0}, 56, download);
    return holder;
  };
  play.adIcon = promo({186, 350}, true);
  play.appButton = promo({202, 270}, false);
  // Listed from the middle outward, so the first one, three or five of them stay centred.
  for (float x : {0, -80, 80, -160, 160}) play.adIconRewardDownList.push_back(promo({x, -368}, true));
}

// An event has no stars, and the play raises and enlarges its logo. A stalemate does neither, and ends it as a game
// over without a count-up.
void FitEventResult(kit::View panel, ResultWindow& result, StageModeManager& play) {
  // ResultShow reads the same picture, efect_5, as a lost play. The changes are made again after
  // each frame and give the same outcome each time, so they also hold if the play moves the logo
  // later.
  AfterEachFrame(panel, [play = engine::Ref(&play), result = engine::Ref(&result)] {
    if (result->resultLogo->spriteName() != "efect_5") return;
    result->resultLogo->size = LogoSize;
    result->resultLogo->node().localPosition.y = LogoY;
    result->scoreLabel = play->recordLabel;
    play->starManager->node().SetActive(false);
  });
}

}  // namespace

void BuildResult(ResultWindow& result, StageModeManager& play, std::string_view scenery) {
  const kit::View root(result.node());
  const bool event = StageModeManager::EventPlay();
  play.resultWindow = result;
  result.score = play.score;
  result.Filter = root.Blocker("Filter");
  // Made first and filled last: BuildResultShow puts the scenery and the cats here, before the
  // panel in the tree, and its bursts into a group made after everything else.
  const kit::View behind = root.Group("Behind");

  const kit::View caption = root.Plate("ribbon", {0, 348}, {270, 56});
  caption.Label({0, 4}, PlayTitle(), kit::Bright.Size(24));
  PopIn(caption);
  kit::TakesTurn(caption);

  // Stars fill the upper half of a normal panel, so the score goes below them at -72. An event has
  // no stars: its score moves up to 20 and the trophy takes the lower half. The inset, the caption
  // and the counter are all placed from this height.
  const float scoreY = event ? 20 : -72;
  const kit::View panel = root.Group("Panel");
  panel.Sprite("panel", {0, 2}, {408, 290});
  panel.Sprite("panel_inset", {0, scoreY + 6}, {320, 88});
  panel.Label({0, scoreY + 33}, {"スコア", "Score"}, kit::Note.Size(17));
  result.window = panel.Add<Window>();
  result.window->openCloseTime = 0.2f;
  // The count-up waits until it can be seen.
  const kit::View counter = panel.Group("Counter", {0, scoreY - 6});
  play.recordLabel = counter.Label({0, 0}, {}, kit::Bright.Size(42).Tint(Gilt));
  result.window->tweenInvisibleObjects.push_back(counter);
  play.bestRecordLabel = panel.Label({0, 98}, {}, kit::Heading.Size(24));
  play.bestRecordLabel->node().SetActive(false);
  // The result window and the play share one logo. An event's starts small and 60 lower, at 124,
  // and FitEventResult or the play brings it to its final place.
  result.resultLogo = play.resultLogo =
      event ? root.Sprite("efect_17", {0, LogoY - 60}, {150, 36}) : root.Sprite("efect_6", {0, LogoY}, LogoSize);
  kit::Pulse(play.resultLogo->node(), 1.04f);
  if (event) {
    kit::Sway(panel.Icon("icon_trophy", {0, -72}, 84).node());
    FitEventResult(panel, result, play);
  }

  // The order matters for the last three steps: BuildStars needs the level meter, and the show
  // reads the logo and the stars through the play once it runs.
  BuildEndButtons(root.Group("Buttons", {0, -188}), result, play);
  BuildLevelMeter(root, play);
  BuildStars(root, play);
  play.bonusScoreParticle = AddBurst(root, {0, -190}, "star_on", 20, 360);
  play.bonusScoreLabel = root.Label({0, -190}, {}, kit::Bright.Size(30).Tint(Gilt));
  play.bonusScoreLabel->node().SetActive(false);
  BuildSharing(root, play);
  BuildResultShow(behind, root.Group("Front"), play, scenery);
}

}  // namespace scenes
