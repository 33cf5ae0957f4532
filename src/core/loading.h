// The indicator that blocks the screen while the game waits for something outside.
#pragma once

#include "engine/scene/node.h"

class Loading : public engine::Component {
 public:
  static constexpr float NoTimeout = -1;

  engine::Ref<engine::Node> loadingObj;

  // It closes itself after that many seconds, even while the game's time stands still.
  static void Open(float timeOut = NoTimeout);
  static void Close();

  void OnStart() override { instance = this; }
  void OnFrame() override;

 private:
  static inline engine::Ref<Loading> instance;

  float timeout = NoTimeout;
  float timeoutTimer = 0;
  bool isLoading = false;
};
