/*
 * Turns analytics on under the player's device id after the platform's dependency check succeeds,
 * and can reset the collected data.
 */
#include "services/analytics/firebase_manager.h"

#include "core/data/player.h"
#include "core/data/save_data.h"
#include "device/analytics.h"

using device::Analytics;

void FirebaseManager::Initialize(const std::string& userId) {
  if (!Analytics::platform) return;
  // The id is copied into the callback, since the answer may come after the caller's string is
  // gone.
  Analytics::platform->CheckAndFixDependencies([userId](bool available) {
    if (!available) return;
    Analytics& analytics = *Analytics::platform;
    analytics.SetCollectionEnabled(true);
    analytics.SetUserProperty(Analytics::SignUpMethodProperty, "Google");
    analytics.SetUserId(userId);
    analytics.LogEvent(Analytics::LoginEvent);
  });
}

void FirebaseManager::ResetAnalyticsData() {
  if (Analytics::platform) Analytics::platform->ResetData();
}

void FirebaseManager::OnStart() {
  // Without save data or with an empty device id, nothing is started.
  if (SaveData::instance && !Player().deviceId.empty()) Initialize(Player().deviceId);
}
