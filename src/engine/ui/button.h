// Makes its node's collider a button that sinks when pressed. While it is disabled it still covers what lies behind.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace engine {

class Button : public Component, public PointerListener {
 public:
  Event<> onClick;
  // What sinks: a child, so that the collider keeps its size and the node's own scale stays the game's. May be unset.
  Ref<Node> face;

  void OnPress(bool pressed) override;
  void OnDrag(Vec2 delta) override;
  void OnClick() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  void Sink(float depth);

  bool held_ = false;
  float sunk_ = 0;
};

}  // namespace engine
