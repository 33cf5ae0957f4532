// Text. It wraps at its width and shrinks until it fits its height; 0 means no limit that way. Lines are aligned as
// the pivot says. Markup: [RRGGBB] and [RRGGBBAA] set a colour, [-] restores the one before, [s] and [/s] strike out.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/widget.h"

namespace engine {

enum class FontWeight { Bold, ExtraBold };

class Label : public Widget {
 public:
  const std::string& text() const { return text_; }
  // Cheap when the text is the same as before.
  void text(std::string_view value);
  // The text without its markup.
  std::string PlainText() const;
  Vec2 PrintedSize() const;
  Rect Bounds() const override;

  float fontSize = 20;
  FontWeight weight = FontWeight::ExtraBold;
  float lineSpacing = 1.25f;
  bool wrap = true;    // without it a long line shrinks instead
  bool markup = true;  // off for what players typed
  float outline = 0;   // in units
  Color outlineColor = Black;

 private:
  std::string text_;
};

}  // namespace engine
