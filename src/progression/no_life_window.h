// Offers hearts, and ways to pass the time, when the stage select opens with none left; at most once a run.
#pragma once

#include "engine/engine.h"

class BuyDiamondButton;
class MessageWindow;
namespace engine {
class Label;
}

class NoLifeWindow : public engine::Component {
 public:
  // The window has been shown in this run.
  static bool NoLifeFlag();
  static void NoLifeFlag(bool value);

  bool IsShowing() const;
  void Life();
  void InitAdIcon();
  void FinishAdIcon();

  void OnStart() override;
  void OnFrame() override;
  void Receive(engine::Message& message) override;

  engine::Ref<BuyDiamondButton> lifePointBuyButton;
  engine::Ref<MessageWindow> noLifeWindow;
  engine::Ref<engine::Label> titleLabel, facebookButtonLabel, tweetButtonLabel;
  engine::Ref<engine::Node> moreObject, tapJoyObject, adIcon;
  engine::Ref<engine::Node> appButton, facebookButton;  // may be unset

 private:
  void Open();

  bool tapJoyFlag = false;  // the ad icon is hidden for the offer window
};
