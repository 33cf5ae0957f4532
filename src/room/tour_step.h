// One step of a guided tour: where the finger points and what the message says. An empty text hides the message.
#pragma once

#include <algorithm>

#include "core/main_manager.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "services/ads/ad_components.h"

struct TourStep {
  // Where the finger points: a window lifts the tour over itself only for the steps that point into it.
  enum class At { Room, Footer, Window };

  engine::Vec2 fingerPos;
  float fingerRot;  // 0 points up
  const char *japanese, *english;
  At at = At::Room;

  const char* text() const { return MainManager::Japanese() ? japanese : english; }
  bool silent() const { return *text() == '\0'; }
  bool inWindow() const { return at == At::Window; }

  void Place(engine::Node& finger, const BannerAdBalance* footer) const {
    finger.localPosition = {fingerPos, 0};
    if (at == At::Footer && footer && footer->success) finger.localPosition += footer->differencePos;
    finger.localAngles.z = fingerRot;
  }

  // A closing message goes at the next touch. The touch that brought it on has begun in an earlier frame.
  static bool TappedAway() {
    return std::ranges::any_of(engine::input::Touches(),
                               [](const engine::Touch& touch) { return touch.phase == engine::TouchPhase::Began; });
  }

  // The message keeps to the half of the screen that the finger is not in.
  static constexpr float MessageY = 200;
  static float MessageYAwayFrom(const engine::Node& finger) {
    return finger.localPosition.y >= 0 ? -MessageY : MessageY;
  }
};
