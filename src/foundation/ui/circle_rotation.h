// A turntable of buttons: the one in front is nearest, lowest and largest. Dragging any of them turns it, and it then
// glides on until one stands in front. Hidden buttons are left out and the others close ranks.
#pragma once

#include <optional>

#include "engine/engine.h"
#include "engine/ui/pointer.h"

class CircleRotationItem;
class TouchMessage;
namespace engine {
class Panel;
class Sprite;
}  // namespace engine

class CircleRotation : public engine::Component {
 public:
  static constexpr float TwoPI = 2 * engine::Pi;

  void OnPress(bool isDown);
  void OnDrag(engine::Vec2 delta);
  void ChangeAutoMove() { autoMove = !autoMove; }
  // Brings that item of itemList to the front in the next frame, if it is visible then.
  void SetAngleFromIndexLater(int index) { setAngleFromIndex = index; }
  void SetAngleFromIndex(int itemCount);
  void AngleCheck();

  void OnFrame() override;

  // Disabled while a finger is on any carousel.
  static inline engine::Refs<engine::Component> InvalidObjectList;

  engine::Refs<CircleRotationItem> itemList;
  float width = 50, height = 15;  // the ellipse's radii
  float angle = 0;                // radians
  float speed = 0.01f;            // radians a unit of drag
  float autoSpeed = 0.05f;        // radians a frame
  // How depth shows: as size, as darkness, as transparency, and on the front marker.
  bool scale = false, gray = false, alpha = false, frontDisp = false;
  float scaleScale = 1, scaleMin = 0.5f;
  float grayScale = 1, grayMin = 0.5f;
  float alphaScale = 1, alphaMin = 0.5f;
  float frontAlphaScale = 2, frontAlphaMin = 0, frontAlphaMinus = 0.5f;
  bool autoMove = true;
  float forgiveAngle = 0.1f;  // within this share of a step it glides back instead of on
  bool onlyMode = false;      // shows the item at onlyIndex alone
  int onlyIndex = -1;

 private:
  void ShowOnly();
  void Place(CircleRotationItem& item, float phase) const;
  float ChooseStop(int count) const;
  void Glide(int count);

  std::optional<float> targetAngle;
  bool autoComplete = false;
  bool drag = false;
  float movePower = 0;  // the turn since the finger went down
  int setAngleFromIndex = -1;
};

// Sits on the node of the item's sprite, collider and TouchMessage, below its own panel.
class CircleRotationItem : public engine::Component, public engine::PointerListener {
 public:
  // Finds the carousel, the panel, the sprite and the TouchMessage, and takes over the clicks of the last.
  void Attach();
  bool Visible() const;

  void OnPress(bool isDown) override;
  void OnDrag(engine::Vec2 delta) override;
  void OnClick() override;

  engine::Ref<CircleRotation> circleRotation;
  int index = 0;
  engine::Ref<engine::Panel> panel;
  engine::Ref<engine::Sprite> sprite;
  engine::Ref<engine::Sprite> frontDisp;  // may be unset
  engine::Ref<TouchMessage> touchMessage;
};
