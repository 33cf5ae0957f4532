/*
 * Builds the two displays for waiting: a curtain with a running cat, which the scene manager gets
 * together with its panel and fade time, and a hidden indicator for the Loading component.
 */
#include "core/loading.h"
#include "core/scene_manager2.h"
#include "engine/ui/frame_animator.h"
#include "scenes/start/start.h"

namespace scenes {

void BuildSceneFade(engine::Node& node) {
  auto& manager = node.Add<SceneManager2>();
  const kit::View fade = kit::View(node).Panel("Fade", kit::Layer::SceneFade);
  manager.fadeSprite = fade.node().Get<engine::Panel>();
  manager.fadeTime = 0.2f;

  const kit::View curtain = fade.Group("Curtain");
  manager.loading = curtain;
  curtain.Sprite("white", {0, 0}, {engine::ScreenWidth, engine::ScreenHeight}).color = kit::Cream;
  engine::Sprite& cat = curtain.Sprite("cat1_6", {0, 20});
  auto& run = curtain.Add<engine::FrameAnimator>();
  run.sprite = cat;
  run.clips = {{"Run", {"cat1_6", "cat1_7"}, 0.12f}};
  // The paws stand at x = -34, 0 and 34, centred under the cat.
  for (int step = 0; step < 3; ++step) curtain.Icon("icon_paw", {-34 + 34.0f * step, -56}, 22);
}

void BuildLoadingIndicator(engine::Node& node) {
  const kit::View indicator = kit::View(node).Panel("Indicator", kit::Layer::SceneFade).Hidden();
  // The component sits on the outer node and not on the hidden panel that it is given.
  node.Add<Loading>().loadingObj = indicator;
  indicator.Blocker("Fillter", 0.45f);
  kit::Spin(indicator.Plate("panel_card", {0, 0}, {116, 116}).Icon("spinner", {0, 2}, 76).node(), 1.4f);
}

}  // namespace scenes
