// A choice among a few texts. A click on its collider opens the list above everything; a click elsewhere closes it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace engine {

class Label;

class DropDown : public Component, public PointerListener {
 public:
  const std::string& value() const { return value_; }
  void value(std::string value);

  std::vector<std::string> items;
  Ref<Label> label;  // shows the value, and lends the list its style
  std::string listSprite;
  std::string highlightSprite;
  Event<> onChange;  // when another value is chosen or set

  bool isOpen() const { return bool(list_); }
  void Close();

  void OnEnable() override;
  void OnDisable() override { Close(); }
  void OnClick() override;

 private:
  void AddRow(Node& rows, const std::string& item, Vec2 at, Vec2 size);

  Ref<Node> list_;
  std::string value_;
};

}  // namespace engine
