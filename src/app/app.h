// The running game, without a window: a profile, the local server, the scenes and the frame that moves them. The
// window, the driver and tests each put their own loop around it. The game keeps static state, so a process runs one
// App in its life.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "engine/io/folder_lock.h"

namespace server {
class Listener;
class Service;
}  // namespace server

namespace app {

class App {
 public:
  // The first scene is built in the first frame. Throws, with nothing written, when the assets, the settings or the
  // data folder will not do. A seed makes every random draw repeatable, the local server's too.
  explicit App(const Options& options, std::optional<uint64_t> seed = std::nullopt);
  ~App();

  // A sixtieth of a second.
  void Frame();

  // The game saves here.
  void Pause();
  void Resume(double secondsAway);
  // Pause, quit, and a moment for the last requests to leave. The destructor does it too.
  void Close();

 private:
  std::optional<engine::FolderLock> lock_;
  std::unique_ptr<server::Service> service_;
  std::unique_ptr<server::Listener> listener_;
  bool paused_ = false;
  bool closed_ = false;
};

}  // namespace app
