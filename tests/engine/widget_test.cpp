#include <gmock/gmock.h>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/camera.h"
#include "engine/ui/collider.h"
#include "engine/ui/drop_down.h"
#include "engine/ui/frame_animator.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/particles.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/survey.h"
#include "engine/ui/text_field.h"
#include "engine/ui/widget_tween.h"

namespace engine {
namespace {

class Widgets : public testing::Test {
 protected:
  ~Widgets() override { world::Clear(); }

  static void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) {
      input::BeginFrame();
      RoutePointer();
      world::Step();
    }
  }
  static void Drag(Vec2 from, Vec2 to, int steps = 10) {
    input::PressPointer(WorldToScreen(from));
    Frames();
    for (int i = 1; i <= steps; ++i) {
      input::MovePointer(WorldToScreen(Lerp(from, to, float(i) / steps)));
      Frames();
    }
    input::ReleasePointer(WorldToScreen(to));
    Frames();
  }
  static void Tap(Vec2 at) { Drag(at, at, 0); }

  Button& AddButton(Node& parent, std::string name, Vec2 at = {0, 0}) {
    Node& node = parent.AddChild(name, at);
    node.Add<BoxCollider>(Vec2(100, 100));
    node.Add<Widget>().size = {100, 100};
    Button& button = node.Add<Button>();
    button.onClick += [this, name] { clicks += name; };
    return button;
  }
  // A window 200 high on rows 100 high, named from "0".
  ScrollView& AddList(int rows) {
    Node& list = root.AddChild("list");
    list.Add<Panel>().clipSize = {300, 200};
    for (int i = 0; i < rows; ++i) AddButton(list, std::to_string(i), {0, 50 - 100 * i});
    return list.Add<ScrollView>();
  }

  Node& root = world::NewNode("root");
  std::string clicks;
};

TEST_F(Widgets, AClickInsideOneFrameSpansTwo) {
  input::PressPointer({10, 10});
  input::MovePointer({12, 10});
  input::ReleasePointer({12, 10});
  Frames();
  EXPECT_EQ(input::Touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(input::Touches()[0].position, Vec2(10, 10));
  Frames();
  EXPECT_EQ(input::Touches()[0].phase, TouchPhase::Ended);
  Frames();
  EXPECT_TRUE(input::Touches().empty());
}

TEST_F(Widgets, AFlickInsideOneFrameIsSeenToMove) {
  input::PressPointer({100, 100});
  input::MovePointer({100, 160});
  input::ReleasePointer({100, 160});
  for (const auto phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}) {
    input::BeginFrame();
    ASSERT_EQ(input::Touches().size(), 1u);
    EXPECT_EQ(input::Touches()[0].phase, phase);
  }
}

TEST_F(Widgets, OnlyTheTopmostIsClickedAndNeverAfterADrag) {
  AddButton(root, "back");
  Button& front = AddButton(root, "front");
  front.face = front.node().AddChild("face");
  Drag({0, 0}, {3, 3});
  Drag({0, 0}, {30, 0});
  front.enabled(false);
  Tap({0, 0});
  EXPECT_NEAR(front.face->localScale.x, 1, 1e-5);
  front.node().localScale.y = 0;
  Tap({0, 0});
  EXPECT_EQ(clicks, "frontback");
}

TEST_F(Widgets, AButtonDestroyedWhileHeldIsForgotten) {
  Node& node = AddButton(root, "gone").node();
  input::PressPointer(WorldToScreen({0, 0}));
  Frames();
  node.DestroyNow();
  input::ReleasePointer(WorldToScreen({0, 0}));
  Frames(2);
  EXPECT_EQ(clicks, "");
}

TEST_F(Widgets, RaysGoByZAndSkipWhatIsClipped) {
  Node& near = AddButton(root, "near").node();
  near.localPosition.z = -1;
  AddButton(root, "far").node().Get<Widget>()->depth = 9;
  EXPECT_EQ(Raycast(WorldToScreen({40, 0}))->node().name, "near");
  root.Add<Panel>().clipSize = {50, 50};
  EXPECT_EQ(Raycast(WorldToScreen({40, 0})), nullptr);
}

// A base class is known by the component's class, cast once: the answer must be the cast's, for any class in any place,
// the first time and every time after.
TEST_F(Widgets, ANodesWidgetIsItsFirstOfAnyClass) {
  struct HeardLabel : PointerListener, Label {};  // the widget is not at the start of the object
  Node& mixed = root.AddChild("mixed");
  mixed.Add<BoxCollider>();
  mixed.Add<Button>();
  const HeardLabel& heard = mixed.Add<HeardLabel>();
  mixed.Add<Sprite>();
  root.AddChild("bare").Add<Button>();
  const auto cast = [](const Node& node) -> const Widget* {
    for (const auto& component : node.components()) {
      if (const auto* widget = dynamic_cast<const Widget*>(component.get())) return widget;
    }
    return nullptr;
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (const Node* node : {&mixed, &root.Child(1), &root}) EXPECT_EQ(node->Get<Widget>(), cast(*node));
    EXPECT_EQ(mixed.Get<Widget>(), &heard);
  }
}

// A label's words lie where its pivot aligns them within its box, which is where they are drawn.
TEST_F(Widgets, ALabelsWordsLieWhereItsPivotAlignsThem) {
  Label& label = root.AddChild("label").Add<Label>();
  label.size = {200, 60};
  label.text("Cat");
  const Vec2 printed = label.PrintedSize();
  ASSERT_GT(printed.x, 0);
  ASSERT_LT(printed.x, label.size.x);
  for (const auto& [pivot, corner] : {std::pair(Pivot::TopLeft, Vec2(0, 1)),
                                      {Pivot::Center, {0.5f, 0.5f}},
                                      {Pivot::BottomRight, {1, 0}},
                                      {Pivot::Top, {0.5f, 1}}}) {
    label.pivot = pivot;
    const Rect bounds = label.Bounds(), words = label.PrintedBounds();
    const Vec2 free = bounds.size() - printed;
    EXPECT_EQ(words.size(), printed);
    EXPECT_EQ(words.min, bounds.min + free * corner) << static_cast<int>(pivot);
  }
}

// Each line's letters lie within the words' box, one letter tall, stacked from its top, as wide as the line itself.
TEST_F(Widgets, ALabelsLinesLieWithinItsWords) {
  Label& label = root.AddChild("label").Add<Label>();
  label.size = {300, 0};
  label.fontSize = 20;
  label.text("A longer first line\nshort");
  const Rect words = label.PrintedBounds();
  const std::vector<Rect> lines = label.PrintedLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_FLOAT_EQ(lines[0].max.y, words.max.y);
  for (const Rect& line : lines) {
    EXPECT_FLOAT_EQ(line.size().y, label.fontSize);
    EXPECT_GE(line.min.x, words.min.x - 0.01f);
    EXPECT_LE(line.max.x, words.max.x + 0.01f);
    EXPECT_GE(line.min.y, words.min.y - 0.01f);
  }
  EXPECT_LT(lines[1].max.y, lines[0].min.y + 0.01f);
  EXPECT_LT(lines[1].size().x, lines[0].size().x / 2);
  label.text("");
  EXPECT_THAT(label.PrintedLines(), testing::IsEmpty());
}

TEST_F(Widgets, AListGlidesSpringsBackAndKeepsItsWindow) {
  AddButton(root, "backdrop").node().Get<BoxCollider>()->size = {480, 800};
  ScrollView& view = AddList(5);
  Drag({120, -50}, {120, 50});  // beside the rows
  EXPECT_NEAR(view.offset(), 100, 12);
  Frames(120);
  EXPECT_GT(view.offset(), 180);
  input::TurnWheel(-20);
  Frames(60);
  EXPECT_NEAR(view.offset(), 300 + view.padding, 0.01);
  Tap({0, -50});
  Tap({0, 150});  // a row that has scrolled out of the window
  EXPECT_EQ(clicks, "4backdrop");

  view.ResetPosition();
  Drag({0, 50}, {0, -90});
  EXPECT_THAT(view.offset(), testing::AllOf(testing::Lt(-20), testing::Gt(-100)));
  Frames(90);
  EXPECT_NEAR(view.node().localPosition.y, 0, 0.01);
}

TEST_F(Widgets, AListIgnoresDragsWhenShortOrCovered) {
  ScrollView& brief = AddList(2);
  Drag({0, -50}, {0, 50});
  EXPECT_EQ(brief.offset(), 0);
  ScrollView& covered = AddList(9);
  AddButton(root, "cover");
  Drag({0, -40}, {0, 40});
  EXPECT_EQ(covered.offset(), 0);
}

TEST_F(Widgets, ASliderFiresOnlyOnAChange) {
  root.Add<BoxCollider>(Vec2(120, 40));
  Slider& slider = root.Add<Slider>();
  std::vector<float> heard;
  slider.onChange += [&] { heard.push_back(slider.value()); };
  Frames(2);
  Tap({25, 0});
  Drag({25, 0}, {200, 0}, 2);
  EXPECT_THAT(heard, testing::ElementsAre(0.75f, 1));
}

TEST_F(Widgets, AFieldEditsByCharacterInTheOrderTyped) {
  root.Add<BoxCollider>(Vec2(120, 40));
  TextField& field = root.Add<TextField>();
  field.label = root.Add<Label>();
  field.characterLimit = 3;
  int submits = 0;
  field.onSubmit += [&] { ++submits; };
  Tap({0, 0});
  input::Type("ね\tこねこ");
  input::PressKey(Key::Backspace);
  input::PressKey(Key::Backspace);
  input::Type("ず");
  input::Compose("み");
  Frames(4);
  EXPECT_EQ(field.label->text(), "ねずみ");
  Tap({0, 300});
  input::Type("x");
  Frames();
  EXPECT_EQ(field.value(), "ねず");
  EXPECT_EQ(submits, 1);
}

TEST_F(Widgets, ADropDownOpensAboveEverythingAndSwallowsTheClosingClick) {
  AddButton(root, "under", {0, -100}).node().Add<Panel>(500);
  root.Add<BoxCollider>(Vec2(120, 40));
  DropDown& choice = root.Add<DropDown>();
  choice.items = {"one", "two"};
  Tap({0, 0});
  Tap({0, -95});
  EXPECT_EQ(choice.value(), "two");
  Tap({0, 0});
  Tap({0, -145});
  EXPECT_FALSE(choice.isOpen());
  EXPECT_EQ(clicks, "");
}

TEST_F(Widgets, ATweenDisablesItselfAndPlaysAgain) {
  AlphaTween& fade = root.Add<AlphaTween>();
  const Panel& panel = root.Add<Panel>();
  fade.to = 0;
  fade.delay = 0.5f;
  int finishes = 0;
  fade.onFinished += [&] { ++finishes; };
  Frames(60);
  EXPECT_NEAR(panel.alpha, 0.5f, 0.02f);
  fade.duration = 0;
  Frames();
  EXPECT_EQ(panel.alpha, 0);
  EXPECT_FALSE(fade.enabled());
  fade.Restart();
  EXPECT_EQ(panel.alpha, 1);
  Frames(40);
  EXPECT_EQ(finishes, 2);
}

TEST_F(Widgets, AnimatorsAndParticlesEnd) {
  FrameAnimator& animator = root.Add<FrameAnimator>();
  animator.sprite = root.Add<Sprite>();
  animator.clips = {{"fill", {"star_off", "star_on"}, 0.1f, false}};
  animator.onFinished += [this] { clicks += "done"; };
  Particles& sparks = root.Add<Particles>();
  sparks.rate = 30;
  sparks.duration = 0.5f;
  sparks.Play();
  Frames(50);
  EXPECT_TRUE(sparks.isPlaying());
  Frames(20);
  EXPECT_FALSE(sparks.isPlaying());
  // An idle spray takes no turns until it is played again.
  sparks.rate = 0;
  sparks.burst = 3;
  sparks.Play();
  Frames(40);
  EXPECT_FALSE(sparks.isPlaying());
  EXPECT_EQ(animator.sprite->spriteName(), "star_on");
  EXPECT_EQ(clicks, "done");
}

TEST_F(Widgets, ParticlesTakeAsManyDrawsWhateverTheirValues) {
  // Every spray draws from the sparks' stream, so one that took fewer would move all the others in a seeded run:
  // nine draws a particle on a disc and seven on a rectangle, one more for a starting angle, used or not.
  struct Shape {
    float radius;
    Vec2 speed, size, spin;
    bool worldSpace;
    int draws;
  };
  const Shape shapes[] = {
      {0, {0, 0}, {0, 0}, {0, 0}, false, 9},      // a flash: at rest, at the centre, all alike
      {0, {0, 0}, {0, 0}, {0, 0}, true, 9},       // a flash that stays behind
      {5, {0, 0}, {0, 0}, {0, 0}, false, 9},      // born across a disc
      {0, {10, 20}, {0, 0}, {0, 0}, false, 9},    // flung out
      {0, {0, 0}, {30, 20}, {0, 0}, true, 7},     // born across a rectangle, and stays behind
      {0, {0, 0}, {0, 0}, {-90, 90}, false, 10},  // turning
  };
  for (int row = 0; const Shape& shape : shapes) {
    SCOPED_TRACE(row++);
    Particles& sparks = root.AddChild("sparks").Add<Particles>();
    sparks.burst = 3;
    sparks.radius = shape.radius;
    sparks.speed = shape.speed;
    sparks.size = shape.size;
    sparks.spin = shape.spin;
    sparks.worldSpace = shape.worldSpace;
    random::Seed(11);
    RandomSource expected = random::Decoration();
    expected.Skip(3 * shape.draws);
    sparks.Play();
    EXPECT_EQ(random::Decoration().Next(), expected.Next());
  }
}

TEST_F(Widgets, SparksDrawTheTopBitsOfEachNumber) {
  // A range is drawn from the top 24 bits of the stream's next number, whatever shortcut works them out: a seeded
  // run's sparks, and so its pictures, depend on it.
  for (const std::uint64_t seed : {0ull, 11ull, ~0ull}) {
    RandomSource stream(seed), reference(seed);
    for (int i = 0; i < 1000; ++i) {
      const float share = static_cast<float>(reference.Next() >> 40) / ((1 << 24) - 1);
      ASSERT_EQ(stream.Across(-3, 8), -3 + 8 * share) << seed << " " << i;
    }
  }
}

}  // namespace
}  // namespace engine
