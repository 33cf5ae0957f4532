// Particles and small motions that the stage's windows share.
#include "engine/ui/particles.h"
#include "scenes/stage/stage.h"

namespace scenes {
namespace {

// Runs its action in the late frame step, so the action reads values that ordinary frame updates
// of the same frame have already changed.
class Follower : public engine::Component {
 public:
  explicit Follower(engine::Action action) : action(std::move(action)) {}
  void OnLateFrame() override { action(); }

 private:
  engine::Action action;
};

// Grows its node from 0.3 to full size every time the node is enabled, not just once. The small
// scale is set before the delay runs, so a delayed node waits at 0.3. It ends at scale 1, whatever
// scale the node had before.
class Entrance : public engine::Component {
 public:
  explicit Entrance(float delay) : delay(delay) {}
  void OnEnable() override {
    node().localScale = engine::Vec3(0.3f);
    engine::tween::ScaleTo(this, engine::Vec3(1), {.time = 0.35f, .delay = delay, .ease = engine::Ease::OutBack});
  }

 private:
  float delay;
};

// It finds its label by itself, so that it works in a copy of a template.
class Jumper : public engine::Component {
 public:
  void OnLateFrame() override {
    const std::string& text = node().Get<engine::Label>()->text();
    // The exchange runs only when the text differs; it stores the new text and yields the old one.
    // The first text after an empty one therefore appears without a jump: "" to "12" is still,
    // "12" to "11" jumps.
    if (text == shown || std::exchange(shown, text).empty()) return;
    node().localScale = engine::Vec3(1.35f);
    engine::tween::ScaleTo(this, engine::Vec3(1), {.time = 0.3f, .ease = engine::Ease::OutBack});
  }

 private:
  std::string shown;
};

}  // namespace

engine::Particles& AddBurst(kit::View parent, kit::Vec2 at, std::string_view sprite, int count, float speed) {
  auto& burst = parent.Group("Burst", at).Add<engine::Particles>();
  burst.spriteName = std::string(sprite);
  burst.burst = count;
  // A speed of 420 gives particles between 140 and 420.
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
  // Starts 20 units above the top edge, so that the paper is already moving when it comes into
  // view.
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

void PopIn(engine::Node& node, float delay) { node.Add<Entrance>(delay); }

void PopOnChange(engine::Label& label) { label.node().Add<Jumper>(); }

void AfterEachFrame(engine::Node& node, engine::Action action) { node.Add<Follower>(std::move(action)); }

}  // namespace scenes
