// Above the board: the score and the goals, the star gauge around the moves, and the clock. The tutorial's finger
// points at the score from (-90, 320) and at the clock from (168, 327).
#include "board/block_manager.h"
#include "engine/ui/particles.h"
#include "scenes/stage/stage.h"
#include "stage/score.h"
#include "stage/stage_mode_manager.h"
#include "stage/time_gauge.h"

namespace scenes {
namespace {

using engine::Ref;
using kit::Vec2;

// The step from one goal to the next, across and down. The pitch is also the width of a count, so
// neighbouring counts meet without overlapping, apart from their outlines.
constexpr float GoalPitch = 41, RowPitch = 30;
// Both are measured from the goal's own place. The count is aligned right, so it ends at x 21 and
// grows leftwards under the picture.
constexpr Vec2 GoalIconAt{-6, 2}, GoalCountAt{21, -8};
constexpr float GoalIconSize = 29, GoalCountSize = 14;
constexpr Vec2 GoalWell{208, 64};
constexpr Vec2 GoalRoom = GoalWell - Vec2(12);  // inside the well's rim and round corners
constexpr float LargestGoalScale = 1.55f;
constexpr float GaugeRadius = 70;

// Builds one goal, hidden until it is needed. GoalExtent measures with the same constants, so a
// picture or count placed differently here must be changed there too.
kit::View GoalIcon(kit::View row, std::string name, std::string_view sprite) {
  const kit::View goal = row.Group(std::move(name)).Hidden();
  goal.Icon(sprite, GoalIconAt, GoalIconSize).node().name = "Sprite";
  engine::Label& rest = goal.Label(GoalCountAt, {}, kit::Bright.Size(GoalCountSize).Right(), {GoalPitch, 0});
  rest.wrap = false;
  PopOnChange(rest);
  return goal;
}

// What a goal covers about its place: its picture, and its count as wide as the pitch with the outline round it, which
// reaches past the pitch on the right.
engine::Rect GoalExtent(Vec2 at, const engine::Label& count) {
  // Without an outline the picture covers x -20.5 to 8.5 and y -12.5 to 16.5, and the count x -20
  // to 21 and y -15 to -1. Together that makes 41.5 by 31.5.
  const engine::Rect icon = engine::Rect::Around(GoalIconAt, Vec2(GoalIconSize));
  const engine::Rect text{GoalCountAt - Vec2(GoalPitch, GoalCountSize / 2) - count.outline,
                          GoalCountAt + Vec2(0, GoalCountSize / 2) + count.outline};
  return {at + glm::min(icon.min, text.min), at + glm::max(icon.max, text.max)};
}

// Eases the open goals to the middle of their well, as large as they fit. False when there is none.
bool FitGoals(engine::Node& goals, const StageModeManager& play) {
  std::optional<engine::Rect> used;
  const auto include = [&used](Vec2 at, const engine::Node& goal) {
    // The box comes from constants and the label's outline, not from the text, so the goals do not
    // shift when a count loses a digit.
    const engine::Rect box = GoalExtent(at, *goal.GetInChildren<engine::Label>(engine::Search::All));
    used = used ? engine::Rect{glm::min(used->min, box.min), glm::max(used->max, box.max)} : box;
  };
  for (engine::Node* icon : play.missionList) {
    // The score can be on the list as a mission, but it has its own row above the well and must
    // not take part in the fit.
    if (icon != play.restScoreRoot) include(icon->localPosition, *icon);
  }
  for (engine::Node* icon : play.colorMissionList) {
    // Colour goals are placed within their group, so the group's offset brings them into the same
    // space as the others.
    include(icon->localPosition + play.colorMission->localPosition, *icon);
  }
  // With nothing open, the scale and position stay as they were.
  if (!used) return false;

  // The tighter direction decides. Two rows of goals without outlines are 61.5 high, so 52 / 61.5
  // gives about 0.85. The size is never zero, since a box holds at least the picture.
  const Vec2 fit = GoalRoom / used->size();
  const float scale = std::min({fit.x, fit.y, LargestGoalScale});
  goals.localScale = engine::Lerp(goals.localScale, engine::Vec3(scale), 0.25f);
  // Scaling happens about the group's origin, which carries the middle of the goals to center
  // times scale; the opposite offset brings it back to the middle of the well. Each call covers a
  // quarter of the way that is left, so goals glide when one closes.
  goals.localPosition = engine::Lerp(goals.localPosition, engine::Vec3(-used->center() * scale, 0), 0.25f);
  return true;
}

// Fills the well with the goals and the two notices that replace them. The table holds references
// to the play's own fields, so the loop below writes straight into the play.
void BuildGoals(kit::View well, StageModeManager& play) {
  const kit::View goals = well.Group("Goals");
  const struct {
    Ref<engine::Node>& icon;
    Ref<engine::Label>& label;
    const char *name, *sprite;
  } kinds[] = {
      {play.clearBlockA, play.clearBlockARestLabel, "CatsA", "block_8_1"},
      {play.clearBlockB, play.clearBlockBRestLabel, "CatsB", "block_9_1"},
      {play.clearBlockC, play.clearBlockCRestLabel, "CatsC", "block_10_1"},
      {play.plateIcon, play.plateRestLabel, "Plates", "goal_plate"},
      {play.enemyIcon, play.enemyRestLabel, "Enemies", "goal_enemies"},
      {play.flowerIcon, play.flowerRestLabel, "Flowers", "flower_box_2"},
      {play.ribbonIcon, play.ribbonRestLabel, "Ribbons", "goal_ribbon"},
      {play.loopPlateIcon, play.loopPlateRestLabel, "LoopPlates", "goal_loop_plate"},
      {play.cloverIcon, play.cloverRestLabel, "Clovers", "block_42_7"},
  };
  for (const auto& kind : kinds) {
    kind.icon = GoalIcon(goals, kind.name, kind.sprite);
    // The goal is still hidden here, hence the search through all children.
    kind.label = kind.icon->GetInChildren<engine::Label>(engine::Search::All);
  }
  play.flowerSprite = play.flowerIcon->GetInChildren<engine::Sprite>(engine::Search::All);
  play.colorMission = goals.Group("Colors");
  // A template without a picture. Its count already carries the jump on change, which finds its
  // label by itself and so works in a copy too.
  play.colorIconOriginal = GoalIcon(*play.colorMission, "Color", "");
  play.layoutWidth = GoalPitch;
  // Negative, because a second row goes down.
  play.layoutDownPosY = -RowPitch;

  // With no icon left, the well says what remains to be done.
  const auto notice = [&](std::string name, std::string_view icon, kit::Text text) -> Ref<engine::Node> {
    const kit::View view = well.Group(std::move(name)).Hidden();
    PopIn(view);
    view.Icon(icon, {-68, 0}, 40);
    view.Label({24, 0}, std::move(text), kit::Body.Size(17), {140, 48});
    return view;
  };
  const auto scoring = notice("Scoring", "goal_score", {"スコアを稼ごう！", "Score points!"});
  const auto done = notice("Done", "check_on", {"ミッション達成！", "Mission complete!"});
  // Open goals win over both notices. When the score is the only mission left, the list is not
  // empty and Scoring shows. When the list is empty, Done shows, except in an event play, which
  // keeps Scoring. The notices pop in anew each time they are switched on.
  AfterEachFrame(well, [play = Ref(&play), goals = Ref(&goals.node()), scoring, done] {
    const bool open = FitGoals(*goals, *play);
    const bool met = play->missionList.empty() && !StageModeManager::EventPlay();
    scoring->SetActive(!open && !met);
    done->SetActive(!open && met);
  });
}

// Builds the score's row and two labels at the same right edge: the plain one, and a bigger one
// that starts hidden and belongs to the rolling count. The row itself is the node that FitGoals
// skips.
void BuildScore(kit::View row, StageModeManager& play) {
  play.restScoreRoot = row;
  row.Label({-100, 0}, {"スコア", "Score"}, kit::Note.Size(14).Left());
  play.restScoreLabelMax = row.Label({-48, 0}, "★", kit::Note.Size(14).Tint(kit::Amber));
  play.restScoreLabel = row.Label({98, 0}, {}, kit::Body.Size(19).Right(), {136, 0});
  play.restScoreLabel->wrap = false;
  play.restScoreLabelBig = row.Label({98, 0}, {}, kit::Body.Size(22).Right());
  play.restScoreLabelBig->node().SetActive(false);
  // The score's own frame comes after the play's, so the big label shows the rolling number.
  play.score = row.Add<Score>();
  play.score->numberLabel = play.restScoreLabelBig;
}

// Draws the gauge as an arc over the moves, from the right across the top to the left. At this
// scale its radius of 70 becomes about 53, which fits between the two cards of the header.
void BuildStarGauge(kit::View parent, StageModeManager& play) {
  const kit::View gauge = parent.Group("StarGauge");
  gauge.node().localScale = engine::Vec3(0.76f);
  gauge.Sprite("star_gauge");
  // A radial fill runs round a whole circle from the top; the gauge is half of one, from the right.
  auto& arc = gauge.Sprite("star_gauge_fill");
  arc.fill = engine::Fill::Radial;
  arc.fillInverted = true;
  arc.node().localAngles.z = -90;
  play.starGauge = gauge;
  // This sprite has no picture and only carries the value that the play sets.
  play.starGaugeSprite = gauge.Sprite("");
  // Halving turns a full value of 1 into half a circle; a value of 0.5 fills a quarter, up to the
  // star at the top. The copy is made each frame, so the play never has to know about the arc.
  AfterEachFrame(gauge, [arc = Ref(&arc), value = play.starGaugeSprite] { arc->fillAmount = value->fillAmount / 2; });

  // Builds an unlit star with its lit form as a hidden child. Activating that child shows the
  // bright star and also fires the burst, which plays on enable; moving the mark takes both along.
  const auto star = [&](Vec2 at, Ref<engine::Node>& mark, Ref<engine::Node>& lit) {
    mark = gauge.Icon("star_off", at, 36).node();
    const kit::View shine = kit::View(*mark).Group("Lit").Hidden();
    kit::Pulse(shine.Icon("star_on", {0, 0}, 42).node(), 1.1f);
    AddBurst(shine, {0, 0}, "sparkle", 10, 160).playOnEnable = true;
    lit = shine;
  };
  star({GaugeRadius, 0}, play.star1, play.starParticle1);
  star({0, GaugeRadius}, play.star2, play.starParticle2);
  star({-GaugeRadius, 0}, play.star3, play.starParticle3);
}

void BuildMoves(kit::View dial, StageModeManager& play) {
  dial.Sprite("round_plain", {0, 1}, {78, 78});
  BuildStarGauge(dial, play);
  play.restTouchLabel = dial.Label({0, 12}, {}, kit::Heading.Size(32));
  PopOnChange(*play.restTouchLabel);
  // The block manager gets the label's node, so play.blockManager must be set before the header is
  // built.
  play.blockManager->restTouch = play.restTouchLabel->node();
  dial.Label({0, -11}, {"ターン", "Moves"}, kit::Note.Size(14));
  engine::Node& endless = dial.Label({0, 12}, "∞", kit::Heading.Size(32)).node();

  // The last moves turn pink. Without a limit the count says 0, so it gives way to the sign that the clock uses.
  AfterEachFrame(dial, [play = Ref(&play), endless = Ref(&endless)] {
    // A total of 0 or less means that there is no limit.
    const bool limited = play->restTouchTotal > 0;
    const bool few = play->restTouch() <= StageModeManager::WarningMoves && !play->resultFlag;
    endless->SetActive(!limited);
    // The count is made transparent rather than inactive, so the node that the block manager holds
    // stays active. The pink goes away once the result is in.
    play->restTouchLabel->color = (few ? kit::Pink : kit::Cocoa).WithAlpha(limited ? 1 : 0);
  });
}

// The endless sign and the gauge share one place, so showing both at once would draw one over the
// other.
void BuildClock(kit::View row, StageModeManager& play) {
  row.Icon("goal_time", {-38, 0}, 28);
  play.timeInfLabel = row.Label({14, 1}, "∞", kit::Body.Size(26));

  const kit::View gauge = row.Plate("time_gauge", {14, 0}, {76, 22});
  auto& clock = gauge.Add<TimeGauge>();
  clock.timeGaugeSprite = gauge.Sprite("time_gauge_fill", {0, 0}, {70, 16});
  clock.timeGaugeSprite->fill = engine::Fill::Horizontal;
  clock.restTimeLabel = gauge.Label({0, 0}, {}, kit::Bright.Size(20));
  clock.addTimeLabel = gauge.Label({-10, -28}, {}, kit::Bright.Size(28), {100, 0});
  // The added time appears below the gauge, at the height of the heart and the lives, and is
  // raised to lie in front of them.
  clock.addTimeLabel->depth = 1;
  play.timeGauge = clock;
}

}  // namespace

// Lays out two cards with the moves between them: the cards leave x -15 to 123 free, and 54 is the
// middle of that. The play needs its block manager by this point, for the moves.
void BuildStageHeader(kit::View root, StageModeManager& play) {
  const kit::View header = root.Panel("Header", StageLayer::Header);

  const kit::View mission = header.Plate("panel_card", {-126, 344}, {222, 106});
  BuildScore(mission.Group("Score", {0, 33}), play);
  BuildGoals(mission.Plate("panel_inset", {0, -13}, GoalWell), play);

  const kit::View moves = header.Group("Moves", {54, 326});
  BuildMoves(moves, play);

  const kit::View status = header.Plate("panel_card", {180, 344}, {114, 106});
  play.stageNoLabel = status.Label({0, 33}, {}, kit::Body.Size(18));
  status.Icon("heart", {-38, -28}, 26);
  play.restLifeLabel = status.Label({14, -28}, {}, kit::Body);
  BuildClock(status.Group("Clock", {0, 2}), play);

  // The card with the stage number, the clock and the lives is not on this list. The assignment
  // replaces whatever the list held.
  play.battleInvisibleList = {mission, moves};
}

}  // namespace scenes
