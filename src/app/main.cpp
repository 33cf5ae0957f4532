#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "app/app.h"
#include "device/desktop/device_facts.h"
#include "engine/audio/audio.h"
#include "engine/draw/pictures.h"
#include "engine/io/files.h"
#include "engine/io/settings.h"
#include "engine/platform/window.h"

namespace {

void Play(const app::Options& options) {
  // Whatever can stop the start comes before the App, which is the first to write anything.
  engine::RequireAssets();
  app::ApplySettings(options);
  engine::Window window("Felimoor", engine::settings::Number("window.height_share"));
  app::App game(options);

  if (const auto* icon = engine::Picture::Find("app_icon")) window.SetIcon(icon->Rasterise(128, 128));
  device::desktop::UseSystemBrowser();
  engine::audio::Open();
  window.Run({.frame = [&] { game.Frame(); },
              .pause = [&] { game.Pause(); },
              .resume = [&](double secondsAway) { game.Resume(secondsAway); }});
  game.Close();
  engine::audio::Close();
}

}  // namespace

int main(int argc, char** argv) {
  app::Options options;
  CLI::App commandLine("Felimoor: a match-3 puzzle and a room full of cats.", "felimoor");
  app::AddOptions(commandLine, options);
  CLI11_PARSE(commandLine, argc, argv);
  try {
    Play(options);
  } catch (const std::exception& error) {
    fmt::print(stderr, "felimoor: {}\n", error.what());
    return 1;
  }
}
