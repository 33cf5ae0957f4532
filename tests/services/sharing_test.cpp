#include "core/game_test.h"
#include "core/message_window.h"
#include "drive/sight.h"
#include "engine/io/settings.h"
#include "scenes/services/services.h"
#include "services/sharing/screen_shot.h"
#include "services/sharing/share_buttons.h"

namespace {

namespace fs = std::filesystem;

class SharingTest : public GameTest {
 protected:
  void SetUp() override {
    game.Run("set device.country US");
    ReachTitle();
    const engine::BuildScope scope;
    const kit::View screen = kit::View(engine::world::NewNode("Test")).Panel("Screen", kit::Layer::Hud);
    front = screen.Group("Front");
    camera = scenes::BuildScreenShot(screen, *front, {0, 0}, *front);
    tweet = scenes::AddTweetForLife(screen, screen.Button(kit::Blue, {0, 100}, "Tweet"));
  }

  void Tap(const std::string& object) {
    game.Wait(0.6f);
    game.Run("tap object " + object);
    game.Wait(0.6f);
  }

  // How many lives it gave.
  int Tweet(const std::string& answer) {
    const int before = data().chancePoint;
    Tap("TweetForLife");
    Tap("DeviceDialog/" + answer);
    if (answer == "Share") Tap("DeviceDialog/OK");
    return data().chancePoint - before;
  }

  static std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files(fs::directory_iterator(folder), fs::directory_iterator{});
    std::ranges::sort(files);
    return files;
  }

  engine::Ref<engine::Node> front;
  engine::Ref<ScreenShotButton> camera;
  engine::Ref<TweetButtonCustom> tweet;
};

TEST_F(SharingTest, OnlyTheFirstFinishedShareOfADayGivesALife) {
  EXPECT_EQ(Tweet("Cancel"), 0);
  tweet->TweetResult("0");
  EXPECT_EQ(Tweet("Share"), 1);
  EXPECT_EQ(engine::ReadFile(FilesIn(game.DataFolder() / "shared").at(0)), TweetButtonCustom::textEn());
  EXPECT_EQ(Tweet("Share"), 0);
  game.Away(86400);
  EXPECT_EQ(Tweet("Share"), 1);
}

TEST_F(SharingTest, AMissingAppIsSaidToBeMissing) {
  engine::settings::Set("device.installed_apps", R"(["line"])");
  Tap("TweetForLife");
  EXPECT_TRUE(drive::FindText("Not installed!"));
}

TEST_F(SharingTest, OnlyTheNewestPhotoIsKeptAndSharingCopiesIt) {
  engine::WriteFile(ScreenShotButton::FolderPath() / "old.png", "old");
  game.Frames();
  camera->Capture();
  camera->Capture();
  Tap("ScreenShot/SHARE");
  EXPECT_EQ(front->localPosition.y, 0);
  EXPECT_EQ(camera->targetTexture->size, engine::Vec2(192, 320));
  EXPECT_THAT(FilesIn(ScreenShotButton::FolderPath()), testing::ElementsAre(camera->AbsolutePath()));

  const auto shared = FilesIn(game.DataFolder() / "shared");
  ASSERT_EQ(shared.size(), 2u);
  EXPECT_EQ(engine::ReadFile(shared[0]), engine::ReadFile(camera->AbsolutePath()));
  EXPECT_THAT(*engine::ReadFile(shared[1]), testing::EndsWith("&referrer=utm_source%3D17\n\n#felimoor_game"));
  game.Run("expect sql server SELECT count(*) FROM history WHERE form LIKE '%action_category=105%'");
}

TEST_F(SharingTest, APhotoThatCannotBeSavedLeavesTheCameraWorking) {
  game.Frames();
  camera->Capture();
  fs::remove(ScreenShotButton::FolderPath());
  game.Wait(1);
  EXPECT_FALSE(camera->screenShotWindow->openFlag());
  EXPECT_EQ(front->localPosition.y, 0);

  Tap("Camera");
  EXPECT_TRUE(camera->screenShotWindow->openFlag());
}

}  // namespace
