// How long the engine takes to draw and to step a frame. Drawing is timed without a graphics card.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/ui/renderer.h"
#include "engine/ui/sprite.h"

namespace {

using namespace engine;

enum class Move { Slide, Spin, Pulse };

// A background and 300 sprites the size of a block, all moving. The argument is the window's height.
void DrawFrame(benchmark::State& state, Move move) {
  constexpr const char* Names[] = {"heart", "star_on", "lock", "round_go", "round_gold", "button_close"};
  world::NewNode("Background").Add<Sprite>("backdrop");
  std::vector<Node*> nodes;
  for (int i = 0; i < 300; ++i) {
    nodes.push_back(&world::NewNode("Piece"));
    nodes.back()->Add<Sprite>(Names[i % std::size(Names)], Vec2(52, 52));
  }

  const int height = static_cast<int>(state.range(0));
  Image window(height * 3 / 5, height);
  Renderer renderer;
  float time = 0;
  const auto frame = [&] {
    time += clock::FrameSeconds;
    for (int i = 0; Node * node : nodes) {
      const float phase = time * 2 + i;
      node->localPosition = {i % 15 * 28 - 196 + 12 * std::sin(phase), i / 15 * 37 - 352 + 12 * std::cos(phase), 0};
      if (move == Move::Spin) node->localAngles.z = phase * 90;
      if (move == Move::Pulse) node->localScale = Vec3(1 + 0.2f * std::sin(phase));
      ++i;
    }
    Composite(renderer.Draw({window.width, window.height}),
              {window.pixels.data(), window.width, window.height, window.width});
  };
  for (int warmUp = 0; warmUp < 5; ++warmUp) frame();
  for (auto _ : state) frame();
  world::Clear();
}
BENCHMARK_CAPTURE(DrawFrame, sliding, Move::Slide)->Arg(800)->Arg(1000)->Arg(1600)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawFrame, spinning, Move::Spin)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawFrame, pulsing, Move::Pulse)->Arg(800)->Unit(benchmark::kMillisecond);

struct Counter : Component {
  void OnFrame() override { ++frames; }

  int frames = 0;
};

// 2,000 objects that each take a frame, 200 of them tweened.
void StepFrame(benchmark::State& state) {
  for (int i = 0; i < 2000; ++i) {
    Node& node = world::NewNode("Object");
    node.Add<Counter>();
    if (i % 10 == 0) tween::MoveTo(node, Vec3(100, 100, 0), {.time = 1e6f});
  }
  for (auto _ : state) world::Step();
  world::Clear();
}
BENCHMARK(StepFrame)->Unit(benchmark::kMillisecond);

}  // namespace
