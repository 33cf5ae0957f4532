// Small components that keep widgets consistent with each other. Those with an OnValidate also act when a tool that
// lays out scenes has changed their fields.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/ui/pointer.h"
#include "engine/ui/widget.h"
#include "foundation/call_method.h"

namespace engine {
class BoxCollider;
class Label;
class Sprite;
}  // namespace engine

namespace Halv {

enum class CountryCode { JP, US };

namespace WidgetUtility {
engine::Vec2 DrawingSize(const engine::Widget* widget);
}

class WidgetButton : public engine::Component, public engine::PointerListener {
 public:
  engine::Ref<engine::Label> label;
  engine::Ref<engine::Sprite> background;
  engine::Ref<engine::BoxCollider> targetCollider;
  std::function<void()> clickAction;
  std::function<void(int)> clickActionInt;
  std::function<void(const std::string&)> clickActionString;
  CallMethod clickCallMethod;
  int intValue = 0;
  std::string stringValue;

  void On() { Switch(true); }
  void Off() { Switch(false); }

  void OnClick() override;
  void Receive(engine::Message& message) override;

 private:
  void Switch(bool on);
};

// A click enables or disables another component.
class WidgetSwitchButton : public engine::Component, public engine::PointerListener {
 public:
  engine::Ref<engine::Component> target;
  bool _enabled = false;

  void OnClick() override;
};

// A click swaps two pictures.
class WidgetToggleSprite : public engine::Component, public engine::PointerListener {
 public:
  engine::Ref<engine::Sprite> target;
  std::string on, off;

  void OnClick() override;
};

// Keeps a collider over a label's printed text.
class WidgetLabelCollider : public engine::Component {
 public:
  engine::Ref<engine::Label> targetLabel;
  engine::Ref<engine::BoxCollider> targetCollider;

  void OnValidate();
  void OnFrame() override { OnValidate(); }

 private:
  std::optional<std::pair<std::string, engine::Pivot>> fitted;
};

// Keeps a collider over a sprite.
class WidgetSpriteCollider : public engine::Component {
 public:
  engine::Ref<engine::Sprite> sprite;
  engine::Ref<engine::BoxCollider> collider;
  engine::Vec2 rate{1, 1};
  bool editor = false;  // switches it off

  void OnValidate();
  void OnFrame() override { OnValidate(); }
};

// Sizes a label to a sprite, while laying out only.
class WidgetLabelDimensionsWithSprite : public engine::Component {
 public:
  engine::Ref<engine::Label> label;
  engine::Ref<engine::Sprite> sprite;
  engine::Vec2 rate{1, 1};

  void OnValidate();
};

// Sizes one sprite to another.
class WidgetSpriteLinkScale : public engine::Component {
 public:
  engine::Ref<engine::Sprite> origin, target;
  engine::Vec2 rate{1, 1};
  bool editor = true;  // while laying out only

  void OnValidate();
  void OnLateFrame() override;
};

// Shows one of two texts, in which a written "\n" is a line break.
class WidgetLabelLocalization : public engine::Component {
 public:
  static inline CountryCode Country = CountryCode::JP;

  engine::Ref<engine::Label> label;
  std::string jp, us;
  CountryCode country = CountryCode::JP;

  void Set() { Set(country); }
  void Set(CountryCode code);

  void OnValidate() { Set(); }
  void OnEnable() override { Set(Country); }
};

// Keeps a widget in front of the ordinary ones of its panel.
class WidgetRenderFront : public engine::Component {
 public:
  static constexpr int RenderQueue = 10000;

  engine::Ref<engine::Widget> renderer;

  void OnEnable() override;
  void OnFrame() override;
};

}  // namespace Halv
