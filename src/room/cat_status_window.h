// A cat's profile: its name, its strokes and meals, and its love. A kitten can be given away from here, and is then
// seen walking from the player's house to its new one.
#pragma once

#include <optional>

#include "core/data/rows.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

class CatIcon;
class CatManager;
class MessageWindow;
class NameInputWindow;

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class CatStatusWindow : public engine::Component {
 public:
  static constexpr int SellDiamond = 1;

  engine::Ref<MessageWindow> catStatusWindow, checkWindow, goodByeWindow;
  engine::Ref<NameInputWindow> catNameInputWindow;
  engine::Ref<CatManager> iconSprite;
  engine::Ref<engine::Label> titleLabel, catNameDesLabel, strokeNumDesLabel, eatNumDesLabel, loveDesLabel;
  engine::Ref<engine::Label> desLabel, numLabel;  // on the farewell button
  engine::Ref<engine::Label> catNameLabel, noNameLabel, strokeNumLabel, eatNumLabel, loveMaxLabel;
  engine::Ref<engine::Sprite> loveBarSprite, background;
  engine::Ref<engine::Node> sellButton;

  engine::Ref<engine::Node> babyMove, babyScale, myHouseSprite, otherHouseSprite, heartObject;
  engine::Ref<CatManager> babySprite;
  engine::Vec2 babyStartPosMy{0}, babyEndPosMy{0}, babyStartPosOther{0}, babyEndPosOther{0};
  engine::Vec2 heartStartPos{0}, heartEndPos{0};

  void Open(int catNo, int identityNo, float scale, CatIcon* icon);
  void UpdateStatus();
  void OpenCatNameInputWindow();
  void OpenCheckWindow();
  void OepnGoodByeWindow();
  void StartGoodByeAnimation();
  void BabySell();

  void OnFrame() override;
  void Receive(engine::Message& message) override;

 private:
  void SetCaptions();
  engine::Routine GoodBye();

  engine::Ref<CatIcon> catIcon;
  std::optional<Tbl_User_Item> catData;
  bool babyFlag = false;
  float updateTimer = 1;
};
