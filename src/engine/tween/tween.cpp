#include "engine/tween/tween.h"

#include "engine/core/clock.h"
#include "engine/core/fault.h"
#include "engine/scene/node.h"

namespace engine::tween {

// A node counts the unfinished tweens of each kind that move it: a blast starts a hundred tweens among hundreds, and
// mostly on nodes that have no other, which then need not look for one to replace. A tween that ends while its node
// lives takes itself off the count; a destroyed node takes the count with it.
struct Tally {
  static int& Of(Node& node, Kind kind) { return node.tweens_[static_cast<std::size_t>(kind)]; }
};

namespace {

// Frame times are floats, so their sum can fall a hair short of a whole number of frames.
constexpr float Slack = 1e-4f;

enum class Goal { Absolute, Added, Multiplied };

struct Tween {
  Ref<Node> node;  // null once it is over
  Kind kind;
  Goal goal;
  Axes to;
  Options options;
  std::vector<Vec3> path;
  Vec3 from;
  float elapsed = 0;
  bool begun = false;
};

// In the order of starting. A full-board blast starts more than a hundred, so there is room for several at once:
// growing copies every entry, since glm's vectors do not promise to move without throwing.
std::vector<Tween> tweens = [] {
  std::vector<Tween> list;
  list.reserve(512);
  return list;
}();

Vec3 Read(const Node& node, Kind kind, Space space) {
  if (kind == Kind::Scale) return node.localScale;
  if (space == Space::World) return kind == Kind::Move ? node.position() : node.angles();
  return kind == Kind::Move ? node.localPosition : node.localAngles;
}

void Write(Node& node, Kind kind, Space space, const Axes& axes) {
  const Vec3 value = glm::mix(Read(node, kind, space), axes.value, axes.used);
  if (kind == Kind::Scale) {
    node.localScale = value;
  } else if (space == Space::Local) {
    (kind == Kind::Move ? node.localPosition : node.localAngles) = value;
  } else if (kind == Kind::Move) {
    node.position(value);
  } else {
    node.angles(value);
  }
}

// Samples a Catmull-Rom line through the points at even distances.
std::vector<Vec3> EvenPath(const std::vector<Vec3>& points) {
  constexpr int SamplesPerSpan = 16;
  const int last = static_cast<int>(points.size()) - 1;
  std::vector<Vec3> samples{points.front()};
  std::vector<float> distances{0};
  for (int i = 0; i < last; ++i) {
    const Vec3 b = points[i], c = points[i + 1];
    const Vec3 a = i > 0 ? points[i - 1] : 2.0f * b - c, d = i + 1 < last ? points[i + 2] : 2.0f * c - b;
    for (int sample = 1; sample <= SamplesPerSpan; ++sample) {
      const float t = static_cast<float>(sample) / SamplesPerSpan;
      const Vec3 point =
          b + 0.5f * t * (c - a + t * (2.0f * a - 5.0f * b + 4.0f * c - d + t * (3.0f * (b - c) + d - a)));
      distances.push_back(distances.back() + glm::distance(samples.back(), point));
      samples.push_back(point);
    }
  }

  std::vector<Vec3> even;
  const std::size_t spans = samples.size() - 1;
  for (std::size_t i = 0, at = 0; i < spans; ++i) {
    const float distance = distances.back() * static_cast<float>(i) / static_cast<float>(spans);
    while (distances[at + 1] < distance) ++at;
    const float length = distances[at + 1] - distances[at];
    even.push_back(Lerp(samples[at], samples[at + 1], length > 0 ? (distance - distances[at]) / length : 0));
  }
  even.push_back(points.back());
  return even;
}

Vec3 ValueAt(const Tween& tween, float t) {
  if (tween.path.empty()) return Lerp(tween.from, tween.to.value, t);
  const float place = Clamp01(t) * static_cast<float>(tween.path.size() - 1);
  const std::size_t i = std::min(static_cast<std::size_t>(place), tween.path.size() - 2);
  return Lerp(tween.path[i], tween.path[i + 1], place - static_cast<float>(i));
}

// Its node is alive.
void End(Tween& tween, Node& node) {
  --Tally::Of(node, tween.kind);
  tween.node = nullptr;
}

void Begin(Tween& tween) {
  Node* node = tween.node;
  if (Tally::Of(*node, tween.kind) > 1) {
    for (Tween& older : tweens) {
      if (&older == &tween) break;
      if (older.kind == tween.kind && older.node.get() == node) End(older, *node);
    }
  }
  tween.begun = true;
  tween.from = Read(*node, tween.kind, tween.options.space);
  if (tween.goal == Goal::Added) tween.to.value += tween.from;
  if (tween.goal == Goal::Multiplied) tween.to.value *= tween.from;
  if (!tween.path.empty()) {
    tween.path.insert(tween.path.begin(), tween.from);
    tween.path = EvenPath(tween.path);
  }
}

void Add(Target target, Kind kind, Goal goal, Axes to, Options options, std::vector<Vec3> path = {}) {
  Node* node = target.node;
  if (!node) return;
  Tween& tween = tweens.emplace_back(node, kind, goal, to, std::move(options), std::move(path));
  ++Tally::Of(*node, kind);
  if (tween.options.delay <= 0) Begin(tween);
}

void AddFrom(Target target, Kind kind, Axes from, Options options) {
  if (!target.node) return;
  const Axes present{Read(*target.node, kind, options.space), from.used};
  Write(*target.node, kind, options.space, from);
  Add(target, kind, Goal::Absolute, present, std::move(options));
}

void Advance(Tween& tween, Node& node) {
  const Options& options = tween.options;
  tween.elapsed += options.unscaledTime ? clock::UnscaledDelta() : clock::Delta();
  const float time = tween.elapsed - std::max(options.delay, 0.0f);
  if (time < -Slack) return;
  if (!tween.begun) Begin(tween);

  if (time < options.time - Slack) {
    Write(node, tween.kind, options.space, {ValueAt(tween, Eased(options.ease, time / options.time)), tween.to.used});
    return;
  }
  Axes end = tween.to;
  if (tween.kind == Kind::Rotate) end.value -= 360.0f * glm::trunc(end.value / 360.0f);
  Write(node, tween.kind, options.space, end);
  End(tween, node);
  // Taken out first, since a completion that starts tweens may move the list.
  if (const Action done = std::move(tween.options.onComplete)) Guard(done);
}

bool Matches(const Tween& tween, const Node* node, std::optional<Kind> kind) {
  return node && tween.node.get() == node && (!kind || tween.kind == *kind);
}

}  // namespace

void MoveTo(Target node, Axes to, Options options) { Add(node, Kind::Move, Goal::Absolute, to, std::move(options)); }
void MoveFrom(Target node, Axes from, Options options) { AddFrom(node, Kind::Move, from, std::move(options)); }
void MoveBy(Target node, Axes amount, Options options) {
  Add(node, Kind::Move, Goal::Added, amount, std::move(options));
}

void MoveAlong(Target node, std::vector<Vec3> path, Options options) {
  if (path.empty()) return MoveBy(node, Vec3(0), std::move(options));
  const Vec3 end = path.back();
  Add(node, Kind::Move, Goal::Absolute, end, std::move(options), std::move(path));
}

void ScaleTo(Target node, Axes to, Options options) { Add(node, Kind::Scale, Goal::Absolute, to, std::move(options)); }
void ScaleFrom(Target node, Axes from, Options options) { AddFrom(node, Kind::Scale, from, std::move(options)); }
void ScaleBy(Target node, Axes factor, Options options) {
  Add(node, Kind::Scale, Goal::Multiplied, factor, std::move(options));
}
void RotateTo(Target node, Axes to, Options options) {
  Add(node, Kind::Rotate, Goal::Absolute, to, std::move(options));
}
void RotateFrom(Target node, Axes from, Options options) { AddFrom(node, Kind::Rotate, from, std::move(options)); }
void RotateBy(Target node, Axes amount, Options options) {
  Add(node, Kind::Rotate, Goal::Added, amount, std::move(options));
}

void Stop(Target target, std::optional<Kind> kind) {
  Node* node = target.node;
  for (Tween& tween : tweens) {
    if (Matches(tween, node, kind)) End(tween, *node);
  }
}

bool IsRunning(Target target, std::optional<Kind> kind) {
  const Node* node = target.node;
  return std::ranges::any_of(tweens, [&](const Tween& tween) { return Matches(tween, node, kind); });
}

void Step() {
  // Those that a completion starts take their first step in the next frame.
  for (std::size_t i = 0, count = tweens.size(); i < count; ++i) {
    if (Node* node = tweens[i].node; node && node->activeInHierarchy()) Advance(tweens[i], *node);
  }
  std::erase_if(tweens, [](const Tween& tween) { return !tween.node; });
}

}  // namespace engine::tween
