/*
 * Runs a game a frame at a time, each a step and then a draw, and appends a JSON line of times and
 * sizes for it. The sizes are read after the last clock reading, so reading them adds nothing to
 * the times. The last frame's scene is kept to tell when a new one begins.
 */
#include "drive/stopwatch.h"

#include <fmt/core.h>
#include <malloc.h>

#include <ctime>
#include <thread>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/settings.h"
#include "engine/scene/world.h"

namespace drive {

using Steady = std::chrono::steady_clock;

namespace {

double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

Stopwatch::Stopwatch(const std::string& file)
    : file_(std::fopen(file.c_str(), "ae"), std::fclose),
      window_("Felimoor", engine::settings::Number("window.height_share")) {
  if (!file_) throw std::runtime_error("cannot write " + file);
  // Comes last because a constructor that throws never runs the destructor, which closes the
  // sound.
  engine::audio::Open();
}

Stopwatch::~Stopwatch() { engine::audio::Close(); }

void Stopwatch::Frame(const std::function<void()>& step) {
  // The wait comes before the clock starts, so it is not counted. Each due time follows from the
  // frame's actual start: after a frame of 30 ms the next starts at once, with no rush to catch
  // up.
  if (!stretch.empty()) std::this_thread::sleep_until(due_);
  const auto start = Steady::now();
  due_ = start + std::chrono::nanoseconds(1'000'000'000 / 60);
  const auto elapsed = [start] { return std::chrono::duration<double, std::milli>(Steady::now() - start).count(); };

  FrameTiming timing;
  const double processorAtStart = ThreadMilliseconds();
  step();
  timing.step = elapsed();
  timing.stepProcessor = ThreadMilliseconds() - processorAtStart;
  window_.Draw();
  timing.stepAndDraw = elapsed();

  timing.stretch = stretch;
  timing.scene = engine::world::ActiveSceneName();
  timing.memory = Megabytes("self", "VmRSS");
  timing.peakMemory = Megabytes("self", "VmHWM");
  // Counting the bytes in use walks the allocator's free lists, which can take milliseconds.
  if (timing.scene != std::exchange(scene_, timing.scene)) {
    // Blocks mapped on their own are not part of `uordblks`, hence the sum.
    const struct mallinfo2 heap = mallinfo2();
    timing.inUse = static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
    timing.textures = static_cast<double>(window_.textureBytes()) / (1 << 20);
  }
  fmt::print(file_.get(), "{}\n", engine::ToJson(timing));
  std::fflush(file_.get());  // A restart replaces the process without closing anything.
}

// Skips the field's name and its colon; stod passes over the blanks and stops before the unit, so
// "VmRSS:  51200 kB" gives 50. A status that cannot be read counts as empty and so throws as well.
double Megabytes(const std::string& process, std::string_view field) {
  const std::string status = engine::ReadFile("/proc/" + process + "/status").value_or("");
  const size_t at = status.find(field);
  if (at == status.npos) throw std::runtime_error("the process " + process + " has ended");
  return std::stod(status.substr(at + field.size() + 1, 20)) / 1024;
}

}  // namespace drive
