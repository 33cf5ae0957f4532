/*
 * Steps small hand-built scenes through time to check popup windows, the text field filter and the
 * scene switcher. The popup tests share a fixture that clears the world when it ends, while the
 * others clear it themselves, since nodes live in one global world. Animations advance only
 * through Frames, so expectations follow enough frames for them to finish.
 */
#include <gtest/gtest.h>

#include "core/message_window.h"
#include "core/scene_switcher.h"
#include "core/small_components.h"
#include "engine/engine.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_field.h"

namespace {

using TweenType = MessageWindow::TweenType;

// An eighth of a second is exact in binary, so eight steps add up to exactly one second.
void Frames(int count, float seconds = 0.125f) {
  while (count-- > 0) engine::world::Step(seconds);
}

struct Hook : engine::Component {
  void Heard() { action(); }
  void Receive(engine::Message& message) override { ENGINE_ANSWER(message, Heard); }

  engine::Action action;
};

struct Popup : testing::Test {
  Popup() {
    // The resting place is away from the origin, so an animation that ends at zero is noticed.
    popup.window = root.AddChild("Window", {10, 20});
    popup.window->SetActive(false);
    popup.openTweenType = popup.closeTweenType = TweenType::Scale;
  }
  ~Popup() override { engine::world::Clear(); }

  // Declared before popup, whose initialiser uses it.
  engine::Node& root = engine::world::NewNode("Popup");
  MessageWindow& popup = root.Add<MessageWindow>();
};

TEST_F(Popup, EveryAnimationComesBackToTheRestingPlace) {
  for (int open = 0; open <= 6; ++open) {
    for (int close = 0; close <= 6; ++close) {
      popup.openTweenType = TweenType{open};
      popup.closeTweenType = TweenType{close};
      // The second round starts from whatever the first left behind, so a drift in place or size
      // shows.
      for (int round = 0; round < 2; ++round) {
        popup.Open();
        Frames(6);
        EXPECT_TRUE(popup.GetWindowActiveInHierarchy());
        EXPECT_LT(glm::distance(popup.window->localPosition, {10, 20, 0}), 0.01f) << open << close;
        EXPECT_LT(glm::distance(popup.window->localScale, {1, 1, 1}), 0.01f) << open << close;
        popup.Close();
        Frames(6);
        EXPECT_FALSE(popup.GetWindowActiveInHierarchy());
      }
    }
  }
}

TEST_F(Popup, ARequestDuringAnAnimationOnlySetsTheFlag) {
  popup.Open();
  popup.Close();
  Frames(12);
  // The window stays up although the flag says closed, because the opening was still running when
  // Close came.
  EXPECT_TRUE(popup.GetWindowActiveInHierarchy());
  EXPECT_FALSE(popup.openFlag());
}

TEST_F(Popup, CloseHooksRunBeforeItHidesAndMayEmptyTheirList) {
  int heard = 0;
  root.Add<Hook>().action = [&] {
    ++heard;
    EXPECT_TRUE(popup.GetWindowActiveInHierarchy());
    popup.closeFinishMethodList.clear();
  };
  // The same hook stands twice; the first call empties the list, so the second must not run.
  popup.closeFinishMethodList.assign(2, {root, "Heard"});
  popup.Open();
  Frames(6);
  popup.Close();
  Frames(6);
  EXPECT_EQ(heard, 1);
}

TEST_F(Popup, ASelfCloseThatLandsOnZeroClosesOnTheNextFrame) {
  popup.openTweenType = TweenType::None;
  popup.autoCloseTime = 1;
  Frames(1);
  popup.Open();
  // Eight steps use up the one second exactly, and a rest of zero still counts as open until the
  // next frame.
  Frames(8);
  EXPECT_TRUE(popup.openFlag());
  Frames(1);
  EXPECT_FALSE(popup.openFlag());
}

TEST(InputCheckIllegal, KeepsSeparatorsOutOfAField) {
  engine::Node& node = engine::world::NewNode("Field");
  auto& field = node.Add<engine::TextField>();
  node.Add<InputCheckIllegal>();
  field.value("a&b_c");
  field.onChange();
  EXPECT_EQ(field.value(), "abc");
  engine::world::Clear();
}

TEST(SceneSwitcher, ShowsOneSubtreeAtATime) {
  using enum SceneManager::Scene;
  auto& switcher = engine::world::NewNode("Switcher").Add<SceneManager>();
  engine::Node &title = engine::world::NewNode("Title"), &play = engine::world::NewNode("Game");
  switcher.sceneObject = {{Title, title}, {Game, play}};
  switcher.load = engine::world::NewNode("Load").Add<LoadManager>();
  // The switcher and its loader refer to each other, so both links are set before the first frame.
  switcher.load->scene = switcher;
  switcher.load->background = switcher.load->node().Add<engine::Sprite>();
  Frames(20);
  EXPECT_TRUE(title.activeSelf() && !play.activeSelf());
  switcher.SceneChange(Game);
  Frames(20);
  EXPECT_TRUE(!title.activeSelf() && play.activeSelf() && !switcher.load->node().activeSelf());
  engine::world::Clear();
}

}  // namespace
