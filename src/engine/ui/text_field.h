// Takes typed and input-method text after a click on its collider, until Enter or a press elsewhere.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace engine {

class Label;

class TextField : public Component, public PointerListener {
 public:
  const std::string& value() const { return value_; }
  void value(std::string_view value);
  bool selected() const;
  void selected(bool value);
  // The field that has the keyboard, if any.
  static TextField* Selected();

  Ref<Label> label;        // shows the value and the caret
  Ref<Node> placeholder;   // shown while the field is empty and not selected
  int characterLimit = 0;  // 0: none
  bool multiline = false;
  Event<> onChange;
  Event<> onSubmit;  // at Enter, and when it loses the keyboard

  void OnClick() override { selected(true); }
  void OnEnable() override { Show(); }
  void OnFrame() override;
  void OnDisable() override { selected(false); }

 private:
  void Show();

  double lastEdit_ = 0;  // the caret blinks from here
  std::string value_;
};

}  // namespace engine
