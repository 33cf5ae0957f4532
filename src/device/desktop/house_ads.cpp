/*
 * Serves ads drawn by the game's own screens, for as long as the ads.available setting is on.
 * HouseAds posts each loaded HouseAd to the caller, who sets its callbacks and calls Show; a
 * banner has no such answer and simply appears on Load.
 */
#include "device/ads.h"
#include "device/desktop/stand_ins.h"
#include "engine/io/settings.h"
#include "engine/scene/world.h"

namespace device::desktop {
namespace {

// The game asks again the moment a load fails, so a failure takes its time.
constexpr float SecondsToFail = 10;

bool AdsAvailable() { return engine::settings::Flag("ads.available"); }

// Must be owned by a shared_ptr, as Load makes it, because Show and Open call shared_from_this to
// keep the ad alive until their callbacks have run.
class HouseAd : public FullScreenAd, public std::enable_shared_from_this<HouseAd> {
 public:
  HouseAd(Screens& screens, bool video) : screens_(screens), video_(video) {}

  std::string ResponseInfo() const override { return video_ ? "house video" : "house interstitial"; }

  void Show(std::function<void()> earned) override {
    // Marked as used at once, not in the post: of two Show calls in one frame, the first opens the
    // ad and the second reports a failure.
    const bool used = std::exchange(used_, true);
    engine::world::Post([self = shared_from_this(), used, earned = std::move(earned)] {
      if (!used) {
        self->Open(earned);
      } else if (self->onFailedToShow) {
        self->onFailedToShow("the ad has been shown already");
      }
    });
  }

 private:
  void Open(std::function<void()> earned) {
    // The reward comes before onClosed, and only for a video watched to its end; an interstitial
    // passes false and so earns nothing.
    const auto closed = [self = shared_from_this(), earned](bool watched) {
      if (watched && earned) earned();
      if (self->onClosed) self->onClosed();
    };
    video_ ? screens_.ShowVideo(closed) : screens_.ShowInterstitial([closed] { closed(false); });
    if (onOpened) onOpened();
  }

  Screens& screens_;
  bool video_;
  bool used_ = false;
};

class HouseBanner : public BannerView {
 public:
  explicit HouseBanner(Screens& screens) : screens_(screens) {}
  ~HouseBanner() override {
    if (view_) view_->Destroy();
  }

  void Load() override {
    // A banner already up is kept. With ads unavailable nothing happens, and a later Load tries
    // again.
    if (!view_ && AdsAvailable()) view_ = screens_.ShowBanner();
  }

 private:
  Screens& screens_;
  engine::Ref<engine::Node> view_;
};

class HouseAds : public Ads {
 public:
  explicit HouseAds(Screens& screens) : screens_(screens) {}

  void Initialize(std::function<void(const AdapterReadiness&)> done) override { done({{"house", true}}); }
  void LoadInterstitial(const std::string&, std::function<void(AdLoad)> done) override { Load(false, done); }
  void LoadRewarded(const std::string&, std::function<void(AdLoad)> done) override { Load(true, done); }
  std::unique_ptr<BannerView> CreateBanner(const std::string&) override {
    return std::make_unique<HouseBanner>(screens_);
  }

 private:
  void Load(bool video, const std::function<void(AdLoad)>& done) {
    if (AdsAvailable()) {
      // Posted, so the caller's Load has returned before the ad arrives.
      engine::world::Post([done, ad = std::make_shared<HouseAd>(screens_, video)] { done({ad, ""}); });
    } else {
      engine::world::Post([done] { done({nullptr, "no ad to show"}); }, SecondsToFail);
    }
  }

  Screens& screens_;
};

}  // namespace

void ProvideAds(Screens& screens) { Ads::platform = std::make_unique<HouseAds>(screens); }

}  // namespace device::desktop
