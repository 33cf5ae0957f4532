// The window that announces what has just been opened or won: the room, a pre-stage item, a cat, an achievement.
#pragma once

#include <string>

#include "engine/engine.h"
#include "shop/buy_diamond_window.h"

class MessageWindow;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class UnlockManager : public engine::Component {
 public:
  // An empty picture name keeps the picture that is showing.
  void OpenUnlockWindow(const std::string& unlockItemSpriteName, const std::string& unlockItemItemName,
                        const std::string& powerText, int maxLine);
  void ChangeUnlockItemSpriteAtlas(int catNo);
  // Announces what the current Normal stage brings; an item comes with one free piece.
  void CheckUnlockItem();
  void CheckUnlockCat();
  void UnlockCat(int catNo);
  void UnlockAchieve(BuyDiamondWindow::Category category, int itemId, int itemNum);
  void GoCage();

  void Receive(engine::Message& message) override;

  engine::Ref<MessageWindow> unlockWindow;
  engine::Ref<engine::Sprite> unlockTitleSprite;  // may be unset
  engine::Ref<engine::Sprite> unlockItemSprite;
  engine::Ref<engine::Sprite> unlockItemBase;  // the block under a picture that is only a mark
  engine::Ref<engine::Label> unlockItemName;
  engine::Ref<engine::Label> unlockPowerText;
  engine::Ref<engine::Node> okButton;
  engine::Ref<engine::Node> strokeButton;
};
