#include "engine/tween/tween.h"

#include <array>
#include <deque>
#include <unordered_map>

#include "engine/core/clock.h"
#include "engine/core/fault.h"
#include "engine/scene/node.h"

namespace engine::tween {
namespace {

// Frame times are floats, so their sum can fall a hair short of a whole number of frames.
constexpr float Slack = 1e-4f;

enum class Goal { Absolute, Added, Multiplied };

struct Tween {
  Ref<Node> node;     // null once it is over
  const Node* owner;  // the same, kept for the tally while the tween is listed
  Kind kind;
  Goal goal;
  Axes to;
  Options options;
  std::vector<Vec3> path;
  Vec3 from;
  float elapsed = 0;
  bool begun = false;
};

// In the order of starting. A deque, because a completion may add tweens while one is being stepped.
std::deque<Tween> tweens;
// How many of those were made for each node, of each kind: a blast starts a hundred tweens among hundreds, and
// mostly on nodes that have no other.
std::unordered_map<const Node*, std::array<int, 3>> tally;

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

void Begin(Tween& tween) {
  const Node* node = tween.node;
  if (tally[tween.owner][static_cast<std::size_t>(tween.kind)] > 1) {
    for (Tween& older : tweens) {
      if (&older == &tween) break;
      if (older.kind == tween.kind && older.node.get() == node) older.node = nullptr;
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
  if (!target.node) return;
  Tween& tween = tweens.emplace_back(target.node, target.node, kind, goal, to, std::move(options), std::move(path));
  ++tally[tween.owner][static_cast<std::size_t>(kind)];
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
  tween.node = nullptr;
  if (options.onComplete) Guard(options.onComplete);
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
  const Node* node = target.node;
  for (Tween& tween : tweens) {
    if (Matches(tween, node, kind)) tween.node = nullptr;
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
  std::erase_if(tweens, [](const Tween& tween) {
    if (tween.node) return false;
    const auto counts = tally.find(tween.owner);
    if (--counts->second[static_cast<std::size_t>(tween.kind)] == 0 && counts->second == std::array<int, 3>{})
      tally.erase(counts);
    return true;
  });
}

}  // namespace engine::tween
