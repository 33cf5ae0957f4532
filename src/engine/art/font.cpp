/*
 * Finds glyphs through FreeType and gives their advances, SVG paths and bitmaps. Get makes one
 * Font for each weight, at its first use, and keeps it. Advance, Path and Rasterise all go through
 * Faces::Load, which overwrites the face's single glyph slot, so each must finish with an outline
 * before the next Load, and calls on one Font must not overlap.
 */
#include "engine/art/font.h"

#include <fmt/format.h>
#include <freetype/freetype.h>
#include <freetype/ftglyph.h>
#include <freetype/ftoutln.h>
#include <freetype/ftstroke.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/fault.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {

constexpr const char* ExtraBoldFile = "/usr/share/fonts/opentype/mplus/Mplus1-ExtraBold.otf";
constexpr const char* BoldFile = "/usr/share/fonts/opentype/mplus/Mplus1-Bold.otf";
constexpr const char* FallbackFile = "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf";

// The fallback font is much lighter; thickening it by this share of an em lets it pass among the others.
constexpr float FallbackThickening = 0.04f;

// Collects an outline as SVG path data. Font units point up and SVG points down, so y is
// subtracted: with the pen at (10, 30) and a scale of 0.02, the point (500, 700) becomes (20, 16).
// Each new contour closes the one before it; Path closes the last.
struct PathWriter {
  static int Write(void* self, char command, std::initializer_list<const FT_Vector*> points) {
    auto& writer = *static_cast<PathWriter*>(self);
    if (command == 'M' && !writer.data.empty()) writer.data += 'Z';
    writer.data += command;
    for (const FT_Vector* p : points)
      writer.data +=
          fmt::format("{:.2f} {:.2f} ", writer.x + float(p->x) * writer.scale, writer.y - float(p->y) * writer.scale);
    return 0;
  }

  float x, y, scale;
  std::string data;
};

}  // namespace

struct Font::Faces {
  // Closes the faces along with the library, also when the constructor of Font throws halfway.
  ~Faces() { FT_Done_FreeType(library); }

  FT_Face Open(const char* file) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, file, 0, &face)) throw std::runtime_error(fmt::format("cannot read the font {}", file));
    return face;
  }

  // Leaves the glyph's outline, in font units, in the slot of the face that has it.
  FT_Face Load(char32_t code) {
    for (FT_Face face : {primary, fallback}) {
      const FT_UInt index = FT_Get_Char_Index(face, code);
      // Index 0 means that the face lacks the character.
      if (!index || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE)) continue;
      if (face == fallback) {
        // With 1000 units per em this is 40. Emboldening grows the outline up and to the right, so
        // moving it back by 20 both ways centres it again. The advance stays as it was.
        const auto strength = FT_Pos(FallbackThickening * face->units_per_EM);
        FT_Outline_Embolden(&face->glyph->outline, strength);
        FT_Outline_Translate(&face->glyph->outline, -strength / 2, -strength / 2);
      }
      return face;
    }
    return nullptr;
  }

  FT_Library library = nullptr;
  FT_Face primary = nullptr, fallback = nullptr;
  std::unordered_map<char32_t, float> advances;
};

Font::Font(FontWeight weight) : faces_(std::make_unique<Faces>()) {
  if (FT_Init_FreeType(&faces_->library)) throw std::runtime_error("cannot start FreeType");
  faces_->primary = faces_->Open(weight == FontWeight::Bold ? BoldFile : ExtraBoldFile);
  faces_->fallback = faces_->Open(FallbackFile);
}

Font::~Font() = default;

Font& Font::Get(FontWeight weight) {
  if (weight == FontWeight::Bold) {
    static Font bold(weight);
    return bold;
  }
  static Font extraBold(weight);
  return extraBold;
}

bool Font::Has(char32_t code) {
  return FT_Get_Char_Index(faces_->primary, code) || FT_Get_Char_Index(faces_->fallback, code);
}

float Font::Advance(char32_t code) {
  const auto [entry, isNew] = faces_->advances.try_emplace(code, 0.f);
  // The zero entered above stays for control characters and missing glyphs, so a missing one is
  // reported only once.
  if (!isNew || code < U' ') return entry->second;
  if (FT_Face face = faces_->Load(code)) {
    entry->second = float(face->glyph->metrics.horiAdvance) / face->units_per_EM;
  } else {
    ReportMissing("glyph", fmt::format("U+{:04X} {}", uint32_t(code), utf8::Encode(code)));
  }
  return entry->second;
}

std::string Font::Path(char32_t code, float x, float y, float size) {
  FT_Face face = faces_->Load(code);
  if (!face) return {};
  using Point = const FT_Vector*;
  static constexpr FT_Outline_Funcs Segments = {[](Point to, void* w) { return PathWriter::Write(w, 'M', {to}); },
                                                [](Point to, void* w) { return PathWriter::Write(w, 'L', {to}); },
                                                [](Point a, Point to, void* w) {
                                                  return PathWriter::Write(w, 'Q', {a, to});
                                                },
                                                [](Point a, Point b, Point to, void* w) {
                                                  return PathWriter::Write(w, 'C', {a, b, to});
                                                },
                                                0,
                                                0};
  PathWriter writer{x, y, size / face->units_per_EM, {}};
  FT_Outline_Decompose(&face->glyph->outline, &Segments, &writer);
  return writer.data.empty() ? "" : writer.data + 'Z';
}

Font::Bitmap Font::Rasterise(char32_t code, float pixelSize, float spread, float shift) {
  FT_Face face = faces_->Load(code);
  if (!face || face->glyph->outline.n_points == 0) return {};
  FT_Outline& outline = face->glyph->outline;
  // A 16.16 factor from font units to 64ths of a pixel. At 20 pixels and 1000 units per em it
  // stands for 1.28, so 500 units become 640, which is 10 pixels.
  const FT_Fixed scale = std::lround(pixelSize * 64 / face->units_per_EM * 0x10000);
  const FT_Matrix toPixels{scale, 0, 0, scale};
  FT_Outline_Transform(&outline, &toPixels);
  FT_Outline_Translate(&outline, std::lround(shift * 64), 0);

  FT_BBox box;
  FT_Outline_Get_CBox(&outline, &box);
  const int margin = int(std::ceil(spread));
  // The shift by 6 rounds down to whole pixels, and adding 63 first rounds up. With xMin -70, xMax
  // 600 and a margin of 2, left is -2 - 2 = -4 and width is 10 + 2 + 4 = 16.
  const int left = int(box.xMin >> 6) - margin, bottom = int(box.yMin >> 6) - margin;
  const int width = int((box.xMax + 63) >> 6) + margin - left, height = int((box.yMax + 63) >> 6) + margin - bottom;
  FT_Outline_Translate(&outline, -left * 64, -bottom * 64);

  Bitmap result{Image(width, height), left, -(bottom + height)};
  // Adds a shape's coverage to the image, up to 255. The multiplication copies the byte into all
  // four channels, which keeps the white premultiplied by its alpha.
  const auto cover = [&](FT_Outline& shape) {
    std::vector<unsigned char> coverage(result.image.pixels.size());
    const FT_Bitmap target{unsigned(height), unsigned(width), width, coverage.data(), 256, FT_PIXEL_MODE_GRAY, 0,
                           nullptr};
    FT_Outline_Get_Bitmap(faces_->library, &shape, &target);
    std::ranges::transform(
        coverage, result.image.pixels, result.image.pixels.begin(),
        [](uint32_t added, uint32_t pixel) { return std::min(255u, added + (pixel & 255)) * 0x01010101; });
  };
  cover(outline);

  FT_Glyph border = nullptr;
  FT_Stroker stroker = nullptr;
  // The glyph is copied from the slot after the outline was scaled and moved, so its stroke lines
  // up with the fill. The stroke is a band along the edge; together they make the grown shape.
  if (spread > 0 && !FT_Stroker_New(faces_->library, &stroker) && !FT_Get_Glyph(face->glyph, &border)) {
    FT_Stroker_Set(stroker, std::lround(spread * 64), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    if (!FT_Glyph_Stroke(&border, stroker, true)) cover(reinterpret_cast<FT_OutlineGlyph>(border)->outline);
  }
  // Both calls accept null, so this also serves when no stroke was made.
  FT_Done_Glyph(border);
  FT_Stroker_Done(stroker);
  return result;
}

}  // namespace engine
