/*
 * Turns watched videos into gauge steps and a full gauge into the item. Rewards come through
 * AdmobManager's callback or as messages from other video networks, and end in
 * SendActionCategoryHistory, which raises the heart count, reports it and tells the touch message,
 * as the button's switches allow. OnFrame handles a flagged reward first and then moves the
 * displayed gauge toward the count, so a new step starts in the same frame. UpdateGauge calls
 * GetItem when the gauge reaches the top.
 */
#include "services/ads/reward_video_button.h"

#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/global.h"
#include "core/main_manager.h"
#include "core/message_window.h"
#include "core/nodes.h"
#include "core/scene_names.h"
#include "engine/engine.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "foundation/net/json_manager.h"
#include "foundation/net/post.h"
#include "foundation/net/url.h"
#include "foundation/ui/touch_message.h"
#include "services/ads/admob_manager.h"
#include "shop/buy_diamond_window.h"
#include "shop/diamond_shop.h"

namespace {

// The history's categories. The videos of a day count up from the first.
constexpr int FirstVideoOfDay = 700;
constexpr char RouletteVideo[] = "107", AdColonyVideo[] = "107", ChartboostVideo[] = "110";

constexpr engine::Vec3 GaugePosition{0, 10, 0};
constexpr float InfoLabelHeight = 60;

// The allowance keeps rounding from costing a frame at the end.
float MoveToward(float from, float to, float step) {
  return std::abs(to - from) <= step * 1.01f ? to : from + std::copysign(step, to - from);
}

}  // namespace

void RewardVideoButton::Show() {
  if (AdmobManager* ads = AdmobManager::Instance()) {
    // The button may be gone by the time the video ends, so the callback holds a Ref and checks
    // it.
    ads->ShowAdReward([self = engine::Ref(this)] {
      if (self) self->GetMediationReward();
    });
  }
}

void RewardVideoButton::GetMediationReward() {
  chartReward = false;
  getMediationReward = true;
}

void RewardVideoButton::UpdateGetMediationReward() {
  if (!std::exchange(getMediationReward, false)) return;
  // With two videos counted today the category is 702. The daily count is only read here, not
  // raised.
  SendActionCategoryHistory(std::to_string(FirstVideoOfDay + Player().videoAdsDaily));
}

void RewardVideoButton::SendActionCategoryHistory(const std::string& actionCategory) {
  if (!resultTouchMessageOnly) {
    // Raised before the report is put together, so that the report carries the new count.
    SaveRecord& data = Player();
    ++data.videoAdsHeartNum;
    // clang-format off
    JsonManager::Send(URL::InsertUserAction, {
        Post::DeviceID, Global::deviceId,
        Post::ActionState01, DiamondShop::RewardVideoHeartMaxNum,
        Post::ActionState02, data.videoAdsHeartNum,
        Post::ActionState03, data.chancePoint,
        Post::UserState1, DiamondShop::RewardVideoDailyDispNum,
        Post::UserState2, data.videoAdsDaily + 1,
        Post::UserState3, data.diamondPoint,
        Post::ActionCategory, actionCategory,
        Post::AppVerStr, Post::AppVer});
    // clang-format on
  }
  if (!resultTouchMessageGetItemOnly) ResultTouchMessageAction();
  RouletteOperation();
}

void RewardVideoButton::RouletteOperation() {
  if (!rouletteFlag) return;
  JsonManager::Send(URL::InsertUserAction,
                    {Post::DeviceID, Global::deviceId, Post::ActionState01, Player().chancePoint, Post::ActionState02,
                     Player().diamondPoint, Post::ActionCategory, RouletteVideo, Post::AppVerStr, Post::AppVer});
}

void RewardVideoButton::ResultTouchMessageAction() {
  if (resultTouchMessage) resultTouchMessage->SendAll();
}

void RewardVideoButton::GetItem() {
  // The count restarts at zero, so videos watched beyond what the gauge needed are not carried
  // over.
  Player().videoAdsHeartNum = 0;
  DiamondShop::RewardVideoActive(false);
  BuyDiamondWindow::GetItem(category, 0, itemNum, 0, true);
  if (getItemWindow && getItemSprite) {
    BuyDiamondWindow::SetSpriteName(*getItemSprite, category, 0);
    getItemWindow->Open();
  }
  AnimationFlag = false;
  if (infoWindow) infoWindow->Close();
  if (resultTouchMessageGetItemOnly) ResultTouchMessageAction();
}

void RewardVideoButton::VideoPlay(bool play) {
  VideoPlaying = play;
  MainManager& main = *MainManager::instance;
  main.DisplayFillter(play);
  main.PauseBGM(play);
  if (play) main.StopSoundAll();
}

// Two kinds of message lead here and may tell of the same video; clearing adColonyShow lets only
// the first one count. A video that was not shown leaves the flag set, because ad_was_shown is
// tested first.
void RewardVideoButton::GetAdColony(bool ad_was_shown) {
  if (ad_was_shown && std::exchange(adColonyShow, false)) SendActionCategoryHistory(AdColonyVideo);
}

// The reward may come before or after the close. While the video plays it is only noted, and
// ChartboostClose pays it out; afterwards it is paid at once.
void RewardVideoButton::ChartboostReward() {
  chartReward = true;
  if (!VideoPlaying) GetChartboostReward();
}

void RewardVideoButton::ChartboostClose() {
  VideoPlay(false);
  if (chartReward) GetChartboostReward();
}

void RewardVideoButton::GetChartboostReward() {
  // Clearing the note keeps a later close from paying the same reward again.
  chartReward = false;
  SendActionCategoryHistory(ChartboostVideo);
}

void RewardVideoButton::OnFrame() {
  UpdateGetMediationReward();
  SetActive(buttonObject, DiamondShop::RewardVideoActive() && !InRoom());
  if (loadWindow && loadWindow->GetWindowActiveInHierarchy()) UpdateLoadWindow();
  // GetItem is reached only through the gauge, so a full count waits until the heart is on the
  // screen.
  if (heartSprite && heartSprite->node().activeInHierarchy()) UpdateGauge();
  if (VideoPlaying) MainManager::instance->DisplayFillter(true);
}

void RewardVideoButton::UpdateLoadWindow() {
  // loadCount runs from 0 to 59: 0 to 19 show one dot, 20 to 39 two, and 40 to 59 three.
  loadWindow->text("Loading" + std::string(loadCount / LoadPointFrame + 1, '.'));
  loadCount = (loadCount + 1) % (LoadPointMax * LoadPointFrame);
  // The time starts at 0, so the window closes on its first frame unless a time has been set.
  loadWindowTime = std::max(loadWindowTime - engine::clock::Delta(), 0.0f);
  if (loadWindowTime > 0) return;
  loadWindow->window->SetActive(false);
  loadWindow->fillterFlag(false);
}

void RewardVideoButton::UpdateGauge() {
  // At least 1, because the next line divides by it.
  const int needed = std::max(DiamondShop::RewardVideoHeartMaxNum, 1);
  const float heartPercent = static_cast<float>(Player().videoAdsHeartNum) / needed;
  bool moving = heartDispPercent != heartPercent;
  // With four videos needed, the first moves the target from 0 to 0.25, which takes 30 frames at
  // 1/120 a frame.
  heartDispPercent = MoveToward(heartDispPercent, heartPercent, HeartSpeed);
  if (heartDispPercent >= 1) {
    // Set to empty by hand, so that the gauge does not run back down from full.
    heartDispPercent = 0;
    moving = false;
    GetItem();
  }
  heartSprite->fillAmount = heartDispPercent;

  const bool japanese = MainManager::Japanese();
  if (infoLabel) {
    infoLabel->text(japanese ? "動画を見ると\nライフが1つ回復するよ！"
                             : "One life is recovered\n when you watch a video");
    infoLabel->size.y = InfoLabelHeight;
  }
  SetText(restNumLabel, japanese ? "動画を視聴しますか？" : "Do you watch the video?");

  // Only the run toward a full gauge blocks touches and the back key; with four needed, the step
  // from 0.25 to 0.5 does not.
  AnimationFlag = moving && Player().videoAdsHeartNum >= needed;
  SetActive(animationFilter, AnimationFlag);
  engine::Node* holder = heartSprite->node().parent();
  if (holder && holder->localPosition.y != GaugePosition.y) holder->localPosition = GaugePosition;
}

void RewardVideoButton::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, Show, ChartboostReward, ChartboostClose);
  message.On<bool>("OnVideoFinished", [this](bool shown) { OnVideoFinished(shown); });
}
