// The result of a play: its logo fades in, then the panel opens.
#pragma once

#include "engine/scene/node.h"

class Score;
class TouchMessage;
class Window;

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class ResultWindow : public engine::Component {
 public:
  void OnCreate() override { InitOpenAnimation(); }
  void OnFrame() override { UpdateOpenAnimation(); }

  // Hides it, ready to open.
  void InitOpenAnimation();
  void Open();

  engine::Ref<Score> score;
  engine::Ref<engine::Label> scoreLabel;  // may be unset
  engine::Ref<engine::Sprite> resultLogo;
  engine::Ref<Window> window;
  engine::Ref<engine::Node> Filter;
  engine::Ref<TouchMessage> retryButton;
  engine::Ref<engine::Sprite> retryLogo;

 private:
  void UpdateOpenAnimation();
  void ResultFadeFinish();

  bool resultLogoFade = false;
};
