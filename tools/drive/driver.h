// Plays the real game with no display: the same app, scenes and input path, on a virtual clock, as fast as it can go.
// Requests finish between frames, so one seed and one script always give the same run.
//
//   drive::Driver game;  // a fresh profile
//   game.Run("until scene Title");
//   game.Tap({240, 400});
//
// The game starts at the first call that needs it; until then `setup` may be changed. It keeps static state, so a
// process has one Driver in its life. Points are pixels from the top left of 480 x 800.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>

#include "app/app.h"
#include "drive/stopwatch.h"
#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/io/files.h"

namespace drive {

using engine::Vec2;

// A command could not be done, or the game threw.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The settings, the assets or the data folder will not do.
struct CannotStart : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Setup {
  app::Options options;  // Without a data folder the profile is a temporary one.
  int64_t seed = 1;
  engine::Ticks date = engine::DateTime{2025, 6, 4, 12}.ToTicks();  // A Wednesday.
  bool hostile = false;                                             // See hostile_server.h.
  std::string timingsFile;                                          // See stopwatch.h.
  std::string opener;  // The program that links are handed to; none: they open nowhere, and say nothing.

  RECORD_FIELDS(options, seed, date, hostile, timingsFile, opener)
};

class Driver {
 public:
  explicit Driver(Setup setup = {});

  // One command of the table in commands.cpp. Gives its answer, "ok" or JSON.
  std::string Run(std::string_view line);

  void Start();
  bool started() const { return app_.has_value(); }
  // As closing the window does.
  void Close();
  // Closes and lets the game go as the end of the process would, for a process that replaces itself.
  void End();
  bool closed() const { return closed_; }

  void Frames(int count = 1);
  void Wait(float seconds);
  // Runs frames until the condition holds; fails after that much game time.
  void Until(const std::function<bool()>& condition, std::string_view what, float seconds = 60);
  // Pauses, moves the wall clock and resumes.
  void Away(double seconds);

  void Press(Vec2 point);
  void Move(Vec2 point);
  void Release(Vec2 point);
  void Tap(Vec2 point);
  void Drag(Vec2 from, Vec2 to, float seconds = 0.25f);
  void Hold(Vec2 point, float seconds);
  void Wheel(Vec2 point, float notches);
  void Type(std::string_view text);
  void Key(engine::Key key);

  // The profile's folder; known before the start, so that a test can lay files in it.
  std::filesystem::path DataFolder() const { return setup.options.dataFolder; }
  // Whether the game has thrown at any time.
  bool faulted() const { return faulted_; }

  Setup setup;
  std::optional<Stopwatch> stopwatch;  // From the start on, when the setup asks for timings.

 private:
  void Settle();

  std::optional<engine::TemporaryFolder> temporaryProfile_;
  std::optional<app::App> app_;
  size_t requestsAwaited_ = 0, decodesAwaited_ = 0;
  bool closed_ = false;
  bool faulted_ = false;
};

// Between the driver's points and touch positions, which count from the bottom left. It is its own inverse.
inline Vec2 Flipped(Vec2 point) { return {point.x, engine::ScreenHeight - point.y}; }

}  // namespace drive
