// Starts the phone's own analytics once the account is known.
#pragma once

#include <string>

#include "engine/scene/component.h"

class FirebaseManager : public engine::Component {
 public:
  static void Initialize(const std::string& userId);
  static void ResetAnalyticsData();

  void OnStart() override;
};
