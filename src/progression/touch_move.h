// A world map's camera. One finger drags the map, two fingers or the wheel zoom it, and the view never leaves the
// background. The view is the part of the screen that the screen's bars leave open: the map may pass on under them, but
// nothing that lies on it can stay hidden there. It rests while any popup is open.
#pragma once

#include "engine/engine.h"
#include "engine/input/input.h"

class MessageWindow;
namespace engine {
class Camera;
class Sprite;
}  // namespace engine

class TouchMove : public engine::Component {
 public:
  // Camera sizes: larger shows more.
  static constexpr float FirstSize = 1.0f;  // until the first clear
  static constexpr float InitSize = 1.3f;
  static constexpr float MinSize = 1.0f;         // a closer zoom springs back to this
  static constexpr float MinSizeMinus = -0.35f;  // and may go this far beyond it
  static constexpr float Ineritia = 0.2f;        // the share of that gap closed each frame

  // Drags or zooms by one frame's touches.
  void UpdateCatch(std::span<const engine::Touch> touches);

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnDestroy() override;

  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Sprite> background;  // its size is the map's
  // In screen units about the screen's centre; the whole screen unless bars lie over the map.
  engine::Rect view = engine::Rect::Around({0, 0}, {engine::ScreenWidth, engine::ScreenHeight});

 private:
  void Pinch(const engine::Touch& first, const engine::Touch& second);
  void Zoom(float by);
  void CheckDisplay();
  float Size() const;

  float MaxSize = 1;
  bool pinchFlag = false;
  int pinchStopFrame = 0;  // two-finger frames to pass before zooming
  float distance = 0;      // between the fingers in the last frame
  engine::Vec2 catchPos;
  engine::Refs<MessageWindow> messageWindowList;
  bool prevMessageFlag = false;
  bool catchLost = false;  // the next touch anchors anew
};
