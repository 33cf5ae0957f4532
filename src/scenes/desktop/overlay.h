// A screen that lies over the game and all its scenes, and keeps every touch and key from it.
#pragma once

#include "device/desktop/screens.h"
#include "scenes/kit/kit.h"

namespace scenes {

class Overlay : public engine::Component {
 public:
  // Call it under a BuildScope, and build on the result's node.
  static Overlay& Open(std::string name, float dim);

  engine::Action onBack;  // only the one in front hears the key
  bool stopsTime = false;

  // What takes it down and then runs `then`; only the first of these to be called does anything.
  engine::Action Closing(engine::Action then = {});

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  static inline engine::Refs<Overlay> shown_;

  float timeScale_ = 1;
  bool closing_ = false;
};

engine::Node& BuildDeviceDialog(const device::desktop::Dialog& dialog);
engine::Node& BuildInterstitial(engine::Action closed);
engine::Node& BuildRewardedVideo(std::function<void(bool watched)> closed);
engine::Node& BuildBanner();

}  // namespace scenes
