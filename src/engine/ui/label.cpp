/*
 * Keeps a text with its typeset layout, and measures and paints from that. The layout is made on
 * first need and reused until the text or a setting that affects it changes. Sizes, bounds, lines
 * and painting go through Layout, so they describe the same glyphs.
 */
#include "engine/ui/label.h"

#include "engine/draw/painter.h"
#include "engine/text/utf8.h"

namespace engine {

// The format is kept beside its layout so that Layout can tell whether the layout still fits the
// settings.
struct Label::Typeset {
  TextFormat format;
  TextLayout layout;
};

void Label::text(std::string_view value) {
  if (value == text_) return;
  text_ = value;
  // Layout compares formats only, so a new text has to discard the old layout itself.
  typeset_.reset();
  // Measuring reports a missing glyph, even if the label is never drawn.
  for (std::size_t at = 0; at < text_.size();) Font::Get(weight).Advance(utf8::Next(text_, at));
}

std::string Label::PlainText() const { return markup ? StripMarkup(text_) : text_; }

const TextLayout& Label::Layout() const {
  const TextFormat format{.size = fontSize,
                          .weight = weight,
                          .box = size,
                          .wrap = wrap,
                          .shrink = true,
                          .markup = markup,
                          .align = PivotShare().x,
                          .lineHeight = lineSpacing};
  // Comparing on each call notices changed settings without their having to report it. A new
  // layout replaces the old, so don't hold on to the returned reference across such a change.
  if (!typeset_ || typeset_->format != format) {
    typeset_ = std::make_shared<Typeset>(Typeset{format, LayOutText(text_, format)});
  }
  return typeset_->layout;
}

Vec2 Label::PrintedSize() const { return text_.empty() ? Vec2(0) : Layout().extent; }

Rect Label::Bounds() const {
  // An axis without a positive size takes the printed extent instead.
  return AroundPivot({size.x > 0 ? size.x : PrintedSize().x, size.y > 0 ? size.y : PrintedSize().y});
}

Rect Label::PrintedBounds() const {
  const Rect bounds = Bounds();
  const Vec2 extent = PrintedSize();
  // The pivot's share counts from the bottom but the layout from the top, hence the flip: bounds
  // 100 high with text 40 high and a share of 0.5 leave 30 above the text.
  const Vec2 share(PivotShare().x, 1 - PivotShare().y);
  // The layout runs down from the top left, as Paint places it.
  const Vec2 topLeft = Vec2(bounds.min.x, bounds.max.y) + (bounds.size() - extent) * share * Vec2(1, -1);
  return {{topLeft.x, topLeft.y - extent.y}, {topLeft.x + extent.x, topLeft.y}};
}

std::vector<Rect> Label::PrintedLines() const {
  std::vector<Rect> lines;
  if (text_.empty()) return lines;
  const TextLayout& layout = Layout();
  const Rect printed = PrintedBounds();
  const Vec2 topLeft(printed.min.x, printed.max.y);
  // The glyphs of a line share its baseline, and each line's letters rise the same height above it.
  const float firstBaseline = layout.glyphs.empty() ? 0 : layout.glyphs.front().pen.y;
  for (const TextLayout::Glyph& glyph : layout.glyphs) {
    const float top = topLeft.y - (glyph.pen.y - firstBaseline);
    const Rect letter{{topLeft.x + glyph.pen.x, top - layout.size}, {topLeft.x + glyph.pen.x + glyph.advance, top}};
    // Exact comparison is enough, since glyphs with the same baseline get their top from the same
    // sum. A different top starts a new line.
    if (lines.empty() || lines.back().max.y != top) {
      lines.push_back(letter);
    } else {
      lines.back().min.x = std::min(lines.back().min.x, letter.min.x);
      lines.back().max.x = std::max(lines.back().max.x, letter.max.x);
    }
  }
  return lines;
}

void Label::Paint(Painter& painter, Brush brush) const {
  const TextLayout& layout = Layout();
  const Vec2 share(PivotShare().x, 1 - PivotShare().y);
  // Moves the origin by the pivot's share of the spare room; the caret below is placed from this
  // moved origin too.
  brush.placement.origin = brush.placement((Bounds().size() - layout.extent) * share);
  // Text that was shrunk to fit gets a thinner outline: size 40 laid out at 30 turns an outline of
  // 4 into 3.
  const float shrunk = fontSize > 0 ? layout.size / fontSize : 0;
  painter.Draw(layout, brush, outline * shrunk, {outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a});
  if (!caret) return;
  // The caret stands one unit right of the layout's end, and its height follows the laid-out size,
  // not fontSize.
  brush.placement.origin = brush.placement(layout.end + Vec2(1, -0.92f * layout.size));
  painter.Draw(Picture::Solid(), {.size = {2, 1.1f * layout.size}}, brush);
}

}  // namespace engine
