// Takes a photo of the screen, shows it with a zoom, and hands it to the phone's share sheet. Only the newest is kept.
#pragma once

#include <filesystem>
#include <string>

#include "engine/scene/node.h"
#include "engine/ui/pointer.h"

class MessageWindow;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class ScreenShotShareButton : public engine::Component, public engine::PointerListener {
 public:
  std::string text, url, textureUrl;

  void OnClick() override;
};

class ScreenShotButton : public engine::Component, public engine::PointerListener {
 public:
  static constexpr char folderName[] = "SS", extension[] = ".png";
  static constexpr float PanelOffsetY = 10000;

  engine::Ref<engine::Sprite> targetTexture;  // its height at the start is the long side of every preview
  engine::Ref<engine::Node> frontPanel;       // kept out of the picture; may be unset
  engine::Ref<MessageWindow> screenShotWindow;
  engine::Ref<ScreenShotShareButton> screenShotShareButton;
  engine::Ref<engine::Label> screenShotShareButtonLabel;
  engine::Ref<engine::Node> zoomFilter;

  static std::filesystem::path FolderPath();
  std::filesystem::path AbsolutePath() const;

  // Ignored while a photo is being taken.
  void Capture();
  void TextureZoom();
  void ZoomEnd() { zoomAnim = false; }
  void ZoomBackEnd();
  void TextureRelease();

  void OnClick() override { Capture(); }
  void OnStart() override;
  void OnDisable() override { EndCapture(); }
  void Receive(engine::Message& message) override;

 private:
  engine::Routine TakePhoto();
  void EndCapture();
  void ShowPreview();

  std::string path;  // within the persistent folder
  int textureHeight = 0;
  bool click = false;
  bool zoom = false, zoomAnim = false;
};
