/*
 * Runs nodes and components through world::Step and compares the hooks that ran, in order, with an
 * expected list. Probe appends a line to the shared trace for its hooks and message handlers, then
 * runs the action registered under that text, which lets a test change the tree in the middle of a
 * turn. Take empties trace as it reads it, so tests call it after their setup to leave out the
 * creation hooks. Routines, placement and DateTime are checked here too.
 */
#include <gmock/gmock.h>

#include "engine/core/fault.h"
#include "engine/engine.h"
#include "engine/io/log.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::vector<std::string> trace;
std::vector<std::string> Take() { return std::exchange(trace, {}); }

class Probe : public Component {
 public:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnFrame() override { Note("frame"); }
  void OnLateFrame() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void Receive(Message& message) override { ENGINE_ANSWER(message, Plain, Either, Number); }

  void Plain() { Note("plain"); }
  void Either() { Note("none"); }
  void Either(const std::string& text) { Note("text " + text); }
  void Number(int value) { Note(std::to_string(value)); }

  // The line is recorded before the action runs, so whatever the action sets off is listed after
  // its cause.
  void Note(const std::string& what) {
    trace.push_back(node().name + " " + what);
    if (const auto action = actions.find(what); action != actions.end()) action->second();
  }

  std::map<std::string, Action> actions;
  Ref<Node> inside, outside;
};

// No OnStart of its own.
class Ticker : public Component {
 public:
  void OnFrame() override { trace.push_back(node().name + " tick"); }
};

// Makes Rest public, so that a test can call it from outside the component.
class Sleeper : public Probe {
 public:
  using Component::Rest;
};

class Scene : public testing::Test {
  void TearDown() override {
    // The world goes first, since hooks that run while it is cleared would still append to trace.
    world::Clear();
    trace.clear();
  }
};

TEST_F(Scene, IsBuiltWholeThenCreatedThenStartedInTheOrderOfBuilding) {
  world::RegisterScene("One", [](Node& root) {
    // Node b is made before a, but a gets its Probe first. The expected lists begin with a, so the
    // order is that in which components were added, not nodes.
    Node& first = root.AddChild("b");
    root.AddChild("a").Add<Probe>();
    first.Add<Probe>();
    Node& hidden = root.AddChild("hidden");
    hidden.Add<Probe>();
    // Hidden before the building ends, this Probe gets no hook at all, not even create.
    hidden.SetActive(false);
    trace.push_back("built");
  });
  world::LoadScene("One");
  world::Step();
  EXPECT_THAT(Take(), ElementsAre("built", "a create", "a enable", "b create", "b enable", "a start", "b start",
                                  "a frame", "b frame", "a late", "b late"));
}

TEST_F(Scene, HeldReloadEndsTheOldSceneFirstAndSparesWhatIsKept) {
  // A disabled component is still created and destroyed, but hears neither enable nor disable.
  world::RegisterScene("One", [](Node& root) { root.AddChild("a").Add<Probe>().enabled(false); });
  world::RegisterScene("Extra", [](Node& root) { root.AddChild("extra"); });
  world::LoadScene("One");
  world::AddScene("Extra");
  world::Step();
  EXPECT_EQ(world::ActiveSceneName(), "One");
  const Ref<Node> extra = world::Find("extra"), kept = world::NewNode("kept");
  kept->KeepAcrossScenes();
  Take();

  const auto load = world::LoadScene("One");
  // While this is false the old scene stays whole: extra is still alive after the next Step, and
  // goes only once activation is allowed.
  load->allowActivation = false;
  world::Step();
  EXPECT_TRUE(extra && !load->done);
  load->allowActivation = true;
  world::Step();
  EXPECT_THAT(Take(), ElementsAre("a destroy", "a create"));
  EXPECT_TRUE(load->done && kept && !extra);
}

TEST_F(Scene, HidingItselfWhenCreatedPutsOffTheStart) {
  Ref<Node> node = world::NewNode("a");
  {
    // Holds the create hooks back until the block ends. Without it create would run inside Add,
    // before the action is registered.
    const BuildScope building;
    node->Add<Probe>().actions["create"] = [node] { node->SetActive(false); };
    node->AddChild("child").Add<Probe>();
  }
  world::Step();
  // The child gets no create yet, since its parent was hidden before its turn came. It is created
  // when first shown, whereas a, already created, then only hears enable.
  EXPECT_THAT(Take(), ElementsAre("a create"));
  node->SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("a enable", "child create", "child enable"));
  node->SetActive(false);
  EXPECT_TRUE(node->Child(0).activeSelf() && !node->Child(0).activeInHierarchy());
}

// Only what is active on the changing side hears of it, and in the order of building, not of the tree.
TEST_F(Scene, ShowingAndHidingASubtreeRunsItsActiveHooksInTheOrderOfBuilding) {
  Node& a = world::NewNode("a");
  Node& b = a.AddChild("b");
  Node& c = a.AddChild("c");
  Node& d = c.AddChild("d");
  Node& e = b.AddChild("e");
  // The Probes are added from the leaves up, so an order taken from the tree would give a
  // different list.
  for (Node* node : {&e, &d, &c, &b, &a}) node->Add<Probe>();
  // With c hidden by itself, toggling a must pass over both c and d; they hear nothing until c is
  // shown again.
  c.SetActive(false);
  world::Step();
  Take();
  a.SetActive(false);
  EXPECT_THAT(Take(), ElementsAre("e disable", "b disable", "a disable"));
  a.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("e enable", "b enable", "a enable"));
  c.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("d enable", "c enable"));
  a.SetActive(false);
  EXPECT_THAT(Take(), ElementsAre("e disable", "d disable", "c disable", "b disable", "a disable"));
  EXPECT_FALSE(d.activeInHierarchy());
}

// A hook may show another subtree in the middle of a wake: that one wakes whole, inside the hook, and the first goes on
// where it was, passing over what the hook destroyed.
TEST_F(Scene, AHookCanWakeAnotherSubtreeInTheMiddleOfAWake) {
  Node& root = world::NewNode("root");
  Probe& a = root.AddChild("a").Add<Probe>();
  Node& gone = root.AddChild("gone");
  gone.Add<Probe>();
  root.AddChild("b").Add<Probe>();
  Node& other = world::NewNode("other");
  for (const char* name : {"x", "y", "z"}) other.AddChild(name).Add<Probe>();
  other.SetActive(false);
  root.SetActive(false);
  world::Step();
  Take();
  // This runs while root is still waking: a has been enabled, gone and b have not. Therefore gone
  // hears only destroy, with no enable or disable, and b is enabled after x, y and z.
  a.actions["enable"] = [&] {
    other.SetActive(true);
    gone.DestroyNow();
  };
  root.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("a enable", "x enable", "y enable", "z enable", "gone destroy", "b enable"));
  // The action refers to gone, which no longer exists, so it must not run a second time.
  a.actions.clear();
  root.SetActive(false);
  EXPECT_THAT(Take(), ElementsAre("a disable", "b disable"));
}

TEST_F(Scene, DestructionWaitsForTheFramesEndUnlessAskedForAtOnce) {
  Ref<Probe> late = world::NewNode("a").Add<Probe>(), now = world::NewNode("b").Add<Probe>();
  // Destroy lets a finish the frame, so it still takes its late turn. DestroyNow ends b's Probe
  // inside its own frame hook, so b has no late turn.
  late->actions["frame"] = [late] { late->node().Destroy(); };
  now->actions["frame"] = [now] { now->DestroyNow(); };
  Take();
  world::Step();
  EXPECT_THAT(Take(), ElementsAre("a start", "b start", "a frame", "b frame", "b disable", "b destroy", "a late",
                                  "a disable", "a destroy"));
  // New objects may take over the freed ids; the old references must still read as empty. Only b's
  // component was destroyed, so its node can still be found.
  world::NewNode("reuses the ids").Add<Probe>();
  EXPECT_FALSE(late || now);
  EXPECT_NE(world::Find("b"), nullptr);
}

// The survivors of a destruction move up in the lists of turns, and must take their own state along.
TEST_F(Scene, TurnsFollowEachComponentAfterOthersAreDestroyed) {
  Ref<Probe> first = world::NewNode("a").Add<Probe>(), second = world::NewNode("b").Add<Probe>(),
             third = world::NewNode("c").Add<Probe>();
  world::Step();
  first->node().Destroy();
  world::Step();
  // By now b and c have moved up one place. If the disabled state stayed with the place instead of
  // the component, the wrong one would fall silent.
  third->enabled(false);
  Take();
  world::Step();
  second->node().SetActive(false);
  third->enabled(true);
  world::Step();
  EXPECT_THAT(Take(), ElementsAre("b frame", "b late", "b disable", "c enable", "c frame", "c late"));
}

// One without an OnStart starts at once and takes its turn in the first frame, between the others.
TEST_F(Scene, StartsWithoutAHookTakeTheirTurnsInOrder) {
  for (const char* name : {"a", "b", "c"}) {
    Node& node = world::NewNode(name);
    if (node.name == "b") {
      node.Add<Ticker>();
    } else {
      node.Add<Probe>();
    }
  }
  Take();
  world::Step();
  EXPECT_THAT(Take(), ElementsAre("a start", "c start", "a frame", "b tick", "c frame", "a late", "c late"));
}

// Resting leaves out the per-frame turns alone, and lasts through hiding and through the others' destruction.
TEST_F(Scene, ARestingComponentTakesNoTurnsButHearsTheRest) {
  Ref<Probe> gone = world::NewNode("a").Add<Probe>();
  Ref<Sleeper> sleeper = world::NewNode("b").Add<Sleeper>();
  world::Step();
  // Only frame and late stop. Hiding and showing the node still gives disable and enable, and does
  // not end the rest.
  sleeper->Rest(true);
  gone->node().Destroy();
  Take();
  world::Step();
  sleeper->node().SetActive(false);
  sleeper->node().SetActive(true);
  world::Step();
  EXPECT_THAT(Take(), ElementsAre("a frame", "a late", "a disable", "a destroy", "b disable", "b enable"));
  sleeper->Rest(false);
  world::Step();
  EXPECT_THAT(Take(), ElementsAre("b frame", "b late"));
}

TEST_F(Scene, ACopyPointsIntoItselfEvenFromCallbacks) {
  Node& original = world::NewNode("a");
  Probe& probe = original.Add<Probe>();
  probe.inside = original.AddChild("child");
  probe.outside = world::NewNode("elsewhere");
  // The action holds a Ref of its own. When the Probe is copied, that Ref must be turned to the
  // copy's child too, or sending Plain to the copy would rename the original's child.
  probe.actions["plain"] = [child = probe.inside] { child->name = "touched"; };
  Take();

  Node& copy = original.Copy();
  EXPECT_THAT(Take(), ElementsAre("a create", "a enable"));
  EXPECT_EQ(copy.Get<Probe>()->inside.get(), &copy.Child(0));
  EXPECT_EQ(copy.Get<Probe>()->outside.get(), probe.outside.get());
  copy.Send("Plain");
  EXPECT_EQ(copy.Child(0).name, "touched");
  EXPECT_EQ(probe.inside->name, "child");
}

// The ids allotted to a copy that fails part way come back for later objects, and no reference is taken in by them.
TEST_F(Scene, ACopyThatFailsGivesBackItsIds) {
  // Its deleted copy constructor makes Copy throw at the child, after ids may have been allotted
  // for the tree being copied.
  struct Fixed : Component {
    Fixed() = default;
    Fixed(const Fixed&) = delete;
  };
  Node& original = world::NewNode("a");
  Probe& probe = original.Add<Probe>();
  Node& child = original.AddChild("child");
  probe.inside = child.AddChild("grandchild");
  Ref<Fixed> fixed = child.Add<Fixed>();
  EXPECT_THROW(original.Copy(), std::logic_error);
  EXPECT_EQ(original.Child(0).ChildCount(), 1);

  // Made between the two copies, this node may take an id that the failed copy gave back. Neither
  // probe.inside nor the second copy may mistake it for the grandchild.
  const Ref<Node> later = world::NewNode("later");
  // With Fixed gone the same tree can be copied.
  fixed->DestroyNow();
  Node& copy = original.Copy();
  EXPECT_EQ(copy.Get<Probe>()->inside.get(), &copy.Child(0).Child(0));
  EXPECT_EQ(probe.inside->name, "grandchild");
  EXPECT_EQ(later->name, "later");
  EXPECT_FALSE(fixed);
}

TEST_F(Scene, MessagesPickTheFittingHandlerAndSkipHiddenNodes) {
  Node& node = world::NewNode("a");
  node.Add<Probe>().enabled(false);
  Take();
  // Plain takes no parameter, so the text is dropped. Either has two forms, and the presence of an
  // argument picks between them. The disabled Probe answers all of these.
  node.Send("Plain", "ignored");
  node.Send("Either");
  node.Send("Either", "x");
  node.SendValue("Number", 7);
  EXPECT_FALSE(node.Send("Misspelt"));
  EXPECT_THAT(Take(), ElementsAre("a plain", "a none", "a text x", "a 7"));

  node.SetActive(false);
  // Send reports whether something handled the message, so a hidden node gives false, while
  // Answers only tells whether a handler exists.
  EXPECT_FALSE(node.Send("Plain"));
  EXPECT_TRUE(node.Answers("Plain") && !node.Answers("Misspelt"));
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(Scene, AnExceptionEndsOneCallAndIsReported) {
  const LogCapture log;
  // Using an empty Ref throws. Step must catch that, record a fault naming the component and its
  // node, and go on to b.
  world::NewNode("a").Add<Probe>().actions["frame"] = [] { Ref<Node>()->SetActive(true); };
  world::NewNode("b").Add<Probe>();
  world::Step();
  EXPECT_THAT(Take(), testing::Contains("b frame"));
  EXPECT_THAT(TakeFault(), HasSubstr("Probe on \"a\""));
}

Routine Inner() {
  co_await Seconds(0.05f);
  trace.push_back("inner");
}

Routine Outer() {
  trace.push_back("first");
  // Outer goes on only when Inner has finished. That happens in the third Step, whose end then
  // also brings "end".
  co_await Inner();
  co_await EndOfFrame();
  trace.push_back("end");
  co_await NextFrame();
  trace.push_back("never");
}

TEST_F(Scene, ARoutineBeginsInsideTheCallAndDiesWithItsHost) {
  Component& host = world::NewNode("a").Add<Component>();
  host.Run(Outer());
  world::Step();
  world::Step();
  EXPECT_THAT(Take(), ElementsAre("first"));
  world::Step();
  EXPECT_THAT(Take(), ElementsAre("inner", "end"));
  // The routine is waiting for the next frame here; destroying its host drops it, so "never" is
  // not reached.
  host.node().DestroyNow();
  world::Step();
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(Scene, ReparentingCanKeepTheWorldPlacement) {
  Node& parent = world::NewNode("parent");
  parent.localPosition = {10, 0, -1};
  parent.localScale = Vec3(2);
  parent.localAngles.z = 90;
  Node& child = parent.AddChild("child", {5, 0}, -1);
  // The offset 5 is scaled to 10 and turned by 90 degrees onto y, then the parent's x of 10 is
  // added, giving (10, 10). The depth is only added, not scaled: -1 + -1 = -2.
  EXPECT_NEAR(glm::distance(child.position(), Vec3(10, 10, -2)), 0, 1e-4);
  child.SetParent(nullptr, Keep::World);
  child.SetParent(&parent, Keep::World);
  EXPECT_NEAR(glm::distance(child.localPosition, Vec3(5, 0, -1)), 0, 1e-4);
  // Putting a node under its own child would close a loop in the tree, so it is refused.
  EXPECT_THROW(parent.SetParent(&child), std::logic_error);
}

TEST(DateTime, ParsesFormatsAndRefusesWhatIsNoDate) {
  const DateTime leapDay = *DateTime::Parse("2024-02-29T23:59:58");
  EXPECT_EQ(leapDay.ToTicks(), UnixEpoch + 1'709'251'198 * TicksPerSecond);
  // Days count from Sunday as 0, so this Thursday is 4.
  EXPECT_EQ(leapDay.Weekday(), 4);
  EXPECT_EQ(DateTime::FromTicks(leapDay.ToTicks() + 2 * TicksPerSecond).Format(), "2024-03-01 00:00:00");
  // Month 257 would wrap to 1 in eight bits and pass for January, so the range must be checked
  // before narrowing.
  for (const char* text : {"", "2023-02-29", "2024-01", "2024-01-01 24:00:00", "2024-01-01x", "2024-257-01"}) {
    EXPECT_FALSE(DateTime::Parse(text)) << text;
  }
}

}  // namespace
}  // namespace engine
