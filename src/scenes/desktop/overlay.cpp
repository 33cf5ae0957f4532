/*
 * Hands the device layer its desktop screens and keeps the stack of overlays that lie over the
 * game. Open makes a node that outlives scenes, OnEnable and OnDisable enter it in the shared list
 * and remove it, and the last entry is the one that hears the back key. The input shield is raised
 * and lowered in the same pair, so the calls stay balanced.
 */
#include "scenes/desktop/overlay.h"

#include "engine/input/input.h"
#include "scenes/desktop/screens.h"

namespace scenes {
namespace {

class KitScreens : public device::desktop::Screens {
 public:
  engine::Node& ShowDialog(const device::desktop::Dialog& dialog) override { return BuildDeviceDialog(dialog); }
  engine::Node& ShowInterstitial(engine::Action closed) override { return BuildInterstitial(std::move(closed)); }
  engine::Node& ShowVideo(std::function<void(bool)> closed) override { return BuildRewardedVideo(std::move(closed)); }
  engine::Node& ShowBanner() override { return BuildBanner(); }
};

}  // namespace

device::desktop::Screens& DesktopScreens() {
  static KitScreens screens;
  return screens;
}

Overlay& Overlay::Open(std::string name, float dim) {
  engine::Node& node = engine::world::NewNode(std::move(name));
  node.KeepAcrossScenes();
  node.Add<engine::Panel>(shown_.empty() ? kit::Layer::Device : shown_.back()->node().Get<engine::Panel>()->depth + 5);
  kit::View(node).Blocker("Shade", dim);
  node.Add<kit::Cover>();
  return node.Add<Overlay>();
}

// All actions made for one overlay share closing_, so a second press, or Cancel after Pay, does
// nothing. The reference covers an action that outlives its overlay.
engine::Action Overlay::Closing(engine::Action then) {
  return [self = engine::Ref(this), then = std::move(then)] {
    if (!self || std::exchange(self->closing_, true)) return;
    self->node().Destroy();
    if (then) then();
  };
}

void Overlay::OnEnable() {
  shown_.emplace_back(this);
  engine::input::RaiseShield();
  if (!stopsTime) return;
  // Remembered so that OnDisable can restore the speed the game had, which need not be 1.
  // stopsTime must not change in between.
  timeScale_ = engine::clock::TimeScale();
  engine::clock::SetTimeScale(0);
}

void Overlay::OnDisable() {
  std::erase_if(shown_, [this](const auto& other) { return !other || other == this; });
  engine::input::LowerShield();
  if (stopsTime) engine::clock::SetTimeScale(timeScale_);
}

void Overlay::OnFrame() {
  if (onBack && shown_.back() == this && engine::input::BackReleasedOnShield()) onBack();
}

}  // namespace scenes
