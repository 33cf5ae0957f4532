// A real window on a virtual X server, worked from outside as a player would.
#include "engine/platform/window.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/io/mishap.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

class VirtualDisplay {
 public:
  // Servers that choose their own display may choose the same one when they start together, and then one test's
  // windows would open on another's server, which goes with that test. So each asks for a number of its own: one that
  // follows from the process, which no other test shares while both run. And a server that starts afresh as its last
  // window closes refuses the next one for a moment, so this one never does.
  VirtualDisplay() {
    bool answers = false;
    for (int attempt = 0; attempt < 5 && !answers; ++attempt) {
      const std::string name = Start(200 + getpid() % 20000 + attempt * 20011);
      if (name.empty()) continue;
      setenv("DISPLAY", name.c_str(), 1);
      answers = std::system("xdotool getdisplaygeometry >/dev/null 2>&1") == 0;
      if (!answers) Stop();
    }
    if (!answers) throw std::runtime_error("no virtual display");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
  }

  ~VirtualDisplay() { Stop(); }

 private:
  std::string Start(int display) {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("no pipe");
    const std::string command =
        fmt::format("exec Xvfb :{} -displayfd {} -screen 0 1280x1000x24 -nolisten tcp -noreset", display, ends[1]);
    const char* arguments[] = {"sh", "-c", command.c_str(), nullptr};
    posix_spawnp(&server_, "sh", nullptr, nullptr, const_cast<char**>(arguments), environ);
    close(ends[1]);
    std::string number;
    for (char digit; read(ends[0], &digit, 1) == 1 && digit != '\n';) number += digit;
    close(ends[0]);
    if (number.empty()) Stop();
    return number.empty() ? "" : ":" + number;
  }

  void Stop() {
    if (server_ > 0 && kill(server_, SIGTERM) == 0) waitpid(server_, nullptr, 0);
    server_ = 0;
  }

  pid_t server_ = 0;
};

void OnTheWindow(std::string_view actions) {
  EXPECT_EQ(std::system(fmt::format("timeout 20 xdotool search --sync --name '^Probe$' {}", actions).c_str()), 0);
}

TEST(Window, TakesAClickAfterAResizeAndClosesOnASignal) {
  const VirtualDisplay display;
  Window window("Probe", 0.8);
  int frame = 0;
  std::optional<Vec2> click;
  window.Run({.frame = [&] {
    input::BeginFrame();
    ++frame;
    if (frame == 5) OnTheWindow("windowmove 0 0 windowsize --sync 1000 400");
    // The game is now 240 x 400, between bars of 380.
    if (frame == 20) OnTheWindow("mousemove --window %1 440 100 click 1");
    if (input::PointerUp()) click = input::PointerPosition();
    if (click || frame > 600) std::raise(SIGTERM);
  }});

  ASSERT_TRUE(click);
  EXPECT_NEAR(click->x, 120, 2);
  EXPECT_NEAR(click->y, 600, 2);
}

TEST(Window, OpensWhereItWasClosedFittedToTheScreen) {
  const VirtualDisplay display;
  const std::filesystem::path file = std::filesystem::temp_directory_path() / fmt::format("place-{}", getpid());
  const auto reopen = [&] {
    Window window("Probe", 0.8, file);
    int frame = 0;
    window.Run({.frame = [&] {
      // Only the first run gets as far: the signal then stays, and the later ones close before their first frame.
      if (++frame == 5) OnTheWindow("windowmove 100 50 windowsize --sync 300 500");
      if (frame == 30) std::raise(SIGTERM);
    }});
    return ReadFile(file).value_or("");
  };
  EXPECT_EQ(reopen(), "100 50 300 500\n");
  EXPECT_EQ(reopen(), "100 50 300 500\n");
  // Grown or garbled by damage, the file is left unread and set aside as it is, and the window opens where a first
  // one does.
  std::filesystem::remove(file);
  const std::string first = reopen();
  const std::filesystem::path aside = file.string() + ".damaged";
  for (const std::string& damaged :
       {"100 50 300 500\n" + std::string(4096, ' '), std::string("100 50 wide"), std::string("0 0 -5 -5")}) {
    ASSERT_TRUE(WriteFile(file, damaged));
    EXPECT_EQ(reopen(), first);
    EXPECT_EQ(ReadFile(aside), damaged);
    std::filesystem::remove(aside);
  }
  // It holds no progress, so the player is not troubled with it.
  EXPECT_TRUE(TakeMishaps().empty());
  // Kept on a larger screen, or off this one.
  for (const char* kept : {"-900 40 3000 3000\n", "5000 5000 300 500\n"}) {
    ASSERT_TRUE(WriteFile(file, kept));
    const std::string place = reopen();
    int x = 0, y = 0, width = 0, height = 0;
    ASSERT_EQ(std::sscanf(place.c_str(), "%d %d %d %d", &x, &y, &width, &height), 4) << kept;
    EXPECT_TRUE(x >= 0 && y >= 0 && x + width <= 1280 && y + height <= 1000) << kept << " became " << place;
  }
  std::filesystem::remove(file);
}

// A window manager frames the window, and the place that comes back must be the place that was left, not one moved
// by the frame's border at each start.
TEST(Window, KeepsItsPlaceInsideAWindowManagersFrame) {
  const VirtualDisplay display;
  pid_t manager = 0;
  const char* arguments[] = {"icewm", nullptr};
  ASSERT_EQ(posix_spawnp(&manager, "icewm", nullptr, nullptr, const_cast<char**>(arguments), environ), 0);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const std::filesystem::path file = std::filesystem::temp_directory_path() / fmt::format("framed-{}", getpid());
  std::filesystem::remove(file);
  std::vector<std::string> places;
  for (int run = 0; run < 3; ++run) {
    Window window("Probe", 0.8, file);
    int frame = 0;
    window.Run({.frame = [&] {
      if (++frame == 5 && run == 0) OnTheWindow("windowmove --sync 200 100 windowsize --sync 300 500");
      if (frame == 60) world::RequestQuit();
    }});
    world::Clear();
    places.push_back(ReadFile(file).value_or(""));
  }
  kill(manager, SIGTERM);
  waitpid(manager, nullptr, 0);
  std::filesystem::remove(file);
  EXPECT_EQ(places[1], places[0]);
  EXPECT_EQ(places[2], places[0]);
}

// The pause at minimising was the last word to the game: a close from there is no return to it.
TEST(Window, ClosingWhileMinimisedResumesNothing) {
  const VirtualDisplay display;
  Window window("Probe", 0.8);
  int frame = 0, pauses = 0, resumes = 0;
  window.Run({.frame =
                  [&] {
                    if (++frame == 5) OnTheWindow("windowunmap --sync");
                    if (frame > 600) std::raise(SIGTERM);
                  },
              .pause =
                  [&] {
                    ++pauses;
                    std::raise(SIGTERM);
                  },
              .resume = [&](double) { ++resumes; }});

  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(resumes, 0);
}

}  // namespace
}  // namespace engine
