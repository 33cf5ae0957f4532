#include "bench/game.h"

#include <fmt/core.h>

#include <span>
#include <thread>
#include <utility>

#include "bench/process.h"
#include "drive/stopwatch.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/text/strings.h"

namespace bench {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using drive::FrameTiming;
using Frames = std::vector<FrameTiming>;
using Steady = std::chrono::steady_clock;

constexpr char TitleLine[] = "showing the scene Title", EmptyLine[] = "showing nothing";

// Between them these open every scene and most windows.
constexpr const char* Tours[] = {"tools/bench/scripts/windows", "tests/play/title",      "tests/play/first_stage",
                                 "tests/play/map_menu",         "tests/play/map_worlds", "tests/play/map_settings",
                                 "tests/play/stage_items",      "tests/play/gacha",      "tests/play/room_mix",
                                 "tests/play/room_visit"};

void Report(std::string_view figure, double value, std::string_view unit, double limit, std::string_view remark = "") {
  fmt::print("{:<42}{:>8.2f} {:<3} {:<5} {:<6}{}\n", figure, value, unit, value <= limit ? "<=" : "OVER", limit,
             remark);
  std::fflush(stdout);
}

double Percentile(std::vector<double> values, double percent) {
  if (values.empty()) throw std::runtime_error("nothing was measured");
  std::ranges::sort(values);
  return values[static_cast<size_t>(std::ceil(percent / 100 * static_cast<double>(values.size()))) - 1];
}

std::string Program(std::string_view name) { return fs::read_symlink("/proc/self/exe").replace_filename(name); }

Process StartGame(const fs::path& profile) {
  return Process({Program("felimoor"), "--verbose", "--data-dir", profile});
}
Process StartEmptyWindow() { return Process({Program("felimoor-empty-window")}); }

double MillisecondsToLine(const std::function<Process()>& start, std::string_view line) {
  const auto launch = Steady::now();
  Process process = start();
  process.AwaitLine(line);
  return std::chrono::duration<double, std::milli>(Steady::now() - launch).count();
}

// Plays the scripts, named from the top of the sources, one after the other on one new profile.
Frames Play(const std::vector<std::string>& scripts, const std::vector<std::string>& environment = {}) {
  const engine::TemporaryFolder folder;
  std::string text;
  for (const std::string& script : scripts) text += fmt::format("include {}/{}.play\n", FELIMOOR_SOURCES, script);
  engine::WriteFile(folder.path() / "all.play", text);
  // The scripts leave their pictures in the working folder. The sound is mixed as ever, but not heard.
  std::vector<std::string> command = {"env", "-C", folder.path(), "ALSOFT_DRIVERS=null"};
  command.insert(command.end(), environment.begin(), environment.end());
  command.insert(command.end(), {Program("felimoor-drive"), "--country", "US", "--timings", "timings", "all.play"});
  Process(command).AwaitEnd();

  Frames frames;
  for (const std::string& line : engine::Split(engine::ReadFile(folder.path() / "timings").value_or(""), "\n")) {
    if (const auto frame = engine::FromJson<FrameTiming>(line)) frames.push_back(*frame);
  }
  return frames;
}

}  // namespace

void MeasureStart() {
  constexpr int Runs = 9;
  // An X server starts itself anew whenever its last window has gone.
  const Process keeper = StartEmptyWindow();
  std::vector<double> empty, first, later;
  for (int run = 0; run < Runs; ++run) {
    const engine::TemporaryFolder profile;
    const auto game = [&] { return StartGame(profile.path()); };
    empty.push_back(MillisecondsToLine(StartEmptyWindow, EmptyLine));
    first.push_back(MillisecondsToLine(game, TitleLine));
    later.push_back(MillisecondsToLine(game, TitleLine));
  }
  const double yardstick = Percentile(empty, 50);
  const std::string remark = fmt::format("median of {}, beyond an empty window's {:.0f} ms", Runs, yardstick);
  Report("first start to the title", Percentile(first, 50) - yardstick, "ms", 150, remark);
  Report("later start to the title", Percentile(later, 50) - yardstick, "ms", 150, remark);
}

void MeasureFrames() {
  const Frames frames = Play({"tools/bench/scripts/situations"});
  // The step has to fit every frame; step and drawing 99% of them.
  constexpr struct Judged {
    const char* what;
    double FrameTiming::*cost;
    double percent, limit;
  } Figures[] = {{"step", &FrameTiming::step, 100, 1.0}, {"step and drawing", &FrameTiming::stepAndDraw, 99, 16.7}};
  for (const std::string stretch : {"cascade", "map", "room", "shop"}) {
    for (const Judged& figure : Figures) {
      std::vector<double> costs, work;
      for (const FrameTiming& frame : frames) {
        if (frame.stretch != stretch) continue;
        costs.push_back(frame.*figure.cost);
        work.push_back(frame.stepProcessor);
      }
      const std::string share = figure.percent == 100 ? "longest" : fmt::format("{:.0f}% of frames", figure.percent);
      // A longest step far above its processor time was a wait for the machine, not work of the game's.
      const std::string processor = figure.cost == &FrameTiming::step
                                        ? fmt::format("; on the processor, longest {:.2f}", Percentile(work, 100))
                                        : "";
      Report(fmt::format("{}: {}, {}", stretch, figure.what, share), Percentile(costs, figure.percent), "ms",
             figure.limit,
             fmt::format("median {:.2f}, 99% {:.2f}, longest {:.2f}, of {}{}", Percentile(costs, 50),
                         Percentile(costs, 99), Percentile(costs, 100), costs.size(), processor));
    }
  }
}

void MeasureOpenings() {
  for (const char* tour : Tours) {
    Frames frames = Play({tour});
    // The start, up to the title's first frame, is a figure of its own.
    for (bool starting = false; FrameTiming & frame : frames) {
      if (std::exchange(starting, frame.scene == "Start") || starting) frame.stepAndDraw = 0;
    }
    const FrameTiming longest = std::ranges::max(frames, {}, &FrameTiming::stepAndDraw);
    Report("longest frame of " + fs::path(tour).filename().string(), longest.stepAndDraw, "ms", 100,
           fmt::format("in {}, with a step of {:.1f}", longest.scene, longest.step));
  }
}

void MeasureMemory() {
  constexpr int ChangesInRound = 8, Changes = 200, WarmUp = 3 * ChangesInRound;
  std::vector<std::string> scripts((WarmUp + Changes) / ChangesInRound, "tools/bench/scripts/round");
  scripts.insert(scripts.begin(), "tools/bench/scripts/player");
  // The figure at each change of scene, as its first frame is drawn. Caches fill and empty in the course of a round,
  // so whole rounds are compared.
  const auto growth = [&](const Frames& frames, const std::function<double(const FrameTiming&)>& figure) {
    std::vector<double> atChange;
    for (size_t i = 1; i < frames.size(); ++i) {
      if (frames[i].scene != frames[i - 1].scene) atChange.push_back(figure(frames[i]));
    }
    const auto mostInRound = [&](int changesFromEnd) {
      return std::ranges::max(std::span(atChange).last(changesFromEnd + ChangesInRound).first(ChangesInRound));
    };
    return std::pair(mostInRound(0) - mostInRound(Changes), mostInRound(Changes));
  };

  const Frames asPlayed = Play(scripts);
  Process empty = StartEmptyWindow();
  empty.AwaitLine(EmptyLine);
  const double yardstick = drive::Megabytes(empty.id(), "VmHWM");
  Report("most memory", asPlayed.back().peakMemory - yardstick, "MB", 80,
         fmt::format("beyond an empty window's {:.0f} MB", yardstick));

  // The resident size moves by megabytes as the allocator keeps and returns pages, and the atlas by whole pages as
  // it drops those that lie unused; so growth is the allocator's count of bytes in use, less the atlas. That count
  // also takes for in use the few freed blocks of each small size that every thread keeps back, which fill slowly
  // over hundreds of changes up to a bound of their own, so in the play that is counted the threads keep none.
  const auto ownUse = [](const FrameTiming& frame) { return frame.inUse - frame.textures; };
  const Frames counted = Play(scripts, {"GLIBC_TUNABLES=glibc.malloc.tcache_count=0"});
  const auto [inUse, from] = growth(counted, ownUse);
  Report("growth over 200 scene changes", inUse, "MB", 0.1,
         fmt::format("in use less the atlas, from {:.2f} MB; with the threads' caches {:+.2f}, resident {:+.1f}", from,
                     growth(asPlayed, ownUse).first, growth(asPlayed, &FrameTiming::memory).first));
}

void MeasureMinimised() {
  const engine::TemporaryFolder profile;
  Process game = StartGame(profile.path());
  game.AwaitLine(TitleLine);
  std::this_thread::sleep_for(1s);
  // Unmapping is what a window manager does to minimise, and works without one.
  Process({"xdotool", "search", "--all", "--pid", game.id(), "--name", "Felimoor", "windowunmap"}).AwaitEnd();
  std::this_thread::sleep_for(1s);
  const double before = game.ProcessorSeconds();
  constexpr auto Watched = 5s;
  std::this_thread::sleep_for(Watched);
  Report("share of a core while minimised", (game.ProcessorSeconds() - before) / Watched.count() * 100, "%", 1);
}

}  // namespace bench
