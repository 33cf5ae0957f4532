// A frame of the board without drawing: its own step, its cells, its effects and their tweens.
#include <benchmark/benchmark.h>

#include "board/block_manager.h"
#include "engine/draw/pictures.h"
#include "engine/io/files.h"
#include "scenes/board/board.h"

namespace {

using namespace engine;

// A move is made as soon as the last has settled, so every frame lies in a swap or a cascade. The argument is the
// number of colours: the fewer, the longer the cascades.
void BoardFrame(benchmark::State& state) {
  Picture::OpenLibrary(AssetPath("art"));
  random::Seed(1);
  BlockManager& board = scenes::BuildBoard(world::NewNode("Stage"));
  board.plan = BoardPlan{.colorTotal = static_cast<int>(state.range(0)), .layout = std::u32string(99, U'0')};
  for (int frame = 0; frame < 120; ++frame) world::Step();  // the pools fill

  int moves = 0;
  for (auto _ : state) {
    if (board.Settled() && board.hintBlockA) {
      board.PlaySwap(*board.hintBlockA, *board.hintBlockB);
      ++moves;
    }
    world::Step();
  }
  state.counters["frames/move"] = static_cast<double>(state.iterations()) / std::max(moves, 1);
  world::Clear();
}
BENCHMARK(BoardFrame)->Arg(5)->Arg(4)->Iterations(30'000)->Unit(benchmark::kMillisecond);

}  // namespace
