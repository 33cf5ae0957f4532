/*
 * Saves the screen as a PNG, shows it as a preview and prepares the share button with it. Capture
 * clears the view and starts TakePhoto, which saves the frame, lets EndCapture restore the panel
 * and then calls ShowPreview. The click flag marks a photo in progress and also that the panel is
 * displaced. Zooming runs apart from this under zoomAnim, which the tween's closing message
 * clears.
 */
#include "services/sharing/screen_shot.h"

#include <fmt/format.h>

#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/global.h"
#include "core/language.h"
#include "core/main_manager.h"
#include "core/message_window.h"
#include "device/sharing.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/ui/label.h"
#include "engine/ui/renderer.h"
#include "engine/ui/sprite.h"
#include "foundation/net/json_manager.h"
#include "foundation/net/post.h"
#include "foundation/net/url.h"
#include "progression/world_manager.h"
#include "services/sharing/social_apps.h"

namespace {

namespace fs = std::filesystem;
namespace tween = engine::tween;

constexpr char ShareCategory[] = "105";
constexpr float PixelsPerUnit = 1.5f;
constexpr int SettleFrames = 3;

}  // namespace

void ScreenShotShareButton::OnClick() {
  if (device::ShareSheet::platform) device::ShareSheet::platform->Share(text, url, textureUrl);
  const SaveRecord& data = Player();
  // The action is reported whether or not a share sheet exists, with the player's current
  // diamonds, coins and stars.
  JsonManager::Send(URL::InsertUserAction,
                    {Post::DeviceID, Global::deviceId, Post::UserState1, data.diamondPoint, Post::UserState2,
                     data.coinNum, Post::UserState3, WorldManager::getStageStarsNumAll(), Post::ActionCategory,
                     ShareCategory, Post::AppVerStr, Post::AppVer});
}

fs::path ScreenShotButton::FolderPath() { return engine::PersistentFolder() / folderName; }

fs::path ScreenShotButton::AbsolutePath() const { return engine::PersistentFolder() / path; }

void ScreenShotButton::OnStart() {
  // Measured once at the start, because ShowPreview overwrites the size and later previews would
  // otherwise shrink or distort.
  if (targetTexture) textureHeight = engine::Truncate(targetTexture->size.y);
}

void ScreenShotButton::Capture() {
  if (click || !targetTexture) return;
  click = true;
  // Relative to the persistent folder; AbsolutePath puts the two together.
  path = fmt::format("{}/{}{}", folderName, engine::clock::Today().Format("yyyy-MM-dd-HH-mm-ss"), extension);
  targetTexture->node().SetActive(false);

  // Should the folder be a link, this removes the link and nothing that it points to.
  std::error_code ignored;
  fs::remove_all(FolderPath(), ignored);
  fs::create_directories(FolderPath(), ignored);

  // The panel is shifted, not switched off, and EndCapture must add the same offset back exactly
  // once.
  if (frontPanel) frontPanel->localPosition.y -= PanelOffsetY;
  Run(TakePhoto());
}

engine::Routine ScreenShotButton::TakePhoto() {
  // The picture is read at the end of the frame, after the changes made by Capture have been
  // drawn.
  co_await engine::EndOfFrame();
  const bool saved = engine::Renderer().Capture(PixelsPerUnit).SavePng(AbsolutePath());
  Debug::Log("path:" + path);
  for (int i = 0; i < SettleFrames; ++i) co_await engine::EndOfFrame();
  // Runs whether or not the file was saved, so a failed photo still brings the panel back and
  // allows another try.
  EndCapture();
  if (saved) ShowPreview();
}

void ScreenShotButton::EndCapture() {
  // Both TakePhoto and OnDisable come here. The exchange lets only the first of them move the
  // panel.
  if (std::exchange(click, false) && frontPanel) frontPanel->localPosition.y += PanelOffsetY;
}

void ScreenShotButton::ShowPreview() {
  // An unreadable file becomes empty text, and without a decoded image the preview stays hidden.
  auto photo = engine::Image::Decode(engine::ReadFile(AbsolutePath()).value_or(""));
  if (!photo) return;
  const int longSide = std::max(photo->width, photo->height);
  // The long side gets textureHeight: at 640, a photo of 1080 by 1920 is shown at 360 by 640.
  // Multiplying first matters, since 1080 / 1920 in whole numbers would be 0.
  targetTexture->size = {textureHeight * photo->width / longSide, textureHeight * photo->height / longSide};
  targetTexture->image(std::make_shared<engine::Image>(std::move(*photo)));
  targetTexture->node().SetActive(true);
  screenShotWindow->Open();

  const bool japanese = MainManager::Japanese();
  const std::string boast = japanese ? "可愛いにゃんこがいっぱいだよ！" : "Cute Felimoor!";
  const std::string invitation = japanese ? "いっしょにあそぼう！！" : "Let's play together!";
  screenShotWindow->text(boast + "\n" + invitation);
  screenShotShareButton->text =
      fmt::format("{}\n\n{}\n\nAndroid\n{}\n\n#felimoor_game", boast, invitation, Halv::StorePageLink());
  // The store link is already part of the text.
  screenShotShareButton->url.clear();
  screenShotShareButton->textureUrl = AbsolutePath();
  screenShotShareButtonLabel->text(LocalizedCaption("シェアする！", "SHARE"));
}

void ScreenShotButton::TextureRelease() { targetTexture->spriteName(""); }

void ScreenShotButton::TextureZoom() {
  // Taps during the animation are ignored; ZoomEnd or ZoomBackEnd opens the way again.
  if (std::exchange(zoomAnim, true)) return;
  zoom = !zoom;
  zoomFilter->SetActive(true);
  const tween::Axes place(zoom ? engine::Vec3(0, 46, -200) : engine::Vec3(0, 133, 0), {false, true, true});
  // These names must stay in the list in Receive, or zoomAnim would never be cleared. The call
  // hangs on the move because its 0.5 seconds outlast the 0.4 of the scaling.
  const engine::Call done(this, zoom ? "ZoomEnd" : "ZoomBackEnd");
  tween::MoveTo(targetTexture, place, {.time = 0.5f, .ease = engine::Ease::OutQuart, .onComplete = done});
  tween::ScaleTo(targetTexture, engine::Vec3(zoom ? 2 : 1), {.time = 0.4f, .ease = engine::Ease::OutQuart});
}

void ScreenShotButton::ZoomBackEnd() {
  zoomAnim = false;
  // The filter goes only after shrinking is done; ZoomEnd leaves it on while the photo is
  // enlarged.
  zoomFilter->SetActive(false);
}

void ScreenShotButton::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, Capture, TextureZoom, ZoomEnd, ZoomBackEnd, TextureRelease);
}
