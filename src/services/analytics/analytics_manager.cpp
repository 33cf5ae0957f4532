/*
 * Hands events, screens and purchases on to GoogleAnalyticsManager and keeps no state of its own.
 */
#include "services/analytics/analytics_manager.h"

#include "services/analytics/google_analytics.h"

namespace Halv::Android::Analytics {

using HV::GoogleAnalytics::GoogleAnalyticsManager;

void AnalyticsManager::SendEvent(const std::string& category, const std::string& action, const std::string&) {
  GoogleAnalyticsManager::LogEvent(category, action);
}

void AnalyticsManager::SendScreenView(const std::string& page) {
  Debug::Log("P = " + page);
  GoogleAnalyticsManager::LogScreen(page);
}

void AnalyticsManager::MeasureTransaction(const std::string& productId, const std::string& productName, double price,
                                          const std::string&) {
  // The price goes out marked as yen without being converted, so the caller has to pass a yen
  // amount.
  GoogleAnalyticsManager::LogTransaction(productId, productName, price, 0, 0, "JPY");
}

}  // namespace Halv::Android::Analytics
