/*
 * Starts tweens on a node, steps the world a counted number of frames, then compares the node's
 * state and the notes its completions left. A frame is a sixtieth of a second, so a one-second
 * move of 60 units stands at 30 after 30 frames. The notes gather in one string, so their order
 * shows the order of completion.
 */
#include <gmock/gmock.h>

#include "engine/engine.h"

namespace engine::tween {
namespace {

class Tweens : public testing::Test {
 protected:
  void TearDown() override { world::Clear(); }
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) world::Step();
  }
  Options Linear(float time, std::string note = "") {
    // The note is captured by value because the completion runs frames after this call has
    // returned.
    return {.time = time, .ease = Ease::Linear, .onComplete = [this, note] { done += note; }};
  }

  Node& node = world::NewNode("node");
  std::string done;
};

TEST_F(Tweens, ReplaceTheirOwnKindSilentlyAndCompleteInStartOrder) {
  MoveTo(node, X(999), Linear(0.5f, "old"));
  ScaleTo(node, Vec3(1), Linear(1, "S"));
  // Replaces the first move but stands behind the scaling in start order, hence "SM" though both
  // end on frame 60.
  MoveTo(node, Y(60), Linear(1, "M"));
  Frames(30);
  // The remaining move drives y alone, so this 7 must last to the end.
  node.localPosition.x = 7;
  EXPECT_NEAR(node.localPosition.y, 30, 1e-3);
  Frames(29);
  EXPECT_EQ(done, "");
  Frames(1);
  EXPECT_EQ(done, "SM");
  EXPECT_EQ(node.localPosition, Vec3(7, 60, 0));
}

TEST_F(Tweens, StillReplaceTheirKindOnceEarlierOnesHaveEnded) {
  MoveTo(node, X(5), Linear(0.1f, "a"));
  ScaleTo(node, Vec3(2), Linear(0.1f, "b"));
  Frames(10);
  MoveTo(node, X(999), Linear(1, "old"));
  // Replaces the old one only when its delay is over.
  MoveTo(node, X(10), {.time = 0.5f, .delay = 0.2f, .ease = Ease::Linear, .onComplete = [this] { done += "new"; }});
  // The new move ends after 0.2 + 0.5 seconds, at about frame 42; an old one still alive would
  // reach 999 at frame 60.
  Frames(60);
  EXPECT_EQ(done, "abnew");
  EXPECT_EQ(node.localPosition.x, 10);
}

TEST_F(Tweens, AreGoneBeforeTheirCompletionWhichMayStartOrStopOthers) {
  Node& other = node.AddChild("other");
  MoveBy(node, X(10), {.time = 0.1f, .onComplete = [&] {
                         EXPECT_FALSE(IsRunning(node));
                         Stop(other);
                         MoveBy(node, X(10), Linear(0.1f, "next"));
                       }});
  // Due to end in the same frame as the move above, so the stop must take effect within that
  // frame.
  MoveBy(other, X(10), Linear(0.1f, "stopped"));
  Frames(12);
  EXPECT_EQ(done, "next");
  EXPECT_EQ(node.localPosition.x, 20);
}

TEST_F(Tweens, ACompletionMayStartSoManyThatTheListMoves) {
  const std::string note(40, 'n');
  MoveBy(node, X(10), {.time = 0.1f, .onComplete = [this, note] {
                         for (int i = 0; i < 2000; ++i) ScaleTo(node, Vec3(2), Linear(0.1f));
                         done = note;  // the completion itself must have stayed put
                       }});
  Frames(7);
  EXPECT_EQ(done, note);
  Frames(7);
  EXPECT_EQ(node.localScale, Vec3(2));
  EXPECT_FALSE(IsRunning(node));
}

TEST_F(Tweens, WaitWhileHiddenAndThroughTheirDelay) {
  node.SetActive(false);
  ScaleFrom(node, Vec3(3), {.time = 0.5f, .delay = 0.5f, .ease = Ease::Linear});
  Frames(100);
  node.SetActive(true);
  Frames(29);
  EXPECT_EQ(node.localScale.x, 3);
  // Of 45 visible frames 30 are delay, and 15 are half the duration: midway from 3 to 1. The 100
  // hidden frames count for nothing.
  Frames(16);
  EXPECT_NEAR(node.localScale.x, 2, 1e-3);
}

TEST_F(Tweens, WholeTurnsReallySpinEveryTime) {
  for (int round = 0; round < 2; ++round) {
    // The second round starts already facing the way the target faces, and must still turn.
    RotateTo(node, Z(720), Linear(1));
    Frames(45);
    EXPECT_NEAR(node.localAngles.z, 540, 0.01);
    Frames(15);
  }
}

TEST_F(Tweens, APathRunsFromThePresentPlaceAtAnEvenPace) {
  MoveAlong(node, {{100, 0, 0}, {400, 0, 0}}, Linear(1));
  Frames(30);
  // Half of the whole 400 units; equal time for each leg would give 100.
  EXPECT_NEAR(node.localPosition.x, 200, 1);
  Frames(30);
  EXPECT_EQ(node.localPosition, Vec3(400, 0, 0));
}

TEST(Easing, MatchesKnownValues) {
  const std::tuple<Ease, float, float> cases[] = {
      {Ease::OutExpo, 0.5f, 0.96875f}, {Ease::OutBack, 0.5f, 1.0877f},     {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InCirc, 0.6f, 0.2f},      {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::OutElastic, 0.5f, 1.015625f}};
  for (const auto& [ease, t, value] : cases) EXPECT_NEAR(Eased(ease, t), value, 1e-3) << static_cast<int>(ease);
}

}  // namespace
}  // namespace engine::tween
