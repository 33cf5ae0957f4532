/*
 * Wires the two ways to watch a video for a reward. BuildLifeVideo makes a full offer: a round
 * button opens a popup, its Watch button starts the video, and a second popup shows the life that
 * was won. AddRouletteVideo puts the same component on an existing button and passes the result on
 * as a message, without windows.
 */
#include "core/message_window.h"
#include "foundation/ui/touch_message.h"
#include "scenes/services/services.h"
#include "scenes/shop/parts.h"
#include "services/ads/reward_video_button.h"

namespace scenes {
namespace {

void BuildRewardNotice(engine::Node& parent, RewardVideoButton& video) {
  const PrizePopup popup(parent, "VideoReward", {"ごほうび", "Reward"}, "life");
  kit::Localize(*popup.window().textMesh, {"ライフが1つ回復したよ！", "You got a life back!"});
  video.getItemSprite = popup.picture;
  video.getItemWindow = popup.window();
}

}  // namespace

RewardVideoButton& BuildLifeVideo(engine::Node& parent, engine::Node& buttonParent, kit::Vec2 buttonAt) {
  const kit::Popup popup(parent, "LifeVideo", {420, 440}, {"動画でライフ", "Free life"});
  // The component sits on the popup's root and not on the round button, which starts hidden, so
  // hiding the button does not switch the component off.
  auto& video = popup.root().Add<RewardVideoButton>();
  video.infoWindow = popup.window();
  video.infoLabel = popup.Label({0, 136});

  const kit::View gauge = popup.Group("Gauge", {0, 10});
  gauge.Sprite("glow", {0, 0}, kit::Vec2(220));
  gauge.Icon("heart_empty", {0, 0}, 140);
  video.heartSprite = gauge.Icon("heart", {0, 0}, 140);
  // The full heart lies exactly over the empty one and is revealed by its fill: at 0 just the
  // empty heart shows, at 0.5 half of the full one covers it.
  video.heartSprite->fill = engine::Fill::Vertical;
  video.heartSprite->fillAmount = 0;
  kit::Pulse(gauge, 1.04f);
  popup.Sprite("cat1_17", {132, -4});
  kit::Sway(popup.Icon("icon_video", {-132, 6}, 76).node(), 6);

  video.restNumLabel = popup.Label({0, -88});
  popup.Button(kit::Cancel, {-90, -152}, {"やめる", "Not now"}).Sends(popup.window(), "Close");
  popup.Button(kit::Go, {90, -152}, {"見る", "Watch"}).Sends(video, "Show");
  video.animationFilter = popup.Blocker("AnimationFilter").Hidden();

  const auto button = kit::View(buttonParent).RoundButton(kit::Cancel, buttonAt, "icon_video", {"ライフ+1", "Life +1"});
  kit::Pulse(button.Icon("heart", {24, 24}, 26).node(), 1.2f);
  video.buttonObject = button.Named("LifeVideoButton").Sends(popup.window(), "Open").Hidden();

  BuildRewardNotice(parent, video);
  return video;
}

RewardVideoButton& AddRouletteVideo(kit::ButtonView button, engine::Target roulette, std::string message) {
  auto& video = button.Add<RewardVideoButton>();
  video.resultTouchMessageOnly = video.rouletteFlag = true;
  // On a node without a collider, so that only the reward sends it.
  video.resultTouchMessage = button.Group("Result").Add<TouchMessage>();
  // Binding has to come first, since the next line moves the string away. After the move `message`
  // no longer has a value to rely on.
  kit::Bind(roulette, message);
  video.resultTouchMessage->sendObjects.push_back({roulette.node, std::move(message), ""});
  return video;
}

}  // namespace scenes
