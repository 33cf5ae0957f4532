// The tutorial's message, finger and help picture. They all live in its window, so closing it hides them.
#include <limits>

#include "board/block_manager.h"
#include "core/message_window.h"
#include "engine/ui/button.h"
#include "engine/ui/survey.h"
#include "foundation/resources.h"
#include "scenes/stage/stage.h"
#include "stage/stage_mode_manager.h"
#include "stage/tutorial.h"

namespace scenes {
namespace {

constexpr int ShadeDepth = 17;  // above the board's cells, below those that a lesson raises
constexpr kit::Vec2 FooterCenter{0, -355}, FooterSize{480, 90};

// Where the lesson puts a finger, the tip goes. A finger that swipes comes in from beside the swipe, below a row or
// from the side of the board's middle for a column, and draws its tip along the blocks' edge, so that the hand covers
// neither the block to use nor the one to swap with. What the lesson teaches is the line as well as the swap: where
// that side would lie on the line's blocks, the hand comes from the other side, or slants in from beside either end. A
// finger that stands stops just short of what it points at, with the hand below.
class FingerHand : public engine::Component {
 public:
  engine::Ref<Tutorial> tutorial;
  engine::Ref<engine::Node> hand;  // its top is the tip

  void OnLateFrame() override {
    const engine::Vec2 swipe(tutorial->fingerGoalPosition - tutorial->fingerStartPosition);
    if (!tutorial->fingerMoveFlag || swipe == engine::Vec2(0)) {
      hand->localPosition = {0, Ahead() - StandingGap, 0};
      hand->localAngles.z = 0;
      return;
    }
    // The swipe and the sides are in the space of the finger's parent. The hand is placed in the finger's own, which
    // the lesson turns, and where the block's middle lies at (0, Tip).
    const float turn = engine::Radians(node().localAngles.z);
    const engine::Vec2 up(-std::sin(turn), std::cos(turn));
    const engine::Vec2 middle = engine::Vec2(node().localPosition) + up * Tip;
    const engine::Vec2 side = std::abs(swipe.x) >= std::abs(swipe.y) ? engine::Vec2(0, -1)
                              : middle.x > 0                         ? engine::Vec2(-1, 0)
                                                                     : engine::Vec2(1, 0);
    const engine::Vec2 back = -glm::normalize(swipe);
    // Each way in as the tip's place beside the block, the hand lying on from there away from it.
    const engine::Vec2 ways[] = {side, -side, side + back, -side + back, side - back, -side - back};
    const auto shown = Shown();
    const engine::Vec2 start = engine::Vec2(tutorial->fingerStartPosition) + up * Tip;
    engine::Vec2 best = ways[0];
    int least = std::numeric_limits<int>::max();
    for (const engine::Vec2& way : ways) {
      if (const int hidden = Hidden(start, swipe, way, shown); hidden < least) least = hidden, best = way;
    }
    const engine::Vec2 offset = best * BesideBlock;
    const engine::Vec2 local{offset.x * std::cos(turn) + offset.y * std::sin(turn),
                             -offset.x * std::sin(turn) + offset.y * std::cos(turn)};
    hand->localPosition = engine::Vec3(engine::Vec2(0, Tip) + local, 0);
    hand->localAngles.z = engine::Degrees(std::atan2(-best.y, -best.x)) - 90 - node().localAngles.z;
  }

 private:
  // BesideBlock: from a block's middle to the edge of its picture, a little inside its cell. The hand's picture is 72
  // by 76 units from its tip, its painted part a little narrower, and a finger wide at the tip.
  static constexpr float Tip = 36, StandingGap = 12, BesideBlock = 24, Length = 76, HalfWidth = 30, FingerWidth = 20,
                         Reach = 160, ReachStep = 4;

  // A standing finger's place may lie short of the button it is about, out on the empty board or sea: the hand moves
  // on the way it points, up to the first button within reach, in the finger's own units.
  float Ahead() const {
    const engine::Affine toScreen = engine::NodeToScreen(node());
    const engine::Vec2 from = toScreen * engine::Vec2(0), way = toScreen.Direction({0, 1});
    const float unit = glm::length(way);
    if (unit <= 0) return 0;
    const auto colliders = engine::SurveyColliders();
    for (float ahead = 0; ahead <= Reach; ahead += ReachStep) {
      const engine::Vec2 at = from + way / unit * ahead;
      for (const auto& seen : colliders) {
        if (engine::Covers(seen, at) && seen.component->node().Get<engine::Button>()) return ahead / unit;
      }
    }
    return 0;
  }

  // The middles of the swap's two blocks and of the line it makes, in the finger's parent's space.
  std::vector<engine::Vec2> Shown() const {
    std::vector<engine::Vec2> middles;
    const BlockManager* board = tutorial->blockManager.get();
    if (!board || !board->hintBlockA || !board->hintBlockB) return middles;
    const engine::Affine fromScreen = engine::NodeToScreen(*node().parent()).Inverse();
    for (const Block* block : board->LinedUpBy(*board->hintBlockA, *board->hintBlockB))
      middles.push_back(fromScreen * board->ScreenPosition(*block));
    for (const Block* block : {board->hintBlockA.get(), board->hintBlockB.get()})
      middles.push_back(fromScreen * board->ScreenPosition(*block));
    return middles;
  }

  // How many times along the swipe the hand coming in this way lies on one of those middles, or off the screen.
  static int Hidden(engine::Vec2 start, engine::Vec2 swipe, engine::Vec2 way, const std::vector<engine::Vec2>& shown) {
    constexpr int Steps = 8;
    const engine::Vec2 along = glm::normalize(way), across(-along.y, along.x);
    const engine::Vec2 half = engine::Vec2(engine::ScreenWidth, engine::ScreenHeight) / 2.0f;
    int hidden = 0;
    for (int step = 0; step <= Steps; ++step) {
      const engine::Vec2 tip = start + swipe * (static_cast<float>(step) / Steps) + way * BesideBlock;
      for (const engine::Vec2& middle : shown) {
        const float out = glm::dot(middle - tip, along), aside = glm::dot(middle - tip, across);
        if (out > 0 && out < Length && std::abs(aside) < std::min(HalfWidth, FingerWidth / 2 + out)) ++hidden;
      }
      const engine::Vec2 end = tip + along * Length;
      for (const float edge : {-HalfWidth, HalfWidth}) {
        const engine::Vec2 corner = end + across * edge;
        if (std::abs(corner.x) > half.x || std::abs(corner.y) > half.y) hidden += 100;
      }
    }
    return hidden;
  }
};

}  // namespace

void BuildLesson(kit::View root, Tutorial& tutorial) {
  auto& window = root.Group("Lesson").Add<MessageWindow>();
  const kit::View shown = kit::View(window.node()).Group("Window").Hidden();
  window.window = shown;
  tutorial.messageWindow = window;

  engine::Sprite& shade = shown.Sprite("white", {0, 0}, {engine::ScreenWidth, engine::ScreenHeight});
  shade.color = engine::Black.WithAlpha(0.55f);
  shade.depth = ShadeDepth;
  // The hammer's lesson lifts its button above the first of these and takes the second away.
  shown.Panel("FooterGuard", StageLayer::Footer + 5).Add<engine::BoxCollider>(FooterSize, FooterCenter);
  const kit::View front = shown.Panel("Front", StageLayer::Lesson);
  tutorial.menuFillter = front.Group("MenuGuard");
  tutorial.menuFillter->Add<engine::BoxCollider>(FooterSize, FooterCenter);

  const kit::View message = front.Group("Message", {0, 396});
  const kit::View bubble = message.Plate("panel", {0, -56}, {472, 116});
  kit::Bob(bubble.Icon("cat1", {-178, 8}, 88).node(), {0, 3});
  window.textMesh = bubble.Label({40, 3}, {}, kit::Body, {344, 78});
  tutorial.messageObject = message;
  // It lies over the board, and the hammer has a hint of its own.
  AfterEachFrame(message, [play = tutorial.stageModeManager, bubble = engine::Ref(&bubble.node())] {
    bubble->SetActive(!play->useHammerFlag());
  });

  const kit::View help = front.Group("Help").Hidden();
  tutorial.gimmickTutorialResources = help.Sprite("", {0, 20}).node().Add<ResourcesBytesLoader>();
  kit::Pulse(help.Label({0, -190}, {"タップしてスタート", "Tap to start"}, kit::Bright.Size(24)).node());
  tutorial.gimmickTutorial = help;

  const kit::View fingers = front.Group("Fingers").Hidden();
  int depth = 3;
  for (float alpha : {1.0f, 0.35f, 0.15f}) {
    const kit::View holder = fingers.Group("Finger");
    engine::Sprite& finger = holder.Sprite("tutorial_finger");
    finger.pivot = engine::Pivot::Top;
    auto& hand = holder.Add<FingerHand>();
    hand.tutorial = tutorial;
    hand.hand = finger.node();
    finger.color.a = alpha;
    finger.depth = depth--;
    tutorial.fingerList.push_back(holder.node());
  }
  tutorial.fingers = fingers;
  kit::LessonFinger(fingers);
}

}  // namespace scenes
