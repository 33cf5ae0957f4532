// A dial that drains once a second and counts down. It goes on below zero, so one of its messages should end it.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace engine {
class Sprite;
}

class CountDown : public engine::Component {
 public:
  struct SendObject {
    engine::Ref<engine::Node> sendObject;
    std::string methodName;
    std::string stringParam;
  };

  void OnEnable() override { Init(); }
  void OnFrame() override;
  void Receive(engine::Message& message) override;

  void Init();
  void End() { node().SetActive(false); }
  void CountDownStop() { countDownFlag = false; }

  engine::Ref<engine::Sprite> backSprite, numberSprite;
  int numberStart = 0;
  int numberCurrent = 0;
  bool countDownFlag = true;
  engine::Ref<engine::Node> frontObject;  // holds the count while it is shown; may be unset
  std::vector<SendObject> sendObjects;    // sent at zero

 private:
  void SetNumber(int number);
};
