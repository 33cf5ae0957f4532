// For felimoor-bench: shows a driven game in a real window, with its sound, and writes down what each frame cost.
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "engine/io/record.h"
#include "engine/platform/window.h"

namespace drive {

// One line of a timings file, as JSON. Times are in milliseconds and sizes in megabytes. The step's processor time
// is the main thread's alone: on a busy machine a step can take far longer than its work, while the thread waits.
// `memory` and `peakMemory` are resident. On the first frame of a scene, `inUse` is what the allocator has handed out
// and not had back, of which the atlas's pages are `textures`; on other frames both are 0.
struct FrameTiming {
  std::string stretch, scene;
  double step = 0, stepAndDraw = 0, stepProcessor = 0;
  double memory = 0, peakMemory = 0, inUse = 0, textures = 0;

  RECORD_FIELDS(stretch, scene, step, stepAndDraw, stepProcessor, memory, peakMemory, inUse, textures)
};

class Stopwatch {
 public:
  // Adds to the file, so that a script may restart the game. Throws when there is no display.
  explicit Stopwatch(const std::string& file);
  ~Stopwatch();

  void Frame(const std::function<void()>& step);

  // Names the frames to come. Named ones run at the game's own pace, and the others as fast as they can.
  std::string stretch;

 private:
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
  engine::Window window_;
  std::chrono::steady_clock::time_point due_;
  std::string scene_;
};

// A size from the status of a process ("self" or an id): VmRSS is what it holds now, VmHWM the most that it has held.
double Megabytes(const std::string& process, std::string_view field);

}  // namespace drive
