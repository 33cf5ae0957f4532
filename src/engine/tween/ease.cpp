/*
 * Computes easing values and smooth curves through keys. Eased stores just the "in" form of each
 * family and derives "out" and "in-out" by mirroring it. Curve::Evaluate joins neighbouring keys
 * with cubic pieces that share their slope at each key.
 */
#include "engine/tween/ease.h"

#include <iterator>

namespace engine {
namespace {

float Bounce(float t) {
  // Four parabolas of falling height, each given by where it ends, its middle and its lowest value.
  struct Arc {
    float end, middle, floor;
  };
  constexpr Arc Arcs[] = {{1, 0, 0}, {2, 1.5f, 0.75f}, {2.5f, 2.25f, 0.9375f}, {3, 2.625f, 0.984375f}};
  const float x = t * 2.75f;
  // The search must succeed, so t may not exceed 1: there x is 2.75, the last arc applies, and
  // 0.125 squared plus 0.984375 gives exactly 1.
  const Arc& arc = *std::ranges::find_if(Arcs, [x](const Arc& a) { return x < a.end; });
  return (x - arc.middle) * (x - arc.middle) + arc.floor;
}

// The "in" form of each family, in the order of the enumeration; the other two forms are its mirror images.
constexpr float (*InCurves[])(float) = {
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return 1 - std::cos(t * Pi / 2); },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    [](float t) { return t * t * (2.70158f * t - 1.70158f); },
    [](float t) { return 1 - Bounce(1 - t); },
    [](float t) { return -std::exp2(10 * (t - 1)) * std::sin((t - 1.075f) * 2 * Pi / 0.3f); },
};
static_assert(std::size(InCurves) * 3 == static_cast<std::size_t>(Ease::InOutElastic));

}  // namespace

float Eased(Ease ease, float t) {
  // The ends are answered here because some formulas miss them: the exponential curve would start
  // at 2^-10, not 0.
  if (t <= 0 || t >= 1 || ease == Ease::Linear) return Clamp01(t);
  // Relies on three forms per family in the enumeration's order: OutCubic is 5, so index 4 picks
  // curve 1 and form 1.
  const int index = static_cast<int>(ease) - 1;
  const auto in = InCurves[index / 3];
  switch (index % 3) {
    case 0: return in(t);
    case 1: return 1 - in(1 - t);
    default: return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
  }
}

float Curve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().x) return keys.front().y;
  if (time >= keys.back().x) return keys.back().y;

  // The returns above ensure that a key lies on either side, so `next` is at least 1 and within
  // the list.
  const std::size_t next = std::ranges::upper_bound(keys, time, {}, [](Vec2 key) { return key.x; }) - keys.begin();
  // The slope at a key is that of the line between its neighbours; an end key uses itself in place
  // of the one it lacks.
  const auto slope = [this](std::size_t i) {
    const Vec2 step = keys[std::min(i + 1, keys.size() - 1)] - keys[i > 0 ? i - 1 : 0];
    return step.y / step.x;
  };
  const Vec2 from = keys[next - 1], to = keys[next];
  const float span = to.x - from.x, t = (time - from.x) / span;
  // The slope terms vanish at t = 0 and t = 1, so the curve passes exactly through its keys.
  return Lerp(from.y, to.y, t * t * (3 - 2 * t)) + span * t * (1 - t) * (slope(next - 1) * (1 - t) - slope(next) * t);
}

}  // namespace engine
