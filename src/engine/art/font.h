// The game's typeface: Mplus1, with each glyph it lacks taken from a second font. Measures are in ems and unhinted, so
// a text has the same layout at every pixel scale.
#pragma once

#include <memory>
#include <string>

#include "engine/art/image.h"

namespace engine {

enum class FontWeight { ExtraBold, Bold };

class Font {
 public:
  // White coverage; (left, top) is its top left corner from the pen, y down.
  struct Bitmap {
    Image image;
    int left = 0, top = 0;
  };

  // Throws if the font files are not installed.
  static Font& Get(FontWeight weight = FontWeight::ExtraBold);
  ~Font();

  bool Has(char32_t code);
  // Reports a glyph that no font has, which then takes no room.
  float Advance(char32_t code);
  // SVG path data for a glyph whose pen is at (x, y).
  std::string Path(char32_t code, float x, float y, float size);
  // `spread` grows the shape by that many pixels all round, for outlines; `shift` moves it right by part of a pixel.
  Bitmap Rasterise(char32_t code, float pixelSize, float spread, float shift);

 private:
  struct Faces;
  explicit Font(FontWeight weight);

  std::unique_ptr<Faces> faces_;
};

}  // namespace engine
