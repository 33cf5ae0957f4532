// The places where an ad may appear, numbered as the rows of the ad table are.
#pragma once

namespace Halv {

enum class AdSetting {
  None = -1,
  Mediation = 1,
  InitInterstitical,
  TitleExitDialog,
  TitleInterstiticalIcon,
  ResultIconLeft,
  ResultIconCenter,
  ResultIconRight,
  ResultInterstitical,
  NoLifeIconLeft,
  NoLifeIconCenter,
  NoLifeIconRight,
  NoLifeGameFeatWall,
  ReferrerInterstitical,
  ReferrerExitDialog,
  ScreenSwitchingInterstitical,
  CloseEventInterstitical,
  CloseShopInterstitical,
  CloseMenuInterstitical,
  CloseFurnitureShopInterstitical,
  RewardInterstitial,
  ResultFooterIcon,
  ReturnVisitInterstitical,
  PurchaseResultInterstitical,
  PurchaseScreenSwitchingInterstitical,
  PlaygroundSwitchingInterstitical,
  TitleCatInterstitialIcon,
};

}  // namespace Halv
