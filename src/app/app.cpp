/*
 * Brings the game up, moves it frame by frame and takes it down again. The constructor goes from
 * settings to data folder to server, then to device parts and scenes, since later steps read what
 * earlier ones have set. Pause, Resume and Close go through two flags, so a repeated call does
 * nothing, and Close brings in Pause by itself.
 */
#include "app/app.h"

#include <random>

#include "app/mishap_notices.h"
#include "device/desktop/device_facts.h"
#include "device/desktop/stand_ins.h"
#include "engine/art/picture_download.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/fault.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/io/log.h"
#include "engine/io/preferences.h"
#include "engine/io/settings.h"
#include "engine/scene/world.h"
#include "engine/ui/pointer.h"
#include "scenes/desktop/screens.h"
#include "scenes/scenes.h"
#include "server/listener.h"
#include "server/service.h"

namespace app {

using namespace engine;

constexpr std::chrono::seconds TimeForLastRequests{2};

App::App(const Options& options, std::optional<uint64_t> seed) {
  if (options.verbose) SetLogLevel(LogLevel::Info);
  RequireAssets();
  ApplySettings(options);
  SetDataFolder(DataFolderOf(options));
  // Taken before the server is given its folder and, as the App's first member, let go last.
  lock_.emplace(DataFolder());
  std::error_code noRoom;  // Whatever writes there makes the folder itself, once there is room.
  std::filesystem::create_directories(PersistentFolder(), noRoom);

  if (settings::Text("server.url").empty()) {
    service_ = std::make_unique<server::Service>(DataFolder() / "server", seed);
    listener_ = std::make_unique<server::Listener>(*service_);
    // From here on the built-in server is reached by its address, like a remote one. ApplySettings
    // has to come earlier, since it resets the settings.
    settings::Set("server.url", listener_->url());
  }

  random::Seed(seed ? *seed : std::random_device()());
  device::desktop::ProvideDeviceFacts();
  device::desktop::ProvideRecorders();
  device::desktop::ProvideDialogs(scenes::DesktopScreens());
  device::desktop::ProvideAds(scenes::DesktopScreens());
  device::desktop::ProvideSharing(scenes::DesktopScreens());
  scenes::RegisterScenes();
  audio::SurveyClips();
  world::LoadScene(options.firstScene);
}

// This body runs before the members are destroyed, so a local server is still there for the last
// requests.
App::~App() { Close(); }

void App::Frame() {
  http::Deliver();
  pictures::Deliver();
  input::BeginFrame();
  Guard(RoutePointer);
  world::Step(clock::FrameSeconds);
  Guard(ShowMishapNotices);
  audio::Update(clock::FrameSeconds);
}

void App::Pause() {
  if (std::exchange(paused_, true)) return;
  audio::Suspend(true);
  world::Pause();
  Prefs().Save();
}

void App::Resume(double secondsAway) {
  if (!std::exchange(paused_, false)) return;
  // The clock moves on before the scenes wake, so that they resume at the new time.
  clock::Skip(secondsAway);
  audio::Suspend(false);
  world::Resume();
}

void App::Close() {
  if (std::exchange(closed_, true)) return;
  Pause();
  world::Quit();
  world::Clear();
  // Pause has saved once, but scenes may still change preferences while they quit and are cleared.
  Prefs().Save();
  FinishWrites();
  http::WaitForAll(TimeForLastRequests);
}

}  // namespace app
