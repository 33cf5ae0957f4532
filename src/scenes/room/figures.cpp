/*
 * Builds cats and the hamster as node trees and keeps their pictures moving. Liveliness sits on
 * the CatManager's own node, reads its motion and place late in the frame and poses just the body
 * beneath it, so the picture can hop, lean or leap without changing where the cat is. A cat has a
 * single picture, while the hamster is layered from parts and has a hidden animator for each
 * motion it is given. Icons differ from the others in their flags and go without emote marks.
 */
#include "scenes/room/figures.h"

#include "engine/ui/widget_tween.h"
#include "room/hamster_animation.h"
#include "scenes/kit/kit.h"

namespace scenes {
namespace {

using engine::Vec2;
using engine::Vec3;
using Motion = CatManager::MotionType;
using enum CatManager::MotionType;

constexpr float FigureSize = 110, FeetDepth = 48;

// How the body moves between two frames of a motion.
struct Gait {
  Motion motion;
  float period;   // seconds
  float hop;      // units, twice a period
  float lean;     // degrees to either side
  float stretch;  // share of the height
};

// clang-format off
constexpr Gait Breathing{None, 2.0f, 0, 0, 0.018f};
constexpr Gait Gaits[] = {
    {Walk,      0.5f,  2.5f, 2.5f, 0},
    {TouchWalk, 0.5f,  2.5f, 2.5f, 0},
    {Run,       0.5f,  7,    2,    0},
    {TouchRun,  0.5f,  7,    2,    0},
    {ChaseBall, 0.5f,  7,    2,    0},
    {Stroke,    0.5f,  0,    3.5f, 0.03f},
    {Eat,       0.5f,  0,    1,    0.03f},
    {Angry,     0.1f,  0,    2,    0},
    {NailBoard, 0.4f,  0,    2.5f, 0.02f},
    {Ball,      0.5f,  2,    3,    0},
    {SeeBall,   0.3f,  0,    2,    0},
    {Catch,     1.1f,  0,    5,    0.02f},
    {Stand,     1.0f,  0,    5,    0.02f},
    {Licking,   1.0f,  0,    1.5f, 0.015f},
    {Sleep,     3.0f,  0,    0,    0.035f},
};
// clang-format on

// Keeps a figure from ever standing stock still: it breathes, bobs as it walks and gives when it is touched. When the
// rules put a room cat somewhere else at once, as onto its bed, its picture follows with a leap.
class Liveliness : public engine::Component {
 public:
  engine::Ref<CatManager> cat;
  engine::Ref<engine::Node> body;  // turns about the feet

  // A figure may have been moved while it was disabled. Starting afresh keeps it from leaping out
  // of its old place.
  void OnEnable() override { settled = false; }

  void OnLateFrame() override {
    const Vec2 place = cat->node().localPosition;
    if (!settled) {
      // A random start keeps several figures from breathing in step.
      phase = engine::random::Decoration().Range(0.0f, 1.0f);
      // One second counts as long ago: the leap is over after 0.3, and the spring in Pose has
      // shrunk to exp(-9), about 0.0001.
      sinceChange = sinceLeap = 1;
    } else if (motion != cat->motionType) {
      sinceChange = 0;
      // A leap needs a change of motion in the same frame as a move of more than 10 units. Without
      // that change even a long move is shown at once.
      if (cat->cageManager && !cat->catchFlag && !cat->posStopFlag && glm::distance(place, lastPlace) > LeapFrom) {
        // Points back to the old place, so that the picture starts where it was last seen. The
        // body lies under the scaled node, hence the division: a move of 100 at a Scale of 2 gives
        // 50.
        leap = (lastPlace - place) / cat->Scale;
        sinceLeap = 0;
      }
    }
    settled = true;
    motion = cat->motionType;
    lastPlace = place;
    Pose(engine::clock::Delta());
  }

 private:
  static constexpr float LeapFrom = 10, LeapSeconds = 0.3f, LeapHeight = 22;

  void Pose(float delta) {
    const auto* found = std::ranges::find(Gaits, motion, &Gait::motion);
    const Gait& gait = found != std::end(Gaits) ? *found : Breathing;
    phase = std::fmod(phase + delta / gait.period, 1.0f);
    sinceChange += delta;
    sinceLeap += delta;

    const float wave = std::sin(2 * engine::Pi * phase);
    // A damped spring set off by a change of motion. It is zero at first, squashes the figure most
    // after about 0.05 s, by some 9% for Stroke and 4% otherwise, and has all but died away after
    // half a second.
    const float give = (motion == Stroke ? 0.16f : 0.07f) * std::exp(-9 * sinceChange) * std::sin(22 * sinceChange);
    const float stretch = gait.stretch * wave - give;
    // The width gives way by half of what the height gains: a stretch of 0.1 makes the body 1.1
    // high and 0.95 wide.
    body->localScale = {1 - stretch / 2, 1 + stretch, 1};
    body->localAngles.z = gait.lean * wave;

    Vec2 offset{0, gait.hop * std::abs(wave) - FeetDepth};
    // The hamster's own animator takes it over the slide.
    const float flown = sinceLeap / LeapSeconds;
    // The way back shrinks evenly, while 4 * flown * (1 - flown) adds an arc that peaks at 1
    // halfway, which is 22 units up after 0.15 s.
    if (flown < 1 && !cat->animationFlag) offset += leap * (1 - flown) + Vec2(0, LeapHeight * 4 * flown * (1 - flown));
    body->localPosition = {offset, 0};
  }

  bool settled = false;
  Motion motion = None;
  Vec2 lastPlace{0}, leap{0};
  float phase = 0, sinceChange = 0, sinceLeap = 0;
};

// Gives the node on which the figure's pictures go.
kit::View BuildBody(CatManager& cat, kit::View parent) {
  auto& liveliness = cat.node().Add<Liveliness>();
  liveliness.cat = cat;
  // This offset and the opposite one below cancel out, so the picture stays centred while scaling
  // and turning happen about the feet.
  liveliness.body = parent.Group("Body", {0, -FeetDepth});
  return kit::View(*liveliness.body).Group("Picture", {0, FeetDepth});
}

void BuildMarks(CatManager& cat) {
  const kit::View marks = kit::View(cat.node()).Group("Marks");
  cat.heartSprite = marks.Sprite("cat_emote_heart");
  cat.exclamationSprite = marks.Sprite("cat_emote_exclamation", {0, 62});
  cat.heartSprite->color.a = cat.exclamationSprite->color.a = 0;

  auto& pop = cat.exclamationSprite->node().Add<engine::PositionTween>();
  pop.from = {0, 36, 0};
  pop.to = {0, 62, 0};
  pop.duration = 0.3f;
  pop.ease = engine::Ease::OutBack;
  cat.exclamationTweenPosition = pop;
}

CatManager& BuildPlainCat(engine::Node& parent, Vec2 at) {
  auto& cat = parent.AddChild("Cat", at).Add<CatManager>();
  cat.catSprite = BuildBody(cat, cat.node()).Icon("cat1_1", {0, 0}, FigureSize);
  return cat;
}

std::vector<MotionAnimator::Key> HamsterPath(Motion motion) {
  switch (motion) {
    case Slide:
      return {{0, {140, -40}, -30},  {1.1f, {70, 30}, -30},   {1.2f, {64, 32}},     {2.7f, {-28, 32}},
              {2.8f, {-32, 32}, 25}, {3.5f, {-128, -58}, 25}, {3.75f, {-155, -26}}, {4, {-170, -40}}};
    case Stand:
      // Two small hops, then a somersault. The turn ends at 360 and not at 0, so that it goes on
      // in one direction and still finishes upright.
      return {{0}, {0.2f, {0, 30}}, {0.4f}, {0.6f, {0, 30}}, {0.8f}, {1.15f, {0, 56}, 180}, {1.5f, {0, 0}, 360}};
    case Sofa:
      return {{0}, {0.25f, {0, 22}}, {0.5f}, {0.75f, {0, 30}}, {1}, {2, {0, 0}, 8}, {3, {0, 0}, -8}, {4, {0, 0}, 8},
              {5}};
    case NailWall:
      return {{0},     {0.375f, {0, 28}}, {0.75f}, {1.125f, {0, 28}}, {1.5f}, {1.875f, {0, 28}},
              {2.25f}, {2.625f, {0, 28}}, {3}};
    default: return {};
  }
}

}  // namespace

CatManager& BuildCat(engine::Node& parent, Vec2 at) {
  CatManager& cat = BuildPlainCat(parent, at);
  BuildMarks(cat);
  return cat;
}

CatManager& BuildCatIcon(engine::Node& parent, Vec2 at) {
  CatManager& cat = BuildPlainCat(parent, at);
  cat.iconFlag = cat.nonWall = true;
  return cat;
}

HamsterAnimation& BuildHamster(engine::Node& parent, Vec2 at, bool icon) {
  const kit::View root = parent.AddChild("Hamster", at);
  auto& hamster = root.Add<HamsterAnimation>();
  hamster.animationFlag = true;
  hamster.iconFlag = hamster.nonWall = icon;
  hamster.catSprite = root.Sprite("", {0, 0}, Vec2(FigureSize));

  const kit::View facing = root.Group("Facing");
  const kit::View animators = facing.Group("Animators");
  const kit::View figure = facing.Group("Figure");
  hamster.animationScaleObject = facing;
  hamster.animationNormalObject = animators;

  const kit::View layers = BuildBody(hamster, figure);
  const auto part = [&](std::string_view name) -> engine::Node& {
    engine::Sprite& sprite = layers.Sprite(name);
    sprite.node().Add<DressUp>();
    return sprite.node();
  };
  // The layers are added from back to front: the tail goes behind the body, and the face over the
  // head.
  part("tail_1_1");
  engine::Sprite& body = layers.Sprite("hamster_body_1");
  part("clothes_1_1");
  engine::Sprite& head = layers.Sprite("hamster_head_1");
  engine::Node& face = part("face_1_1");
  part("head_1_1");

  for (size_t row = 0; row < hamster.catMotion.size(); ++row) {
    // The row number is taken as the motion, so catMotion has to keep the order of the enum.
    const auto motion = Motion(row);
    // An icon gets two animators, for None and Stroke. The loop then never reaches standSprite and
    // sofaSprite, so it leaves them as they were.
    if (icon && motion != None && motion != Stroke) continue;
    const kit::View holder = animators.Group(std::string(CatManager::MotionName(motion))).Hidden();
    auto& animator = holder.Add<MotionAnimator>();
    animator.body = body;
    animator.head = head;
    animator.face = face;
    animator.figure = figure;
    animator.frames = hamster.catMotion[motion].spriteNameList;
    animator.frameTime = hamster.catMotion[motion].changeTime;
    animator.path = HamsterPath(motion);
    if (motion == Stand) hamster.standSprite = holder.Sprite("");
    if (motion == Sofa) hamster.sofaSprite = holder.Sprite("");
  }
  if (!icon) BuildMarks(hamster);
  return hamster;
}

}  // namespace scenes
