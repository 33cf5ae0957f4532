// The colours, lettering and layers that every screen shares.
#pragma once

#include <string>

#include "engine/ui/widget.h"

namespace kit {

using engine::Color;
using engine::Pivot;
using engine::Vec2;

inline constexpr Color Cocoa = Color::Hex(0x5b3a29);
inline constexpr Color Cream = Color::Hex(0xfff6e3);
inline constexpr Color Wood = Color::Hex(0xe0a868);
inline constexpr Color Latte = Color::Hex(0x96705a);
inline constexpr Color Green = Color::Hex(0x4fb548);
inline constexpr Color Pink = Color::Hex(0xf4557a);
inline constexpr Color Amber = Color::Hex(0xffb020);
inline constexpr Color Sky = Color::Hex(0x2f9fd0);

inline constexpr float SmallestTouch = 44;

// Panel depths. Each popup that opens takes the next ten above `Popups`.
struct Layer {
  static constexpr int Screen = 0, Hud = 10, TopBar = 20, Popups = 100, Tutorial = 400, SceneFade = 800,
                       TouchFilter = 850, Device = 900;
};

// Green goes on, pink cancels, gold costs something.
enum class Look { Go, Cancel, Gold, Blue, Plain, Off };
using enum Look;

// What a label says in each language; one text serves for both.
struct Text {
  Text() = default;
  Text(const char* both) : jp(both), en(both) {}
  Text(std::string both) : jp(both), en(std::move(both)) {}
  Text(const char* jp, const char* en) : jp(jp), en(en) {}
  Text(std::string jp, std::string en) : jp(std::move(jp)), en(std::move(en)) {}

  bool empty() const { return jp.empty() && en.empty(); }

  std::string jp, en;
};

struct TextStyle {
  float size = 20;
  Color color = Cocoa;
  bool outlined = false;
  Pivot pivot = Pivot::Center;

  constexpr TextStyle Size(float value) const { return {value, color, outlined, pivot}; }
  constexpr TextStyle Tint(Color value) const { return {size, value, outlined, pivot}; }
  constexpr TextStyle Anchor(Pivot value) const { return {size, color, outlined, value}; }
  constexpr TextStyle Left() const { return Anchor(Pivot::Left); }
  constexpr TextStyle Right() const { return Anchor(Pivot::Right); }
};

// On cream.
inline constexpr TextStyle Body{20};
inline constexpr TextStyle Heading{26};
inline constexpr TextStyle Note{15, Latte};
// On colour and on pictures: white with a cocoa outline.
inline constexpr TextStyle Bright{22, engine::White, true};

}  // namespace kit
