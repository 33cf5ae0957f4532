#include "device/browser.h"

#include <cstdlib>

#include "core/game_test.h"
#include "device/desktop/device_facts.h"
#include "engine/io/files.h"
#include "scenes/desktop/screens.h"

namespace {

namespace fs = std::filesystem;

// Links go to a stand-in for the desktop's opener, which answers as told.
class BrowserTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    path = std::getenv("PATH");
    setenv("PATH", (game.DataFolder() / "bin").c_str(), 1);
    device::desktop::UseSystemBrowser(scenes::DesktopScreens());
  }

  void TearDown() override {
    device::SetUrlOpener({});
    setenv("PATH", path.c_str(), 1);
    GameTest::TearDown();
  }

  void Opener(int exitStatus) {
    const fs::path file = game.DataFolder() / "bin" / "xdg-open";
    ASSERT_TRUE(engine::WriteFile(file, "#!/bin/sh\nexit " + std::to_string(exitStatus) + "\n"));
    fs::permissions(file, fs::perms::owner_all);
  }

  std::string path;
};

TEST_F(BrowserTest, ALinkThatNothingOpensIsShownForCopying) {
  Opener(0);
  EXPECT_TRUE(device::OpenUrl("https://example.org/privacy"));
  game.Wait(1);
  game.Run("expect no object DeviceDialog");

  Opener(3);
  EXPECT_TRUE(device::OpenUrl("https://example.org/privacy"));
  game.Run("until text https://example.org/privacy");
  game.Run("tap object DeviceDialog/OK");
  game.Run("until no object DeviceDialog");

  // A mail link shows its address, and so does a desktop with no opener at all.
  fs::remove(game.DataFolder() / "bin" / "xdg-open");
  EXPECT_FALSE(device::OpenUrl("mailto:help@example.org?subject=Hi"));
  game.Run("until text help@example.org");
  game.Run("expect object DeviceDialog/Copy");
}

}  // namespace
