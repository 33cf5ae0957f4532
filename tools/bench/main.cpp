// felimoor-bench: the figures in the README. Without a desktop, run it as
//   xvfb-run -s '-screen 0 1920x1080x24' felimoor-bench
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <algorithm>
#include <span>
#include <string_view>

#include "bench/game.h"

namespace {

// Without arguments the groups run in this order. A name on the command line must match one here
// exactly. PrintUsage says that only the last needs no display, so a new row that needs one goes
// before it.
constexpr struct Group {
  std::string_view name;
  void (*measure)();
} Groups[] = {
    {"start", bench::MeasureStart},         {"frames", bench::MeasureFrames},
    {"openings", bench::MeasureOpenings},   {"memory", bench::MeasureMemory},
    {"minimised", bench::MeasureMinimised}, {"engine", [] { benchmark::RunSpecifiedBenchmarks(); }},
};

void PrintUsage() {
  fmt::print("usage: felimoor-bench [GROUP]... [--benchmark_filter=PATTERN]\nThe groups, all by default:");
  for (const Group& group : Groups) fmt::print(" {}", group.name);
  fmt::print(". Only the last needs no display.\n");
}

}  // namespace

int main(int argc, char** argv) {
  // Takes the library's own flags out of argv, so this must come before the loop below, which
  // reads whatever is left as group names.
  benchmark::Initialize(&argc, argv, PrintUsage);
  std::vector<Group> chosen;
  for (const std::string_view name : std::span(argv + 1, argv + argc)) {
    const Group* group = std::ranges::find(Groups, name, &Group::name);
    // An unknown name ends the run before anything is measured.
    if (group == std::end(Groups)) return PrintUsage(), 1;
    chosen.push_back(*group);
  }
  if (chosen.empty()) chosen.assign(std::begin(Groups), std::end(Groups));
  try {
    // Runs in the order given, and a name given twice runs twice.
    for (const Group& group : chosen) group.measure();
  } catch (const std::exception& error) {
    fmt::print(stderr, "felimoor-bench: {}\n", error.what());
    return 1;
  }
}
