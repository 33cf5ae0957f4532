// Shows ads. It starts the phone's ad service and keeps one interstitial and one rewarded video loaded, so that either
// can be shown at once, and it puts up and takes down the banner.
#pragma once

#include <memory>
#include <string>

#include "device/ads.h"
#include "engine/core/event.h"
#include "engine/scene/node.h"

// Keeps one ad loaded: whichever way an ad ends, the next is asked for.
class AdmobFullScreen {
 public:
  AdmobFullScreen() = default;
  AdmobFullScreen(const AdmobFullScreen&) = delete;

 protected:
  // The method as a callback that does nothing once this is gone or has asked for another ad.
  template <class Self, class... Args>
  std::function<void(Args...)> Handler(void (Self::*method)(Args...)) {
    return [self = static_cast<Self*>(this), method, current = std::weak_ptr(load)](Args... args) {
      if (!current.expired()) (self->*method)(std::move(args)...);
    };
  }
  void Forget();

  std::shared_ptr<device::FullScreenAd> ad;
  bool showing = false;

 private:
  std::shared_ptr<bool> load;
};

class AdmobInterstitial : public AdmobFullScreen {
 public:
  void LoadInterstitialAd();
  void Show(engine::Action close);

  void OnAdOpening();
  void OnAdClosed();
  void OnAdFailedToLoad(const std::string& error);
  void OnAdFailedToShow(const std::string& error);

 private:
  void OnLoaded(device::AdLoad result);
  void EndRequest();

  engine::Action _close;
};

class AdmobReward : public AdmobFullScreen {
 public:
  void LoadRewardedAd();
  void Show(engine::Action reward);

  void OnUserEarnedReward();
  void OnAdClosed();
  void OnAdFailedToLoad(const std::string&) { OnAdClosed(); }
  void OnAdFailedToShow(const std::string&) { OnAdClosed(); }

 private:
  void OnLoaded(device::AdLoad result);

  engine::Action _reward;
};

class AdmobBanner {
 public:
  void LoadAd();
  void CreateBannerView();
  void DestroyAd();

 private:
  std::unique_ptr<device::BannerView> _bannerView;
};

class AdmobManager : public engine::Component {
 public:
  // The start-up has stopped waiting for the service, whether or not that answered.
  static inline bool IsInitialized = false;

  // Null until it has started.
  static AdmobManager* Instance() { return instance; }
  // True that many times in a hundred.
  static bool JudgeShow(int percent);

  AdmobInterstitial admobInterstitial;
  AdmobReward adMobReward;
  AdmobBanner admobBanner;

  // `close` runs exactly once: when the ad is over, or at once when there is none to show.
  void ShowAdInterstatial(engine::Action close = {});
  // `reward` runs only if the player watches to the end.
  void ShowAdReward(engine::Action reward);
  void OpenBanner() { admobBanner.LoadAd(); }
  void CloseBanner() { admobBanner.DestroyAd(); }

  void OnStart() override;

 private:
  engine::Routine Initialize();

  static inline engine::Ref<AdmobManager> instance;
};
