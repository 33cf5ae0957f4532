// Raises the player's level when the Normal stars reach the next threshold, gives its reward, and shows new players
// what the level opens.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

class MessageWindow;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class LevelUpManager : public engine::Component {
 public:
  struct LevelUnlock {
    int level = 0;
    std::string textJp, textEn;
    std::string spriteNameJp, spriteNameEn;
    engine::Ref<engine::Node> dispObject;
    engine::Ref<engine::Node> sendObject;
    std::string methodName;
    std::string stringParam;
  };

  // At most one level a scene.
  void LevelUp();
  void Create();
  void Open();
  void Close();
  // The level-up window's first close hook. When it opens the unlock window, that window's hooks replace the rest.
  void CheckUnlock();
  void Finish();

  void Receive(engine::Message& message) override;

  engine::Ref<engine::Node> activeFalsePanel;
  engine::Ref<MessageWindow> levelUpWindow;
  engine::Ref<engine::Label> levelText;
  engine::Ref<engine::Label> itemNumText;
  engine::Ref<engine::Sprite> itemSprite;
  bool levelUp = false;
  engine::Ref<MessageWindow> levelUpUnlockWindow;
  engine::Ref<engine::Sprite> unlockItemSprite;
  std::vector<LevelUnlock> levelUnlockList;
};
