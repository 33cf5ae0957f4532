// The older way of changing screens, within one scene: one of several subtrees is shown at a time, with a fade through
// black between them. TouchUtility reaches it through Global::scene.
#pragma once

#include <optional>
#include <vector>

#include "engine/scene/node.h"

class LoadManager;

namespace engine {
class Sprite;
}

class SceneManager : public engine::Component {
 public:
  enum class Scene { None, Main, Title, Game, Ranking };
  struct Develop {
    bool isDevelop = false;  // starts at this scene instead
    Scene scene = Scene::None;
  };
  struct SceneObject {
    Scene scene = Scene::None;
    engine::Ref<engine::Node> sceneNode;
  };

  static constexpr Scene INIT_SCENE = Scene::Title;

  std::optional<Develop> develop = Develop();
  std::vector<SceneObject> sceneObject;
  Scene scene = Scene::None;
  engine::Ref<LoadManager> load;
  engine::Ref<engine::Node> current;

  void SceneChange(Scene target);
  // What the LoadManager reports.
  void FinishFadeOut();
  void FinishFadeIn();

  void OnCreate() override;
  void OnStart() override;
};

class LoadManager : public engine::Component {
 public:
  enum class Mode { None, FadeInSet, FadeIn, FinishFadeIn, FadeOutSet, FadeOut, FinishFadeOut };
  // Runs on real time.
  struct Fade {
    // True when it is done.
    bool Step() const;

    engine::Ref<engine::Sprite> sprite;
    float time = 0;
    engine::Color startColor, endColor;
    double progressTime = 0;  // when it began
  };

  static constexpr float FADE_TIME = 0.5f;

  Mode mode = Mode::FadeIn;
  engine::Ref<engine::Sprite> background;
  engine::Ref<SceneManager> scene;

  void OnFrame() override;

 private:
  void BeginFade(float fromAlpha, Mode next);

  std::optional<Fade> fade;
};
