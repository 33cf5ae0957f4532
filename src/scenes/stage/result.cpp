// The result: a panel with the stars, the score and the ways on, under the logo and the level meter.
#include "core/window.h"
#include "engine/ui/particles.h"
#include "foundation/ui/touch_message.h"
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

constexpr float StarSize = 110;

void BuildLevelMeter(kit::View root, StageModeManager& play) {
  const kit::View plate = root.Plate("panel_card", {0, 270}, {320, 56}).Hidden();
  auto& meter = plate.Add<LevelMeter>();
  plate.Icon("icon_level", {-130, 2}, 44);
  plate.Label({-104, 0}, "Lv", kit::Note.Size(16).Left());
  meter.levelNumLabel = plate.Label({-58, 2}, {}, kit::Heading, {46, 34});
  meter.levelMeter = plate.Gauge({58, 2}, {176, 26}, kit::Amber);
  meter.levelMaxLabel = plate.Label({58, 2}, {}, kit::Bright.Size(18));
  meter.heartParticle = AddBurst(plate, {58, 0}, "heart", 16, 260);
  play.levelMeter = meter;
}

void BuildStars(kit::View root, StageModeManager& play) {
  const kit::View row = root.Group("Stars", {0, 70});
  auto& stars = row.Add<StarManager>();
  play.starManager = stars;

  const kit::View frames = row.Group("Frames").Hidden();
  frames.node().localScale = engine::Vec3(0.2f);
  stars.starFrame = frames;
  stars.starFrameBase = frames.Sprite("result_star_2", {0, 0}, Vec2(StarSize));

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
  landing.playOnEnable = true;

  const kit::View flying = row.Group("NewStar");
  StarBase& fresh = slot(flying, "EndLevelUpAnime");
  fresh.bonusParticle = AddBurst(flying, {0, 0}, "sparkle", 0, 50);
  fresh.bonusParticle->rate = 30;
  fresh.bonusParticle->duration = 1;
  fresh.bonusParticle->playOnEnable = fresh.bonusParticle->worldSpace = true;
  fresh.scaleObject = flying.Group("Shrink");
  fresh.star = kit::View(*fresh.scaleObject).Sprite("result_star_new", {0, 0}, Vec2(72));
  fresh.rotateObject = fresh.star->node();
  fresh.heartParticle = AddBurst(flying, {0, 0}, "heart", 8, 180);
  fresh.moveTarget = play.levelMeter->node();
  stars.newStarBase = fresh;
}

void BuildEndButtons(kit::View row, ResultWindow& result, StageModeManager& play) {
  const auto onward = row.Button(kit::Go, {0, 0}, {}, {180, 66}).Named("Onward").Sends(play, "Retry");
  result.retryButton = onward.touch();
  result.retryLogo = onward.Sprite("logo_2", {0, 3});
  play.resultEndButtonList = {
      onward, row.RoundButton(kit::Blue, {-138, 4}, "icon_map", {"マップへ", "Map"}).Sends(play, "StageBack")};
  // An event is played again from its own window.
  if (StageModeManager::EventPlay()) {
    onward.node().localPosition.x = 44;
    play.resultEndButtonList.back()->localPosition.x = -98;
    return;
  }
  play.resultEndButtonList.push_back(
      row.RoundButton(kit::Gold, {138, 4}, "icon_retry", {"もう一度", "Replay"}).Sends(play, "RetrySameStage"));
}

void BuildSharing(kit::View root, StageModeManager& play) {
  play.social = root.Group("Social", {0, -278});
  const auto share = kit::View(*play.social).Button(kit::Blue, {0, 0}, {}, {200, 52}).Named("Share");
  share.Sprite("logo_37", {16, 3});
  NormalTweetButton& button = AddShareButton(play.node(), share);
  button.InputFlag = false;
  button.socialIconList.push_back(share.Icon("icon_share", {-66, 3}, 32));
  play.snsButton = button;

  const auto promo = [&](Vec2 at, bool download) -> engine::Node& {
    const kit::View holder = root.Group("Promo", at).Hidden();
    BuildPromoIcon(holder, {0, 0}, 60, download);
    return holder;
  };
  play.adIcon = promo({172, -278}, true);
  play.appButton = promo({-172, -278}, false);
  for (float x : {0, -80, 80, -160, 160}) play.adIconRewardDownList.push_back(promo({x, -352}, true));
}

}  // namespace

void BuildResult(ResultWindow& result, StageModeManager& play) {
  const kit::View root(result.node());
  const bool event = StageModeManager::EventPlay();
  play.resultWindow = result;
  result.score = play.score;
  result.Filter = root.Blocker("Filter", 0.6f);
  engine::Sprite& rays = root.Sprite("rays", {0, 150}, {560, 560});
  kit::Spin(rays.node(), 24);
  AfterEachFrame(rays.node(), [rays = engine::Ref(&rays), play = engine::Ref(&play)] {
    rays->color.a = play->gameOver ? 0 : 0.6f * std::min(play->resultLogo->color.a, 1.0f);
  });

  // An event has no stars, and its logo is raised and enlarged by the play.
  const float scoreY = event ? 0 : -68;
  const kit::View panel = root.Group("Panel");
  panel.Sprite("panel", {0, event ? -30 : -46}, {408, event ? 330 : 384});
  panel.Sprite("panel_inset", {0, scoreY + 6}, {320, 88});
  panel.Label({0, scoreY + 33}, {"スコア", "Score"}, kit::Note.Size(17));
  result.window = panel.Add<Window>();
  result.window->openCloseTime = 0.2f;
  result.resultLogo = play.resultLogo =
      event ? root.Sprite("efect_17", {0, 120}, {150, 36}) : root.Sprite("efect_6", {0, 182}, {368, 87});

  result.scoreLabel = play.recordLabel = root.Label({0, scoreY - 6}, {}, kit::Bright.Size(42));
  play.bestRecordLabel = panel.Label({0, 84}, {}, kit::Heading.Size(24));
  play.bestRecordLabel->node().SetActive(false);
  BuildEndButtons(panel.Group("Buttons", {0, event ? -110 : -164}), result, play);

  BuildLevelMeter(root, play);
  BuildStars(root, play);
  play.bonusScoreParticle = AddBurst(root, {0, -104}, "star_on", 20, 360);
  play.bonusScoreLabel = root.Label({0, -104}, {}, kit::Bright.Size(30).Tint(kit::Color::Hex(0xffe14a)));
  play.bonusScoreLabel->node().SetActive(false);
  BuildSharing(root, play);
}

}  // namespace scenes
