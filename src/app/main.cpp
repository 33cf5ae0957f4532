/*
 * Runs the game in a window. The command line fills the options, Play opens assets, sound and
 * window and hands the App's frame, pause and resume to the window's loop, and an exception on the
 * way ends the program with a message and exit code 1.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "app/app.h"
#include "device/desktop/device_facts.h"
#include "engine/art/font.h"
#include "engine/audio/sound_card.h"
#include "engine/draw/pictures.h"
#include "engine/io/files.h"
#include "engine/io/settings.h"
#include "engine/platform/heap.h"
#include "engine/platform/window.h"
#include "engine/scene/world.h"
#include "scenes/desktop/screens.h"

namespace {

// Caps the wait at half a second of game time, should "Title" not become the active scene.
constexpr int MostStartFrames = 30;

void Play(const app::Options& options) {
  // Whatever can stop the start comes before the App, which is the first to write anything.
  engine::RequireAssets();
  // The window needs its height share now. The App applies the same options again, from a fresh
  // reset.
  app::ApplySettings(options);
  engine::audio::SoundCard sound;
  engine::Picture::OpenLibrary(engine::AssetPath("art"));
  engine::Font::Get();
  engine::Window window("Felimoor", engine::settings::Number("window.height_share"),
                        std::filesystem::path(app::DataFolderOf(options)) / "window.txt");
  app::App game(options);

  if (const auto* icon = engine::Picture::Find("app_icon")) window.SetIcon(icon->Rasterise(128, 128));
  device::desktop::UseSystemBrowser(scenes::DesktopScreens());
  sound.Await();
  // The start scene shows nothing, so its few frames need not wait for their time.
  for (int frame = 0; frame < MostStartFrames && engine::world::ActiveSceneName() != "Title"; ++frame) game.Frame();
  window.Run({.frame = [&] { game.Frame(); },
              .pause = [&] { game.Pause(); },
              .resume = [&](double secondsAway) { game.Resume(secondsAway); }});
  // An exception from here still reaches main; out of the destructor it would end the process.
  game.Close();
}

}  // namespace

int main(int argc, char** argv) {
  engine::KeepFreedMemory();
  app::Options options;
  CLI::App commandLine("Felimoor: a match-3 puzzle and a room full of cats.", "felimoor");
  app::AddOptions(commandLine, options);
  // Returns from main by itself on a bad option, --help or --version.
  CLI11_PARSE(commandLine, argc, argv);
  try {
    Play(options);
  } catch (const std::exception& error) {
    fmt::print(stderr, "felimoor: {}\n", error.what());
    return 1;
  }
}
