#include "core/game_test.h"
#include "engine/io/settings.h"
#include "engine/text/strings.h"
#include "services/analytics/analytics_manager.h"
#include "services/analytics/firebase_manager.h"
#include "services/install_referrer.h"
#include "services/local_notification.h"

namespace {

using Halv::Android::Analytics::AnalyticsManager;
using HV::InstallReferrer;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::SizeIs;
using testing::StartsWith;

class ReportsTest : public GameTest {
 protected:
  void SetUp() override {
    game.Run("set device.country US");
    ReachTitle();
  }

  std::string Journal(const std::string& name) const {
    return engine::ReadFile(game.DataFolder() / "device" / name).value_or("");
  }
};

TEST_F(ReportsTest, HitsLeaveOnlyWithATrackingIdAndAHost) {
  std::vector<std::string> hits;
  engine::http::Intercept([&](const std::string& url, const auto&) {
    if (url.find("/collect") != std::string::npos) hits.push_back(url);
    return engine::HttpReply{};
  });
  engine::settings::Set("analytics.host", "stats.example");
  AnalyticsManager::SendScreenView("Unsent");
  engine::settings::Set("analytics.tracking_id", "T-1");
  AnalyticsManager::SendEvent("Cage", "Click", "unsent");
  AnalyticsManager::SendScreenView("a&é");
  AnalyticsManager::MeasureTransaction("diamond1", "pack", 120, "unsent");
  game.Frames(2);
  engine::http::Intercept({});

  EXPECT_THAT(hits, ElementsAre("http://stats.example/collect?v=1&ul=English&t=event&an=Felimoor&a=448166238&tid=T-1"
                                "&aid=com.halvenor.felimoor&cid=desktop&_u=.sB&av=1.0.0&_v=ma1b3&qt=2500&z=185"
                                "&sr=480x800&ec=Cage&ea=Click",
                                EndsWith("&sr=480x800&cd=a%26%C3%A9"),
                                EndsWith("&cid=desktop&av=1.0.0&t=transaction&sr=480x800&ti=diamond1&ta=pack&tr=120"
                                         "&tt=0&ts=0&cu=JPY")));
}

TEST_F(ReportsTest, TheLoginIsRecordedWithoutTheAccountKey) {
  ASSERT_NE(Global::deviceId, "");
  EXPECT_THAT(Journal("analytics.txt"), HasSubstr("login\tuser=***\tsign_up_method=Google"));
  FirebaseManager::ResetAnalyticsData();
  EXPECT_EQ(Journal("analytics.txt"), "");
}

// A journal grown past any the game writes is damaged: it is set aside as it is, and a fresh one begins.
TEST_F(ReportsTest, AJournalGrownByDamageIsSetAside) {
  const std::filesystem::path journal = game.DataFolder() / "device" / "analytics.txt";
  ASSERT_TRUE(engine::FinishWrites());
  std::filesystem::resize_file(journal, 2 << 20);
  Relaunch();
  EXPECT_EQ(std::filesystem::file_size(journal.string() + ".damaged"), 2u << 20);
  // It holds no progress, so the player is not troubled with it.
  game.Run("expect no object DeviceDialog");
  EXPECT_THAT(Journal("analytics.txt"), AllOf(StartsWith("2025"), HasSubstr("\tlogin\t"), SizeIs(testing::Lt(1000))));
}

TEST_F(ReportsTest, ANewPlayersReferrerIsRegisteredOnce) {
  game.Run("expect sql server SELECT referrer = 'utm_source=desktop&utm_medium=organic' FROM referrer");
  EXPECT_EQ(InstallReferrer::Query(), (InstallReferrer::Pairs{{"utm_source", "desktop"}, {"utm_medium", "organic"}}));

  TakeOverServer();
  const auto posts = [&](const char* answer, bool registered, const char* online) {
    engine::settings::Set("device.install_referrer", answer);
    engine::settings::Set("device.online", online);
    InstallReferrer::IsRegistered(registered);
    sent.clear();
    InstallReferrer::Initialize("key");
    game.Frames(5);
    return sent["/InstallReferrer/Register"];
  };
  EXPECT_TRUE(posts("a=b,1,2", true, "true").empty());
  EXPECT_TRUE(posts("a=b,1,2", false, "false").empty());
  EXPECT_FALSE(InstallReferrer::IsRegistered());
  EXPECT_TRUE(posts("a=b,c,1,2", false, "true").empty());
  EXPECT_TRUE(InstallReferrer::IsRegistered());
  EXPECT_THAT(posts(",0,9000000000", false, "true"),
              ElementsAre(Form{{"generate_id", "key"}, {"referrer", ""}, {"click", "0"}, {"begin", "9000000000"}}));
}

TEST_F(ReportsTest, NotificationsArePlannedOnceAtAPauseAndCancelledOnReturn) {
  data().chancePoint = 2;
  data().addChanceTimer = 300;
  save().couplingCatList = {{1, 1, 100}, {2, 1, 100}};
  engine::clock::UseVirtualWallClock(engine::DateTime{2025, 6, 4, 12}.ToTicks());
  engine::world::Pause();
  engine::world::Pause();
  EXPECT_THAT(engine::Split(Journal("notifications.txt"), "\n"),
              ElementsAre("2025-06-04 12:01:40\tFelimoor\tKitten was born!",
                          "2025-06-04 12:45:00\tFelimoor\tLife was all recovered.",
                          "2025-06-07 12:00:00\tFelimoor\tCat is lonely.",
                          "2025-06-11 12:00:00\tFelimoor\tCat is extremely alone.", ""));
  engine::world::Resume();
  EXPECT_EQ(Journal("notifications.txt"), "");

  data().chancePoint = 5;
  data().pushNotificationFlag = false;
  save().couplingCatList = {{1, 1, 0.9}, {2, 1, 0.9}};
  engine::world::Pause();
  EXPECT_EQ(Journal("notifications.txt"), "");
}

TEST_F(ReportsTest, ADenialOfNotificationsIsRemembered) {
  using Tilewick::LocalNotification::LocalNotificationController;
  EXPECT_FALSE(LocalNotificationController::NotificationDenied());
  engine::settings::Set("device.allow_notifications", "false");
  Relaunch();
  EXPECT_TRUE(LocalNotificationController::NotificationDenied());
}

}  // namespace
