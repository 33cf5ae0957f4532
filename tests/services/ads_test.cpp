#include "core/game_test.h"
#include "core/message_window.h"
#include "device/browser.h"
#include "drive/sight.h"
#include "engine/io/settings.h"
#include "scenes/services/services.h"
#include "services/ads/ad_components.h"
#include "services/ads/ad_manager.h"
#include "services/ads/admob_manager.h"
#include "services/ads/icon_manager.h"
#include "services/ads/reward_video_button.h"

namespace {

using Halv::AdSetting;
using Halv::Android::Ad::AdManager;
namespace AdTableCache = Halv::AdTableCache;

TEST(AdTableCacheTest, KeepsTwelveFieldsARow) {
  Halv::AdTable table;
  table.list = {std::nullopt, AdManager::Row{.id = 8, .active = 1, .state01 = 22, .state06 = 9}};
  EXPECT_EQ(AdTableCache::Write(table), "8,1,22,0,0,0,0,,,,,");

  const auto read = AdTableCache::Read("8,1,x,0,0,0,5,a,,,,e,30,1,7,0,0,0,0,,,,,,left over");
  ASSERT_EQ(read.list.size(), 2u);
  EXPECT_EQ(read.list[0]->state01, 0);
  EXPECT_EQ(read.list[0]->state05, 5);
  EXPECT_EQ(read.list[0]->string05, "e");
  EXPECT_EQ(read.Find(30)->state01, 7);
  EXPECT_EQ(AdTableCache::Read("").list.size(), 18u);
}

class AdTableTest : public GameTest {
 protected:
  void SetUp() override {}

  void StartWith(const std::optional<std::string>& reply) {
    game.Run("set device.country US");
    game.Run("preference Halv.AdManager.OldAdTableKey 8,1,55,0,0,0,0,,,,,");
    if (reply) replies["/ad/loadAdTable"] = *reply;
    TakeOverServer();
    ReachTitle();
  }

  static std::string Cache() { return engine::Prefs().GetString(AdManager::OldAdTableKey); }

  static int Pick(AdSetting setting) {
    int picked = -1;
    AdManager::Judge(setting, [&](int pick, const AdManager::Row*) { picked = pick; });
    return picked;
  }
};

TEST_F(AdTableTest, TheServersTableIsPublishedCachedAndPickedFrom) {
  StartWith(R"({"list":[{"id":8,"active":1,"state01":100},{"id":1008,"active":1,"state03":100},null,
      {"id":30,"active":0,"state01":40},{"id":1,"active":2,"state02":100},{"id":2,"active":1}]})");
  EXPECT_TRUE(AdManager::IsConnect);
  EXPECT_EQ(AdManager::ResultInterstatialPercent, 100);
  EXPECT_EQ(AdManager::ChangeSceneInterstatial, 0);
  EXPECT_EQ(AdTableCache::Read(Cache()).list.size(), 5u);
  EXPECT_EQ(Pick(AdSetting::ResultInterstitical), 3);
  EXPECT_EQ(Pick(AdSetting::Mediation), 2);
  EXPECT_EQ(Pick(AdSetting::InitInterstitical), 0);
  EXPECT_EQ(Pick(AdSetting::TitleExitDialog), 0);
  EXPECT_FALSE(AdManager::AdEnabled(AdSetting::Mediation));
}

TEST_F(AdTableTest, WithoutAServerTheCacheServes) {
  StartWith(std::nullopt);
  EXPECT_FALSE(AdManager::IsConnect);
  EXPECT_EQ(AdManager::ResultInterstatialPercent, 55);
  EXPECT_NE(Cache(), "");
}

TEST_F(AdTableTest, RubbishKeepsTheCachedTableForThisRunOnly) {
  StartWith("{oops}");
  EXPECT_FALSE(AdManager::IsConnect);
  EXPECT_EQ(AdManager::ResultInterstatialPercent, 55);
  EXPECT_EQ(Cache(), "");
}

TEST_F(AdTableTest, AReplyWithoutAListHasNoRows) {
  StartWith(R"({"status":true})");
  EXPECT_EQ(AdManager::ResultInterstatialPercent, 0);
  EXPECT_EQ(AdManager::GetAdStatus(0), nullptr);
}

using AdsTest = GameTest;

TEST_F(AdsTest, EachInterstitialRequestIsClosedExactlyOnce) {
  int first = 0, second = 0, third = 0;
  AdmobManager& ads = *AdmobManager::Instance();
  ads.ShowAdInterstatial([&] { ++first; });
  game.Run("until object Interstitial/Close");
  ads.ShowAdInterstatial([&] { ++second; });
  EXPECT_EQ(std::pair(first, second), std::pair(0, 1));

  // The next load fails, and the key that closes the ad must not reach the title.
  engine::settings::Set("ads.available", "false");
  game.Key(engine::Key::Back);
  game.Wait(1);
  EXPECT_FALSE(drive::FindObject("Interstitial/Close"));
  EXPECT_FALSE(drive::FindObject("Quit/Yes"));
  EXPECT_EQ(engine::clock::TimeScale(), 1);
  ads.ShowAdInterstatial([&] { ++third; });
  game.Wait(25);
  EXPECT_EQ(std::tuple(first, second, third), std::tuple(1, 1, 1));
}

TEST_F(AdsTest, ARoomTakesTheBannersPlaceOnlyWhenThereIsNone) {
  for (const bool banners : {false, true}) {
    DiamondShop::BannerDisp(banners);
    engine::Node& room = engine::world::NewNode("Room");
    room.SetActive(false);
    auto& balance = room.Add<BannerAdBalance>();
    balance.newPosition = {0, -50, 0};
    room.SetActive(true);
    game.Frames(3);
    EXPECT_EQ(balance.success, !banners);
    EXPECT_EQ(room.localPosition.y, banners ? 0 : -50);
    EXPECT_EQ(engine::world::Find("Banner") != nullptr, banners);
  }
  AdmobManager::Instance()->CloseBanner();
  game.Frames();
  EXPECT_EQ(engine::world::Find("Banner"), nullptr);
}

TEST_F(AdsTest, ThreeVideosFillAHeartOfThreeAndAreReported) {
  TakeOverServer();
  DiamondShop::rewardVideoType = DiamondShop::RewardVideoType::Daily;
  DiamondShop::RewardVideoDailyDispNum = 1;
  DiamondShop::RewardVideoHeartMaxNum = 3;
  data().chancePoint = 1;
  data().addChanceTimer = 1000;
  engine::Node& hub = engine::world::NewNode("Hub");
  RewardVideoButton& video = scenes::BuildLifeVideo(hub, hub, {0, 0});
  video.infoWindow->Open();
  game.Wait(1);
  EXPECT_TRUE(video.buttonObject->activeSelf());

  for (int watched = 1; watched <= 3; ++watched) {
    video.GetMediationReward();
    game.Frames(39);
    EXPECT_EQ(RewardVideoButton::AnimationFlag, watched == 3);
    EXPECT_EQ(data().chancePoint, 1);
    game.Frames(2);
  }
  EXPECT_EQ(data().chancePoint, 2);
  EXPECT_EQ(data().videoAdsHeartNum, 0);
  EXPECT_FALSE(RewardVideoButton::AnimationFlag);
  EXPECT_FALSE(video.buttonObject->activeSelf()) << "the day's one life has been given";
  auto& reports = sent["/history/insertUserAction"];
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[2]["action_category"], "700");
  EXPECT_EQ(reports[2]["action_state02"], "3");
}

TEST_F(AdsTest, APromoOpensItsLinkOnlyIfThatIsAWebLink) {
  std::string opened;
  device::SetUrlOpener([&](const std::string& url) { return opened = url, true; });
  const std::string picture = engine::Image(4, 4, ~0u).EncodePng();
  for (const std::string link : {"https://promo.example/a", "file:///etc/passwd", "mailto:a@b.example"}) {
    engine::http::Intercept([&](const std::string& url, const auto&) {
      return engine::HttpReply{200, url.ends_with("/url.txt") ? link + "\n" : picture};
    });
    engine::Node& window = engine::world::NewNode("Window");
    window.SetActive(false);
    IconManager& promo = scenes::BuildPromoIcon(window, {0, 0}, 64);
    window.SetActive(true);
    game.Frames(5);
    promo.OnClick();
    EXPECT_EQ(opened, link.starts_with("https") ? link : IconManager::Default());
  }
  engine::http::Intercept({});
}

TEST_F(AdsTest, APromoPictureTooLargeToShowLeavesTheDefaultOne) {
  for (const auto& [picture, shown] : std::vector<std::pair<std::string, bool>>{
           {engine::Image(1024, 4, ~0u).EncodePng(), true}, {engine::Image(4, 1025, ~0u).EncodePng(), false}}) {
    engine::http::Intercept([&](const std::string& url, const auto&) {
      return engine::HttpReply{200, url.ends_with("/url.txt") ? "https://promo.example/a" : picture};
    });
    engine::Node& window = engine::world::NewNode("Window");
    window.SetActive(false);
    IconManager& promo = scenes::BuildPromoIcon(window, {0, 0}, 64);
    window.SetActive(true);
    game.Frames(5);
    EXPECT_EQ(promo.mode, shown ? IconManager::Mode::Complete : IconManager::Mode::Failure);
    EXPECT_EQ(promo.material->spriteName(), shown ? "" : promo.defaultIcon);
  }
  engine::http::Intercept({});
}

}  // namespace
