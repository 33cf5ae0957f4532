/*
 * Starts the ad service and takes full-screen ads through load, show and end. Each load first
 * calls Forget, which cuts off the callbacks of the ad before, and then hands out new ones;
 * OnLoaded keeps the ad, Show puts it up, and a close or a failure leads back to a load. The
 * manager raises the loading screen before either kind is shown, and the ad classes take it down
 * again.
 */
#include "services/ads/admob_manager.h"

#include <fmt/format.h>

#include <chrono>
#include <future>

#include "core/loading.h"
#include "engine/core/fault.h"
#include "engine/core/random.h"
#include "engine/io/settings.h"
#include "foundation/debug.h"

namespace {

using device::Ads;
using engine::settings::Text;

constexpr float LoadingTimeout = 30;
constexpr std::chrono::seconds InitializeTimeout{5};

}  // namespace

// Handlers hold `load` only weakly, so replacing it turns off the handlers made before. A load
// must call this before Handler, because a handler made while `load` is still null does nothing.
void AdmobFullScreen::Forget() {
  ad.reset();
  showing = false;
  load = std::make_shared<bool>();
}

void AdmobInterstitial::LoadInterstitialAd() {
  Forget();
  Debug::Log("Loading the interstitial ad.");
  if (Ads::platform)
    Ads::platform->LoadInterstitial(Text("ads.interstitial_unit"), Handler(&AdmobInterstitial::OnLoaded));
}

void AdmobInterstitial::OnLoaded(device::AdLoad result) {
  if (!result.ad || !result.error.empty()) return OnAdFailedToLoad(result.error);
  ad = std::move(result.ad);
  Debug::Log("Interstitial ad loaded with response : " + ad->ResponseInfo());
  ad->onOpened = Handler(&AdmobInterstitial::OnAdOpening);
  ad->onClosed = Handler(&AdmobInterstitial::OnAdClosed);
  ad->onFailedToShow = Handler(&AdmobInterstitial::OnAdFailedToShow);
}

void AdmobInterstitial::Show(engine::Action close) {
  // The ad on the screen still owes its own caller a close, which this must not replace.
  if (!ad || showing) {
    Loading::Close();
    if (close) close();
    return;
  }
  // Both are set before the ad goes up, so a callback that comes during the call finds them in
  // place.
  _close = std::move(close);
  showing = true;
  ad->Show();
}

void AdmobInterstitial::EndRequest() {
  Loading::Close();
  // The member is emptied before the call, so a second end of the same ad finds nothing to run.
  if (const auto close = std::exchange(_close, {})) engine::Guard(close);
}

void AdmobInterstitial::OnAdOpening() {
  Loading::Close();
  Debug::Log("Interstitial ad full screen content opened.");
}

// The caller's close runs before the reload, while `showing` is still true: if it asks for another
// interstitial, Show runs that request's close at once.
void AdmobInterstitial::OnAdClosed() {
  EndRequest();
  LoadInterstitialAd();
}

void AdmobInterstitial::OnAdFailedToLoad(const std::string& error) {
  EndRequest();
  Debug::LogError("Interstitial ad failed to load with error : " + error);
  LoadInterstitialAd();
}

void AdmobInterstitial::OnAdFailedToShow(const std::string&) { OnAdClosed(); }

void AdmobReward::LoadRewardedAd() {
  Forget();
  if (Ads::platform) Ads::platform->LoadRewarded(Text("ads.rewarded_unit"), Handler(&AdmobReward::OnLoaded));
}

void AdmobReward::OnLoaded(device::AdLoad result) {
  if (!result.ad || !result.error.empty()) return OnAdFailedToLoad(result.error);
  ad = std::move(result.ad);
  Debug::Log("Rewarded ad loaded with response : " + ad->ResponseInfo());
  ad->onClosed = Handler(&AdmobReward::OnAdClosed);
  ad->onFailedToShow = Handler(&AdmobReward::OnAdFailedToShow);
}

void AdmobReward::Show(engine::Action reward) {
  Loading::Close();
  // With no ad ready the request is dropped and its reward never runs.
  if (!ad || showing) return;
  _reward = std::move(reward);
  showing = true;
  ad->Show(Handler(&AdmobReward::OnUserEarnedReward));
}

void AdmobReward::OnUserEarnedReward() {
  if (const auto reward = std::exchange(_reward, {})) reward();
}

// The reload cuts off OnUserEarnedReward as well, so a reward counts only if it is reported before
// the close.
void AdmobReward::OnAdClosed() {
  Loading::Close();
  LoadRewardedAd();
}

void AdmobBanner::LoadAd() {
  if (!_bannerView) CreateBannerView();
  Debug::Log("Loading banner ad.");
  // The view is still null here when there is no platform.
  if (_bannerView) _bannerView->Load();
}

void AdmobBanner::CreateBannerView() {
  Debug::Log("Creating banner view");
  DestroyAd();
  if (Ads::platform) _bannerView = Ads::platform->CreateBanner(Text("ads.banner_unit"));
}

void AdmobBanner::DestroyAd() {
  if (!_bannerView) return;
  Debug::Log("Destroying banner ad.");
  _bannerView.reset();
}

// For 30 the draws 0 to 29 pass; 0 never passes and 100 always does.
bool AdmobManager::JudgeShow(int percent) { return engine::random::Range(0, 100) < percent; }

void AdmobManager::ShowAdInterstatial(engine::Action close) {
  Loading::Open(LoadingTimeout);
  admobInterstitial.Show(std::move(close));
}

void AdmobManager::ShowAdReward(engine::Action reward) {
  Loading::Open(LoadingTimeout);
  adMobReward.Show(std::move(reward));
}

void AdmobManager::OnStart() {
  instance = this;
  node().KeepAcrossScenes();
  if (!Ads::platform) return;
  admobInterstitial.LoadInterstitialAd();
  Run(Initialize());
}

engine::Routine AdmobManager::Initialize() {
  // The service may answer from a thread of its own, even after this has stopped waiting.
  const auto answered = std::make_shared<std::promise<void>>();
  const std::future<void> answer = answered->get_future();
  try {
    Ads::platform->Initialize([answered](const Ads::AdapterReadiness& adapters) {
      for (const auto& [name, ready] : adapters) {
        Debug::Log("Adapter: " + name + (ready ? " is initialized." : " not ready."));
      }
      answered->set_value();
    });
  } catch (const std::exception& error) {
    Debug::LogError(error.what());
  }
  // The deadline is taken before the frame is given up, so that frame counts toward the five
  // seconds. The wait after it blocks instead of yielding.
  const auto deadline = std::chrono::steady_clock::now() + InitializeTimeout;
  co_await engine::NextFrame();

  if (answer.wait_until(deadline) != std::future_status::ready) {
    Debug::LogError(fmt::format("AdMobの初期化が{0}秒以内に終わりませんでした。", InitializeTimeout.count()));
  }
  // Reached after an error or a timeout too. The interstitial request made in OnStart is replaced
  // by the new one below.
  IsInitialized = true;
  adMobReward.LoadRewardedAd();
  admobInterstitial.LoadInterstitialAd();
}
