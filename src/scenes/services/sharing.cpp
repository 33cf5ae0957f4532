/*
 * Builds the buttons for sharing and the camera. The share builders go through AddSharing, which
 * puts the component on the button and gives it a popup for its errors; AddSharingForLife adds the
 * text, the daily limit and the method that receives the answer. The camera works differently: its
 * button sends Capture to a component on the popup's root, which holds the window, the preview and
 * the share button. The promo icon is a plain button with its own component.
 */
#include "core/message_window.h"
#include "foundation/ui/touch_message.h"
#include "scenes/services/services.h"
#include "services/ads/icon_manager.h"
#include "services/sharing/screen_shot.h"
#include "services/sharing/share_buttons.h"
#include "services/sharing/social_apps.h"

namespace scenes {
namespace {

// Goes into the component's `limit`, for the two share buttons that give a life.
constexpr int RewardedSharesADay = 1;

// The app answers to an object by its name, so the button gets one that nothing else has.
template <class T>
T& AddSharing(engine::Node& parent, kit::ButtonView button, std::string name) {
  T& share = button.Named(std::move(name)).Add<T>();
  const kit::Popup popup(parent, "NotInstalled", {380, 290});
  popup.Sprite("cat1_20", {0, 84});
  share.errorLabel = popup.Message({0, -8});
  share.errorWindow = popup.window();
  popup.Button(kit::Go, {0, -78}, "OK").Sends(popup.window(), "Close");
  return share;
}

// `answer` names the method on the button that hears how the sharing went. The caller picks it to
// fit T, as with TweetResult for TweetButtonCustom.
template <class T>
T& AddSharingForLife(engine::Node& parent, kit::ButtonView button, std::string name, std::string answer) {
  T& share = AddSharing<T>(parent, button, std::move(name));
  share.text = "フェリムーアでいっしょにあそぼう！！\n" + Halv::StorePageLink() + "\n\n#felimoor_game";
  // Target and method belong together: the answer is addressed to the button by the name that Bind
  // returns.
  share.target = button;
  share.method = kit::Bind(button, std::move(answer)).name;
  share.limit = RewardedSharesADay;
  share.buttonLabel = button.label();
  return share;
}

// In front of the shade that comes up behind it when it is zoomed; a tap on either toggles the zoom.
void BuildPreview(const kit::Popup& popup, ScreenShotButton& camera) {
  // The card behind the photo is 192 + 22 = 214 wide and 320 + 26 = 346 high, which leaves a
  // border of 11 units at the sides and 13 above and below, before its shift of 2 downwards.
  constexpr kit::Vec2 size{192, 320};
  const kit::View shade = popup.Blocker("ZoomFilter", 0.7f).Hidden();
  camera.zoomFilter = shade;

  const kit::View holder = popup.Group("Preview", {0, -46});
  // A smaller z is nearer to the viewer. The holder at -10 comes before the shade, and the card at
  // 1 within it falls behind the photo.
  holder.node().localPosition.z = -10;
  const kit::View photo = holder.Plate("", {0, 133}, size);
  photo.node().name = "Photo";
  // The collider covers the photo itself and not the wider card, so the card's border is not part
  // of the area for taps.
  photo.Add<engine::BoxCollider>(size);
  photo.Sprite("panel_card", {0, -2}, size + kit::Vec2(22, 26)).node().localPosition.z = 1;
  // The plate's own sprite is the one that takes the picture.
  camera.targetTexture = photo.node().Get<engine::Sprite>();

  // The shade starts hidden, so the first tap has to land on the photo. Later either of them sends
  // the same message.
  for (const kit::View& touched : {shade, photo}) {
    touched.Add<TouchMessage>().sendObjects.push_back({camera.node(), "TextureZoom", ""});
  }
}

}  // namespace

NormalTweetButton& AddShareButton(engine::Node& parent, kit::ButtonView button) {
  auto& share = AddSharing<NormalTweetButton>(parent, button, "ShareButton");
  share.InputFlag = false;
  return share;
}

TweetButtonCustom& AddTweetForLife(engine::Node& parent, kit::ButtonView button) {
  return AddSharingForLife<TweetButtonCustom>(parent, button, "TweetForLife", "TweetResult");
}

LineSendMessageButtonCustom& AddTalkForLife(engine::Node& parent, kit::ButtonView button) {
  return AddSharingForLife<LineSendMessageButtonCustom>(parent, button, "TalkForLife", "LineResult");
}

// `parent` gets the popup with the component, `buttonParent` the camera button. The button does
// not open the window; it asks the component to capture, and the window is left to the component.
ScreenShotButton& BuildScreenShot(engine::Node& parent, engine::Node& buttonParent, kit::Vec2 buttonAt,
                                  engine::Node& frontPanel) {
  const kit::Popup popup(parent, "ScreenShot", {400, 600}, {"きねん写真", "Snapshot"});
  auto& camera = popup.root().Add<ScreenShotButton>();
  camera.frontPanel = frontPanel;
  camera.screenShotWindow = popup.window();
  popup.Message({0, -136});
  const auto share = popup.Button(kit::Go, {0, -222}, {"シェアする！", "SHARE"}, {220, 60});
  camera.screenShotShareButton = share.Add<ScreenShotShareButton>();
  camera.screenShotShareButtonLabel = share.label();
  popup.CloseButton();
  BuildPreview(popup, camera);

  kit::View(buttonParent)
      .RoundButton(kit::Blue, buttonAt, "icon_camera", {"カメラ", "Camera"})
      .Sends(camera, "Capture");
  return camera;
}

// The icon first shows the same picture that is set as its default, so there is something to see
// before another one arrives. `download` changes nothing but isInit.
IconManager& BuildPromoIcon(engine::Node& parent, kit::Vec2 at, float size, bool download) {
  const auto button = kit::View(parent).PictureButton("app_icon", at, kit::Vec2(size)).Named("PromoIcon");
  auto& promo = button.Add<IconManager>();
  promo.material = button.background();
  promo.defaultIcon = "app_icon";
  promo.isInit = download;
  return promo;
}

}  // namespace scenes
