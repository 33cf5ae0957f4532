// The small components through which scenes ask for ads and make room for them.
#pragma once

#include "engine/scene/node.h"
#include "shop/diamond_shop.h"

// At most one interstitial a visit to the title, for players who have come far enough.
class TitleAdOpner : public engine::Component {
 public:
  void OnFrame() override;

 private:
  bool play = false;
};

class BannerAdCheck : public engine::Component {
 public:
  // Loads the banner if the server has switched banners on.
  void Set();
};

// Its node is laid out above the banner. Without banners it moves into the banner's place; with them it asks for one.
class BannerAdBalance : public engine::Component {
 public:
  static inline engine::Ref<BannerAdBalance> current;  // null in a scene that has none

  engine::Vec3 newPosition;
  engine::Ref<engine::Node> iPhoneBalanceObject, bannerBlockObject;  // may be unset
  bool success = false;                                              // it has moved
  engine::Vec3 differencePos;                                        // by this much

  void OnCreate() override;
  void OnStart() override;

 private:
  engine::Routine AskForBanner();
};

// There is no offer wall, so a click does nothing.
class TapjoyShowOfferButton : public engine::Component {
 public:
  DiamondShop::TapjoyPlace tapjoyPlace{};
};
