/*
 * Owns the running app and moves it on one frame at a time. Each input call starts the game if
 * needed, hands the event to the engine and runs frames so that the game can respond. After a
 * frame the driver waits, within limits, for newly begun requests and picture decodes, then turns
 * a fault caught by the engine into an exception. Once closed, the game cannot be started again.
 */
#include "drive/driver.h"

#include <fmt/core.h>

#include "device/desktop/device_facts.h"
#include "drive/commands.h"
#include "drive/hostile_server.h"
#include "engine/art/picture_download.h"
#include "engine/core/fault.h"
#include "engine/io/http.h"
#include "engine/scene/world.h"
#include "scenes/desktop/screens.h"

namespace drive {
namespace {

namespace input = engine::input;

// A server slower than this is left to answer when it will, as in the real game.
constexpr std::chrono::seconds ServerPatience{5};
// Far past what the decoders' limits let a picture cost.
constexpr std::chrono::seconds DecoderPatience{10};

// Rounds to the nearest frame, so a time shorter than half a frame gives 0.
int FramesIn(float seconds) { return engine::Truncate(std::round(seconds / engine::clock::FrameSeconds)); }

}  // namespace

Driver::Driver(Setup initial) : setup(std::move(initial)) {
  // The temporary folder is held by the driver, so the profile lasts as long as the driver does.
  if (setup.options.dataFolder.empty()) setup.options.dataFolder = temporaryProfile_.emplace().path();
}

std::string Driver::Run(std::string_view line) { return RunCommand(*this, line); }

void Driver::Start() {
  // Must precede the test below: closing leaves the app in place, and a closed game would
  // otherwise pass for a running one.
  if (closed_) throw Failure("the game has closed");
  if (app_) return;
  engine::clock::UseVirtualWallClock(setup.date);
  engine::http::SendOneAtATime(true);
  try {
    // A copy, so that the hostile server's address does not end up in the setup.
    app::Options options = setup.options;
    if (setup.hostile)
      options.settings.push_back("server.url=" + StartHostileServer(DataFolder() / "server", setup.seed));
    app_.emplace(options, setup.seed);
    if (!setup.opener.empty()) device::desktop::UseSystemBrowser(scenes::DesktopScreens(), setup.opener);
    if (!setup.timingsFile.empty()) stopwatch.emplace(setup.timingsFile);
  } catch (const std::exception& error) {
    throw CannotStart(error.what());
  }
  // Outside the try, so a fault in the first frame stays a Failure. The call comes back into
  // Start, which returns at once because the app now exists.
  Frames();
}

void Driver::Close() {
  if (!app_ || std::exchange(closed_, true)) return;
  app_->Close();
  Settle();
}

void Driver::End() {
  Close();
  app_.reset();
}

void Driver::Settle() {
  // Waits only if the count has changed since the last call: from 3 to 5 it waits and stores 5,
  // and at 5 again it goes straight on.
  if (std::exchange(requestsAwaited_, engine::http::StartedCount()) != engine::http::StartedCount()) {
    engine::http::WaitForAll(ServerPatience);
  }
  if (std::exchange(decodesAwaited_, engine::pictures::StartedCount()) != engine::pictures::StartedCount()) {
    engine::pictures::WaitForAll(DecoderPatience);
  }
  if (const std::string fault = engine::TakeFault(); !fault.empty()) {
    faulted_ = true;
    throw Failure("the game threw: " + fault);
  }
}

void Driver::Frames(int count) {
  Start();
  for (; count > 0 && !closed_; --count) {
    const auto step = [this] { app_->Frame(); };
    stopwatch ? stopwatch->Frame(step) : step();
    Settle();
    if (engine::world::QuitRequested()) Close();
  }
}

void Driver::Wait(float seconds) { Frames(FramesIn(seconds)); }

void Driver::Until(const std::function<bool()>& condition, std::string_view what, float seconds) {
  Start();
  // The condition is tested before the first frame and again after the last, so one that already
  // holds costs no time.
  for (int left = FramesIn(seconds); !condition(); --left) {
    if (left == 0) throw Failure(fmt::format("waited {} s for {}", seconds, what));
    Frames();
  }
}

void Driver::Away(double seconds) {
  Start();
  app_->Pause();
  Settle();
  app_->Resume(seconds);
  Settle();
  Frames();
}

void Driver::Press(Vec2 point) {
  Start();
  input::PressPointer(Flipped(point));
  Frames();
}

void Driver::Move(Vec2 point) {
  Start();
  input::MovePointer(Flipped(point));
  Frames();
}

void Driver::Release(Vec2 point) {
  if (closed_) return;  // The press itself closed the game.
  Start();
  input::ReleasePointer(Flipped(point));
  Frames(2);
}

void Driver::Tap(Vec2 point) { Hold(point, 0.05f); }

void Driver::Hold(Vec2 point, float seconds) {
  Press(point);
  // The press has already run one frame of the hold. A count of 0 or less runs none.
  if (!closed_) Frames(FramesIn(seconds) - 1);
  Release(point);
}

void Driver::Drag(Vec2 from, Vec2 to, float seconds) {
  Press(from);
  // At least one step, so that even a drag of no duration moves to its end point before the
  // release.
  const int steps = std::max(FramesIn(seconds), 1);
  for (int step = 1; step <= steps && !closed_; ++step) Move(engine::Lerp(from, to, static_cast<float>(step) / steps));
  Release(to);
}

void Driver::Wheel(Vec2 point, float notches) {
  Move(point);
  input::TurnWheel(notches);
  Frames();
}

void Driver::Type(std::string_view text) {
  Start();
  input::Type(text);
  Frames();
}

void Driver::Key(engine::Key key) {
  Start();
  input::PressKey(key);
  input::ReleaseKey(key);
  Frames(3);
}

}  // namespace drive
