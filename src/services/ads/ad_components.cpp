/*
 * Decides when a scene shows an interstitial or opens the banner, and shifts the layout when there
 * are no banners.
 */
#include "services/ads/ad_components.h"

#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/main_manager.h"
#include "core/nodes.h"
#include "services/ads/admob_manager.h"

void TitleAdOpner::OnFrame() {
  // If AdDispStage gives 5, four entries in stageStars are enough. `play` is set before the other
  // checks, so they are made once and not again each frame.
  if (play || std::ssize(Player().stageStars) < DiamondShop::AdDispStage() - 1) return;
  play = true;
  if (DiamondShop::AdUserCheck() && AdmobManager::Instance()) AdmobManager::Instance()->ShowAdInterstatial();
}

void BannerAdCheck::Set() {
  if (DiamondShop::BannerDisp() && AdmobManager::Instance()) AdmobManager::Instance()->OpenBanner();
}

void BannerAdBalance::OnCreate() {
  current = this;
  if (DiamondShop::BannerDisp()) return;
  if (iPhoneBalanceObject) iPhoneBalanceObject->localPosition = {0, 0, 0};
  // Taken before the node moves; afterwards it would be zero.
  differencePos = newPosition - node().localPosition;
  node().localPosition = newPosition;
  success = true;
  SetActive(bannerBlockObject, false);
}

void BannerAdBalance::OnStart() { Run(AskForBanner()); }

engine::Routine BannerAdBalance::AskForBanner() {
  while (!AdmobManager::IsInitialized) co_await engine::NextFrame();
  if (MainManager::instance) MainManager::instance->SetBannerAdCheck();
}
