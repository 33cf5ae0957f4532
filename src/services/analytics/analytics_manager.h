// How the game reports screens, events and purchases, and the components that report a click or a page for a scene.
// Nothing here changes the game, and every failure is silent.
#pragma once

#include <string>

#include "engine/ui/pointer.h"
#include "foundation/android/android_base.h"

namespace Halv::Android::Analytics {

class AnalyticsManager : public AndroidBase<AnalyticsManager> {
 public:
  std::string id;

  static std::string Id() { return instance ? instance->id : std::string(); }
  std::string ClassName() const override { return "com.halvenor.analytics.AnalyticsManager"; }

  // The label is not sent.
  static void SendEvent(const std::string& category, const std::string& action, const std::string& label);
  static void SendScreenView(const std::string& page);
  // The product's id stands for the transaction's, which is not sent.
  static void MeasureTransaction(const std::string& productId, const std::string& productName, double price,
                                 const std::string& transactionId);
};

class AnalyticsButton : public engine::Component, public engine::PointerListener {
 public:
  std::string category = "Title", action = "Click", label = "Title_Play";

  void OnClick() override { AnalyticsManager::SendEvent(category, action, label); }
};

class AnalyticsPageView : public engine::Component {
 public:
  std::string page = "Title";

  void OnEnable() override { AnalyticsManager::SendScreenView(page); }
};

}  // namespace Halv::Android::Analytics
