// The phone's ad service. Everything but the end of its initialisation is reported on the game's thread, in a later
// frame.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace device {

// Good for one showing.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;

  // Only a rewarded ad ever calls `earned`.
  virtual void Show(std::function<void()> earned = {}) = 0;
  virtual std::string ResponseInfo() const = 0;

  std::function<void()> onOpened, onClosed;
  std::function<void(const std::string& error)> onFailedToShow;
};

struct AdLoad {
  std::shared_ptr<FullScreenAd> ad;  // null when it failed
  std::string error;
};

// At the bottom of the screen, from its first load until it is destroyed.
class BannerView {
 public:
  static constexpr float Width = 320, Height = 50;

  virtual ~BannerView() = default;
  virtual void Load() = 0;
};

class Ads {
 public:
  using AdapterReadiness = std::map<std::string, bool>;

  // Null on a platform without ads.
  static inline std::unique_ptr<Ads> platform;

  virtual ~Ads() = default;

  // The game waits for this without running frames, so `done` must come inside the call or from another thread.
  virtual void Initialize(std::function<void(const AdapterReadiness&)> done) = 0;
  virtual void LoadInterstitial(const std::string& unitId, std::function<void(AdLoad)> done) = 0;
  virtual void LoadRewarded(const std::string& unitId, std::function<void(AdLoad)> done) = 0;
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId) = 0;
};

}  // namespace device
