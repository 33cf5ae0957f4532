// A value from 0 to 1, shown as a bar. With a collider on its node the player can drag it.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace engine {

class Sprite;

class Slider : public Component, public PointerListener {
 public:
  float value() const { return value_; }
  void value(float value);

  float length = 100;  // of the track, centred on the node
  Ref<Sprite> bar;     // filled up to the value
  Ref<Node> knob;      // may be unset
  Event<> onChange;    // only when it is dragged or set to another value

  void OnEnable() override { Show(); }
  void OnStart() override { Show(); }
  void OnPress(bool pressed) override;
  void OnDrag(Vec2 delta) override;

 private:
  void Show();
  void FollowPointer();

  float value_ = 0;
};

}  // namespace engine
