// Text. It wraps at its width and shrinks until it fits its height; 0 means no limit that way. Lines are aligned as
// the pivot says. Markup: [RRGGBB] and [RRGGBBAA] set a colour, [-] restores the one before, [s] and [/s] strike out.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/art/font.h"
#include "engine/ui/widget.h"

namespace engine {

struct TextLayout;

class Label : public Widget {
 public:
  const std::string& text() const { return text_; }
  // Cheap when the text is the same as before.
  void text(std::string_view value);
  // The text without its markup.
  std::string PlainText() const;
  Vec2 PrintedSize() const;
  Rect Bounds() const override;
  // Where the words lie within the bounds, in the node's own units.
  Rect PrintedBounds() const;
  // Each line's letters, in the node's own units: as wide as the line and as tall as a letter.
  std::vector<Rect> PrintedLines() const;
  void Paint(Painter& painter, Brush brush) const override;

  float fontSize = 20;
  FontWeight weight = FontWeight::ExtraBold;
  float lineSpacing = 1.25f;
  bool wrap = true;    // without it a long line shrinks instead
  bool markup = true;  // off for what players typed
  float outline = 0;   // in units
  Color outlineColor = Black;
  bool caret = false;  // a bar after the last letter

 private:
  struct Typeset;
  const TextLayout& Layout() const;

  std::string text_;
  mutable std::shared_ptr<const Typeset> typeset_;
};

}  // namespace engine
