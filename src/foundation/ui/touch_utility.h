// The older click component: it can limit and poll its clicks, and switches scenes with the in-scene switcher.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/scene_switcher.h"
#include "engine/ui/pointer.h"

class TouchUtility : public engine::Component, public engine::PointerListener {
 public:
  // The message carries an engine::Ref<TouchUtility>.
  struct SendSceneNode {
    engine::Ref<engine::Node> sceneNode;
    std::string methodName = "OnClick";
  };

  int index = 0;
  std::string name;  // empty: the node's
  int limit = -1;    // clicks left; -1 never runs out
  std::vector<SendSceneNode> sendSceneNode{1};
  SceneManager::Scene scene = SceneManager::Scene::None;

  // Whether it was clicked since the last call.
  bool GetClick() { return std::exchange(isClick, false); }

  void OnCreate() override;
  void OnClick() override;

 private:
  bool isClick = false;
};
