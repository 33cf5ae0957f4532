// The standard easing curves, and curves drawn through points.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

// clang-format off
enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  InElastic, OutElastic, InOutElastic,
};
// clang-format on

// From 0 at t = 0 to 1 at t = 1; t is clamped.
float Eased(Ease ease, float t);

// A smooth curve through (time, value) keys in rising time, flat beyond its ends.
struct Curve {
  std::vector<Vec2> keys;

  float Evaluate(float time) const;
};

}  // namespace engine
