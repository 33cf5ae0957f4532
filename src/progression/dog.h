// The mascot. On the stage select it trots to the current stage's icon; in a stage it stays hidden until it is asked to
// cheer for a combo.
#pragma once

#include "engine/engine.h"

namespace engine {
class Sprite;
}

class Dog : public engine::Component {
 public:
  enum class ActionType { None, Neutral, StageSelectNeutral, Walk, ComboAction };

  ActionType actionType() const { return actionTypeValue; }
  void SetActionType(ActionType actionType);

  void OnCreate() override { instance = this; }
  void OnStart() override;
  void OnFrame() override;

  static inline engine::Ref<Dog> instance;

  engine::Ref<engine::Sprite> sprite;
  engine::Ref<engine::Node> animationLayer;
  engine::Ref<engine::Node> stageIconCamera;  // where it sets off from

 private:
  void FollowCurrentStage();
  void Cheer();
  void Hop(float timesASecond);

  ActionType actionTypeValue = ActionType::Neutral;
  bool onStageSelect = false;
  float animationTimer = 0;
  int currentStage = -1;
  engine::Ref<engine::Node> currentStageIcon;
};
