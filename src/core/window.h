// A window that grows from a line and flattens back into one. It stays active while it is closed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/node.h"

class Window : public engine::Component {
 public:
  // Who is told when an animation ends; an empty name sends nothing.
  struct SendSceneNode {
    engine::Ref<engine::Node> sceneNode;
    std::string openCompleteSendMethod, closeCompleteSendMethod;
  };

  float openCloseTime = 0;
  engine::Refs<engine::Node> tweenInvisibleObjects;
  std::vector<SendSceneNode> sendSceneNodes;
  engine::Action openFinish;
  bool openFlag = false;
  bool tweenFinish = true;

  void Init();
  // Both are ignored during an animation.
  void Open();
  void Close();
  void OpenTweenFinish();
  void CloseTweenFinish();

  void OnCreate() override { Init(); }
  void Receive(engine::Message& message) override;

 private:
  void Animate(bool open);
  void Announce(std::string SendSceneNode::*method);
};
