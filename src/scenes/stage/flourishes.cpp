// Particles and small motions that the stage's windows share.
#include "engine/ui/particles.h"
#include "scenes/stage/stage.h"

namespace scenes {
namespace {

class Follower : public engine::Component {
 public:
  explicit Follower(engine::Action action) : action(std::move(action)) {}
  void OnLateFrame() override { action(); }

 private:
  engine::Action action;
};

}  // namespace

engine::Particles& AddBurst(kit::View parent, kit::Vec2 at, std::string_view sprite, int count, float speed) {
  auto& burst = parent.Group("Burst", at).Add<engine::Particles>();
  burst.spriteName = sprite;
  burst.burst = count;
  burst.speed = {speed / 3, speed};
  burst.lifetime = {0.5f, 0.9f};
  burst.startSize = {14, 30};
  burst.spin = {-240, 240};
  burst.endScale = 0.4f;
  burst.gravity = speed;
  burst.drag = 1.5f;
  return burst;
}

kit::View AddConfetti(kit::View parent) {
  const kit::View confetti = parent.Group("Confetti", {0, engine::ScreenHeight / 2 + 20});
  for (kit::Color color : {kit::Pink, kit::Amber, kit::Sky, kit::Green}) {
    auto& paper = confetti.Group("Paper").Add<engine::Particles>();
    paper.spriteName = "particle_confetti";
    paper.color = color;
    paper.size = {engine::ScreenWidth, 20};
    paper.playOnEnable = paper.loop = true;
    paper.burst = 8;
    paper.rate = 5;
    paper.duration = 4;
    paper.lifetime = {3, 4};
    paper.speed = {100, 340};
    paper.direction = {250, 290};
    paper.startSize = {14, 22};
    paper.spin = {-300, 300};
  }
  return confetti;
}

void AfterEachFrame(engine::Node& node, engine::Action action) { node.Add<Follower>(std::move(action)); }

}  // namespace scenes
