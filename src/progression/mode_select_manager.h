// The small menu behind the ranking screen. Its window opens shortly after the start, and again whenever it is closed.
#pragma once

#include "engine/engine.h"

class MessageWindow;

class ModeSelectManager : public engine::Component {
 public:
  void FacebookLoginFinish();
  // Makes the ranking screen's back button lead here.
  void SetRankingToTitle();

  void OnStart() override;
  void OnFrame() override;
  void Receive(engine::Message& message) override;

  engine::Ref<MessageWindow> window;
  float openTimer = 0.2f;
};
