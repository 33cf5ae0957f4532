// The briefing: lists the stage's goals for its first two seconds.
#pragma once

#include <array>

#include "engine/scene/component.h"

class BlockManager;
class MessageWindow;
class StageModeManager;

namespace engine {
class Label;
}

class MissionWindow : public engine::Component {
 public:
  static constexpr float closeTime = 2;
  // These have a tutorial in place of the briefing until they have been cleared.
  static constexpr std::array TutorialStageList = {1, 2, 3, 4, 5, 6, 7, 8, 10, 15, 37, 451, 501, 526};

  void OnFrame() override;
  void Open();

  engine::Ref<MessageWindow> window;
  engine::Ref<BlockManager> blockManager;
  engine::Ref<StageModeManager> stageModeManager;
  engine::Ref<engine::Label> bossLabel;

 private:
  float timer = 0;
};
