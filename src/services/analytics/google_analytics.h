// Sends measurement hits, one GET each, and forgets them. Without a tracking id and a host in the settings it sends
// nothing at all.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace HV::GoogleAnalytics {

class GoogleAnalyticsManager {
 public:
  static void LogEvent(const std::string& eventName, const std::string& description);
  static void LogScreen(const std::string& title);
  static void LogTransaction(const std::string& transactionId, const std::string& affiliation, double revenue,
                             double tax, double shipping, const std::string& currency);
};

class GoogleAnalyticsEvent : public engine::Component, public engine::PointerListener {
 public:
  std::string _eventName = "Click", _description;
  bool _onEnable = false;

  void OnEnable() override;
  void OnClick() override { GoogleAnalyticsManager::LogEvent(_eventName, _description); }
};

class GoogleAnalyticsScreen : public engine::Component {
 public:
  std::string _title = "Title";
  bool _onEnable = true;

  void OnEnable() override;
};

class GoogleAnalyticsTransaction : public engine::Component {
 public:
  std::string _transactionId, _affiliation, _currency = "JPY";
  double _revenue = 0, _tax = 0, _shipping = 0;
  bool _onEnable = false;

  void OnEnable() override;
};

}  // namespace HV::GoogleAnalytics
