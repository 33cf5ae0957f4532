// What a list says while it has nothing to show, and the look of a tab that is not the chosen one.
#pragma once

#include "core/language.h"
#include "engine/ui/widget.h"

namespace online {

inline constexpr char LoadingText[] = "Loading...", NetworkErrorText[] = "Network error";

// Lettering as dark as its tab could not be read.
inline constexpr engine::Color PaleGrey{0.85f, 0.85f, 0.85f, 1};

inline void LightTab(bool lit, engine::Widget* part, engine::Color unlit = engine::Grey) {
  if (part) part->color = lit ? engine::White : unlit;
}

}  // namespace online
