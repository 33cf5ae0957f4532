// What the shop's windows are put together from.
#pragma once

#include <functional>
#include <string>

#include "core/message_window.h"
#include "scenes/kit/kit.h"
#include "scenes/shop/shop.h"

namespace scenes {

// Slowly turning rays, to stand a prize on.
kit::View Rays(const kit::View& parent, kit::Vec2 at, float size);
// Sparkles that keep rising while the node is shown.
kit::View Sparkles(const kit::View& parent, kit::Vec2 at, float radius);
// A dark pill with a picture and a count that keeps itself up to date.
void Balance(const kit::View& parent, kit::Vec2 at, shop::CurrencyType currency);
// For a label that lies over a reward's icon, which lifts itself above its siblings.
engine::Label& InFront(engine::Label& label);

// A window that shows off one picture, with its message below and an OK button.
struct PrizePopup : kit::Popup {
  PrizePopup(engine::Node& parent, std::string name, kit::Text title, std::string_view sprite = "");

  engine::Sprite& picture;
};

}  // namespace scenes
