// The window of a mix: it asks before one starts, shows the time left, and plays the birth. It also keeps the room's
// footer up to date, so it sits on a node that stays active.
#pragma once

#include <optional>

#include "room/cat_select_window.h"

class NameInputWindow;

class CouplingCheckWindow : public engine::Component {
 public:
  engine::Ref<CatSelectWindow> catSelectWindow;
  engine::Ref<MessageWindow> window;
  engine::Ref<NameInputWindow> babyCatNameInputWindow;

  engine::Ref<engine::Node> catObject, textObject, parameterObject, nextObject, buyShortObject;
  engine::Ref<CatManager> iconLeftSprite, iconRightSprite;
  engine::Ref<engine::Label> catLeftNameLabel, catRightNameLabel;
  engine::Ref<BuyDiamondButton> buyShortButton;
  engine::Ref<engine::Label> titleLabel, restTimeLabel, buyShortTitleLabel, buyShortButtonLabel;
  engine::Ref<engine::Sprite> gaugeSprite, heartSprite;
  engine::Ref<engine::Node> heartObject;
  engine::Ref<engine::Component> heartBreathMove;

  engine::Ref<engine::Node> fillterObject, babyCatObject, finishButtonObject, flutteringParticle;
  engine::Ref<CatManager> babyIconSprite;
  engine::Ref<engine::Node> afterLeftCatObject, afterRightCatObject;
  engine::Ref<CatManager> afterLeftSprite, afterRightSprite;
  engine::Ref<engine::Label> afterLeftNameLabel, afterRightNameLabel;
  engine::Ref<engine::Label> bornLabel;

  engine::Ref<engine::Node> babyFooterObject, babyIconSpriteFooter;
  engine::Ref<engine::Label> restTimeLabelFooter;

  // With `selectFlag` it asks; without, it shows the mix of these two.
  void Open(int catNoLeft, int identityNoLeft, float scaleLeft, int catNoRight, int identityNoRight, float scaleRight,
            bool selectFlag);
  void StartBabyAnimation(int babyCatNo, int identityNo, float scale, const CatIcon& parentLeftIcon,
                          const CatIcon& parentRightIcon, bool newCat);
  void BornBaby();

  void OnStart() override;
  void OnFrame() override;
  void Receive(engine::Message& message) override;

 private:
  CatPortrait afterLeft() const { return {afterLeftCatObject, afterLeftSprite, afterLeftNameLabel}; }
  CatPortrait afterRight() const { return {afterRightCatObject, afterRightSprite, afterRightNameLabel}; }
  void UpdateBirth();
  void ScaleHeart();
  void ShowFinishButton();
  void OpenNameInput();

  std::optional<Tbl_User_Item> catLeftData, catRightData;
  engine::Vec3 defaultPos{0}, defaultScaleHeartObject{1};
  float defaultAlpha = 1;
  bool bornBabyAnimation = false;
  int heartScaleNum = 0;  // pulses to go
};
