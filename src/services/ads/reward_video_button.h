// The watch-a-video button. Each video watched to its end fills a heart gauge by one step, and a full gauge gives the
// button's item. It can also tell other objects of the reward, instead or as well.
#pragma once

#include <string>

#include "engine/scene/node.h"
#include "engine/ui/pointer.h"
#include "shop/item_types.h"

class MessageWindow;
class TouchMessage;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class RewardVideoButton : public engine::Component, public engine::PointerListener {
 public:
  static constexpr float HeartSpeed = 1.0f / 120;  // a frame
  static constexpr int LoadPointMax = 3, LoadPointFrame = 20;

  // The back key does nothing while either is set.
  static inline bool AnimationFlag = false;  // the gauge is running up to full
  static inline bool VideoPlaying = false;

  shop::Category category = shop::Category::LifeUp;
  int itemNum = 1;

  // Any of these may be unset.
  engine::Ref<engine::Node> buttonObject;     // shown while the server offers videos
  engine::Ref<engine::Node> animationFilter;  // blocks touches while the gauge runs up
  engine::Ref<MessageWindow> infoWindow, loadWindow, getItemWindow;
  engine::Ref<engine::Sprite> heartSprite, getItemSprite;
  engine::Ref<engine::Label> infoLabel, restNumLabel;
  engine::Ref<TouchMessage> resultTouchMessage;

  bool resultTouchMessageOnly = false;         // a reward neither fills the gauge nor is reported
  bool resultTouchMessageGetItemOnly = false;  // the messages wait for the item
  bool rouletteFlag = false;                   // a reward is reported as the roulette's too
  float loadWindowTime = 0;

  void Show();
  // Only raises a flag, which the next frame acts on.
  void GetMediationReward();
  void UpdateGetMediationReward();
  void SendActionCategoryHistory(const std::string& actionCategory);
  void RouletteOperation();
  void ResultTouchMessageAction();
  void GetItem();
  void VideoPlay(bool play);

  // For video networks that answer by message.
  bool adColonyShow = false;
  void OnVideoFinished(bool ad_was_shown) { GetAdColony(ad_was_shown); }
  void OnV4VCResult(bool ad_was_shown, const std::string& /*name*/, int /*amount*/) { GetAdColony(ad_was_shown); }
  void GetAdColony(bool ad_was_shown);
  void ChartboostReward();
  void ChartboostClose();
  void GetChartboostReward();

  void OnClick() override { Show(); }
  void OnStart() override { AnimationFlag = false; }
  void OnFrame() override;
  void Receive(engine::Message& message) override;

 private:
  void UpdateLoadWindow();
  void UpdateGauge();

  float heartDispPercent = 0;
  int loadCount = 0;
  bool chartReward = false;
  bool getMediationReward = false;
};
