/*
 * Checks the foundation helpers in two groups: plain functions for text, collections, geometry and
 * textures, called directly, and components that need a world, run through a fixture that steps it
 * frame by frame. Many of the cases pin down edges that callers can come to rely on: null against
 * empty, a limit reached exactly, a name that is not found.
 */
#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/io/log.h"
#include "engine/scene/world.h"
#include "engine/ui/collider.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "foundation/ui/breath_move.h"
#include "foundation/ui/draw_view.h"
#include "foundation/ui/flick.h"
#include "foundation/ui/mesh_merger.h"
#include "foundation/ui/sprite_animation.h"
#include "foundation/ui/touch_utility.h"
#include "foundation/ui/widget_helpers.h"
#include "foundation/util/aspect.h"
#include "foundation/util/geometry.h"
#include "foundation/util/scene_nodes.h"
#include "foundation/util/strings.h"
#include "foundation/util/textures.h"
#include "foundation/util/transforms.h"

namespace {

using namespace engine;
using namespace Halvenor::Basic;
using testing::ElementsAre;

enum class Fur { Tabby = 3, Calico };
// The parameter is there for its type alone and its value goes unread. Calico is given no label,
// which the test of ToLabel needs.
std::vector<Halv::EnumMember<Fur>> EnumMembers(Fur) {
  return {{Fur::Tabby, "Tabby", {{"とら"}}}, {Fur::Calico, "Calico"}};
}

struct Litter {
  std::string mother;
  std::vector<int> weights;
  RECORD_FIELDS(mother, weights)
};

TEST(Texts, CountCharactersAndReplaceInOrder) {
  using namespace Halv::StringCustom;
  // Positions count characters, not bytes: each of these takes three bytes in UTF-8, yet 2 skips
  // two whole characters.
  EXPECT_EQ(SubstringMiddle("あいうえおか", 2, 3), "いうえ");
  EXPECT_EQ(SubstringMiddle("abc", 4), "");
  // A length beyond the end is cut to what there is, so the right part is the whole word.
  EXPECT_EQ(SubstringRight("ねこ", 5) + SubstringLeft("ねこ", 1), "ねこね");
  EXPECT_EQ(Append("a", std::optional<int>(), 12, true), "a12True");
  EXPECT_EQ(Append("", {"a", "b"}), "");
  // An empty replacement leaves its mark standing, and "#1" is replaced inside "#10" as well,
  // which leaves the "x0".
  EXPECT_EQ(OrderReplace("#0 #1 #10", {"", "x"}), "#0 x x0");
  // The mother element is absent, which is accepted; the unclosed one below is not.
  EXPECT_THAT(ToXmlObject<Litter>("<L><weights><int>90</int><int>95</int></weights></L>").weights, ElementsAre(90, 95));
  EXPECT_ANY_THROW(ToXmlObject<Litter>("<L><mother></L>"));

  // Case matters, so "calico" matches no name and the first member comes back, unless the caller
  // gives a fallback as on the next line.
  EXPECT_EQ(Enum::Parse<Fur>("calico"), Fur::Tabby);
  EXPECT_EQ(Enum::Parse("Sphynx", Fur::Calico), Fur::Calico);
  EXPECT_EQ(Halv::Ext::ToLabel(Fur::Tabby), "とら");
  EXPECT_THROW(Halv::Ext::ToLabel(Fur::Calico), std::invalid_argument);
}

TEST(Collections, TellAbsentFromEmpty) {
  using namespace Halv::CollectionsCustom;
  const LogCapture log;
  std::optional<Dictionary> table;
  // Three entries make no whole pairs: the result is null, but the table passed in has still been
  // created, empty.
  EXPECT_EQ(CollectionToDictionary<std::string>(table, {"a", "1", "b"}), nullptr);
  EXPECT_TRUE(table && table->empty());
  EXPECT_EQ(CollectionToDictionary({"a", "1"})->at("a"), "1");
  EXPECT_ANY_THROW(CollectionToDictionary({"a", "1", "a", "2"}));

  auto list = ToList<std::optional<int>>(0, std::nullopt);
  // The list holds 0 and a null, so index 2 lies past its end and counts as null too; the value 0
  // does not.
  EXPECT_TRUE(!IsNullOrEmpty(&*list, 0) && IsNullOrEmpty(&*list, 1) && IsNullOrEmpty(&*list, 2));
  EXPECT_THAT(*RemoveAtNull(&*list), ElementsAre(0));
  EXPECT_FALSE(ToList<int>());
}

TEST(Geometry, LetterboxesAndRanges) {
  // Each case is screen, proportion, and the share of the screen used. At 9:16 a width of 1080
  // needs a height of 1920, which is 0.8 of 2400; in the next, a height of 2048 needs 1152 of the
  // 1536 across, or 0.75.
  const std::tuple<Vec2, Vec2, Vec2> cases[] = {{{1080, 2400}, {9, 16}, {1, 0.8}},
                                                {{1536, 2048}, {9, 16}, {0.75, 1}},
                                                {{2400, 1080}, {16, 9}, {0.8, 1}},
                                                {{480, 800}, {3, 5}, {1, 1}},
                                                {{500, 500}, {1, 1}, {1, 1}}};
  for (const auto& [screen, proportion, size] : cases) {
    EXPECT_NEAR(glm::distance(Halvenor::Basic::Camera::Aspect::Letterbox(screen, proportion).size(), size), 0, 1e-5)
        << screen.x;
  }
  // Fractions are cut towards zero; rounding down would give -3.
  EXPECT_EQ(Vector::ToPoint({2.9f, -2.9f}).ToString(), "(2, -2)");
  Halv::SpeedPerTime open;
  // The default limit is 5 on either side and includes 5 itself, unless false is passed.
  EXPECT_TRUE(open.RangeDistance(5) && open.RangeDistance(-5) && !open.RangeDistance(6) &&
              !open.RangeDistance(5, false));
}

TEST(Textures, RubbishGivesThePlaceholder) {
  // Bytes that are no image give a placeholder, while no bytes at all give null, so callers have
  // two failures to tell apart.
  EXPECT_TRUE(ExtensionMethod::isPlaceholder(Halv::ByteCustom::ToTexture2D("<html>").get()));
  EXPECT_FALSE(ExtensionMethod::isPlaceholder(Halv::ByteCustom::ToTexture2D(Image(8, 8, ~0u).EncodePng()).get()));
  EXPECT_EQ(Halv::ByteCustom::ToTexture2D(""), nullptr);
}

class Library : public testing::Test {
 protected:
  ~Library() override { world::Clear(); }
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      // Input queued by a test is taken up here, so it has to come before the step that reacts to
      // it.
      input::BeginFrame();
      world::Step();
    }
  }

  Node& parent = world::NewNode("parent");
  Node& node = parent.AddChild("node");
};

TEST_F(Library, SafeRemovalHidesAtOnceAndSettersMindTheirSpace) {
  parent.localPosition = {1, 2, 3};
  Halv::TransformCustom::SetPositionY(node, 5);
  // The height set is in world space: 5 less the parent's 2 is 3, and the other axes stay as they
  // were.
  EXPECT_EQ(node.localPosition, Vec3(0, 3, 0));

  const Ref<Node> copy = SceneNode::Clone(&node);
  SceneNode::Destroy(copy, 1);
  // The copy has left its parent at once, though it lives on, inactive, for the second asked for:
  // still there after 58 frames, gone by 62.
  EXPECT_EQ(parent.ChildCount(), 1);
  Frames(58);
  EXPECT_TRUE(copy && !copy->activeSelf());
  Frames(4);
  EXPECT_FALSE(copy);
}

TEST_F(Library, BreathingWaitsAndLeavesStillAxesAlone) {
  auto& breath = node.Add<BreathMove>();
  breath.startTime = 0.5f;
  breath.posMoveRadius = {9, 5, 0};
  breath.posMoveSpeed = {0, 2, 0};
  Frames(29);
  EXPECT_EQ(node.localPosition.y, 0);
  node.localPosition.x = 7;
  Frames(48);
  // After 77 frames less 30 of waiting, 47/60 of a second at speed 2 is about 1.57 radians, a
  // quarter turn, where y is at its full radius of 5. The x axis has a radius but no speed, so the
  // 7 written by hand stays.
  EXPECT_NEAR(glm::distance(node.localPosition, Vec3(7, 5, 0)), 0, 0.01);
}

TEST_F(Library, AnOrderOfPatternsLoopsWithoutItsFirst) {
  auto& animation = node.Add<Halv::WidgetSpriteAnimation>();
  animation.sprite = node.Add<Sprite>();
  for (const char* name : {"cat1_", "cat2_", "cat3_"}) animation.patternList.push_back({name, name, 1, 0});
  animation.play = animation.order = animation.roop = true;
  animation.ChangeAnimation("cat1_");
  std::string seen;
  // The digit is read before each step, so the first is the one ChangeAnimation set. After cat3
  // the loop goes back to cat2, never to cat1.
  for (int i = 0; i < 7; ++i, Frames(1)) seen += animation.sprite->spriteName()[3];
  EXPECT_EQ(seen, "1233233");

  int finished = 0;
  animation.roop = false;
  animation.finish = [&] { ++finished; };
  // Long enough to finish the pass under way and to show that finish is not called again
  // afterwards.
  Frames(9);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(animation.sprite->spriteName(), "cat3_1");
}

TEST_F(Library, AColliderCoversItsLabelWhateverThePivot) {
  auto& fit = node.Add<Halv::WidgetLabelCollider>();
  fit.targetLabel = node.Add<Label>();
  fit.targetCollider = node.Add<BoxCollider>();
  fit.targetLabel->text("Mikan");
  fit.targetLabel->pivot = Pivot::BottomRight;
  Frames(1);
  EXPECT_GT(fit.targetCollider->size.x, 0);
  // The pivot is the bottom right corner, so the middle of the words lies half their width to the
  // left and half their height up: words of 60 by 20 would give (-30, 10).
  EXPECT_EQ(fit.targetCollider->center, fit.targetLabel->PrintedSize() * Vec2(-0.5f, 0.5f));
}

TEST_F(Library, ClicksRunOut) {
  auto& touch = node.Add<TouchUtility>();
  touch.limit = 2;
  std::vector<bool> clicks;
  for (int i = 0; i < 3; ++i) {
    touch.OnClick();
    clicks.push_back(touch.GetClick());
  }
  EXPECT_THAT(clicks, ElementsAre(true, true, false));
}

TEST_F(Library, AFlickKeepsItsGripAndLetsGoOnArrival) {
  node.Add<Flick>();
  input::PressPointer({250, 400});
  Frames(30);
  input::MovePointer({350, 400});
  Frames(2);
  input::ReleasePointer({350, 400});
  Frames(120);
  // The pointer went 100 to the right, and the node must cover all of it even though the release
  // comes two frames after the move.
  EXPECT_NEAR(node.position().x, 100, 0.02);
  EXPECT_EQ(node.parent(), &parent);
}

TEST_F(Library, MergedMeshesFollowTheirSources) {
  node.Add<MeshFilter>().mesh = {.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, .triangles = {0, 1, 2}};
  Node& second = node.Copy();
  const SkinnedMesh& merged = parent.Add<MeshMerger>().Regist(parent.GetAllInChildren<MeshFilter>());
  // Moved only after the merge, so the merged mesh must read its sources' places afresh.
  second.localPosition.x = 10;
  EXPECT_THAT(merged.mesh.triangles, ElementsAre(0, 1, 2, 3, 4, 5));
  // The second mesh's indices are shifted by the first one's three vertices, so vertex 4 is its
  // (1, 0, 0), moved by 10.
  EXPECT_EQ(merged.WorldVertex(4), Vec3(11, 0, 0));
}

TEST_F(Library, TheOverlayShowsTheLastLinesButNoWarnings) {
  const LogCapture log;
  const Label& label = parent.AddChild("Debug").AddChild("Text").Add<Label>();
  {
    const BuildScope building;
    node.Add<DrawView>().isScreen = true;
  }
  for (int i = 0; i <= 30; ++i) LogError("line {}", i);
  // Logged last, so it would stand at the end of the text if warnings were shown.
  LogWarning("careful");
  Frames(1);
  EXPECT_THAT(label.text(), testing::ContainsRegex("FPS : [0-9.]+\nError : line 1\n"));
  EXPECT_THAT(label.text(), testing::EndsWith("line 30\n"));
}

}  // namespace
