// The two loading spinners.
#pragma once

#include "engine/scene/node.h"

// Turns its node smoothly, once a second.
class ProgressBar : public engine::Component {
 public:
  static constexpr float SPEED = -1;

  void ReStart() { start = true; }
  void InitStart() { ReStart(); }
  void Stop() { start = false; }
  void Finish() { Stop(); }

  void OnStart() override { ReStart(); }
  void OnFrame() override;
  void Receive(engine::Message& message) override;

 private:
  bool start = false;
};

// Turns a picture in steps, even while the game's time stands still.
class RotateLoadingEffect : public engine::Component {
 public:
  engine::Ref<engine::Node> loadingImage;
  float angle = 30;

  void OnFrame() override;

 private:
  float rotateTimer = 0;
};
