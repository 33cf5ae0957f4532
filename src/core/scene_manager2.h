// The only thing that replaces the running scene: one change at a time, behind a fade.
#pragma once

#include <string>

#include "engine/scene/node.h"

namespace engine {
class Panel;
}

class SceneManager2 : public engine::Component {
 public:
  static inline engine::Ref<SceneManager2> instance;

  engine::Ref<engine::Node> loading;
  engine::Ref<engine::Panel> fadeSprite;
  float fadeTime = 0.3f;
  std::string nextSceneName;  // empty unless a change is under way

  // Ignored during a change.
  void Load(const std::string& sceneName);

  void OnCreate() override;
  void OnFrame() override;
  void Receive(engine::Message& message) override;

 private:
  engine::Routine Change();
  void FadeOut();
  void FadeIn();

  void (SceneManager2::*updateFunc)() = nullptr;
  float fadeTimer = 0;  // from 0, clear, to fadeTime, covered
  bool sceneChangeTiming = false;
};
