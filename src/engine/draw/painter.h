// Turns pictures and texts into a draw list, rasterising them on first use. Whatever has kept its size for a moment
// is rasterised at exactly that size, and whatever rests is also put on whole pixels, so still things are as sharp as
// the window allows while moving ones glide and reuse what is there.
#pragma once

#include <unordered_map>

#include "engine/draw/atlas.h"
#include "engine/draw/fill.h"
#include "engine/draw/pictures.h"
#include "engine/draw/text_layout.h"

namespace engine {

// Maps a drawing's own units (from its top left, y down) to pixels.
struct Placement {
  glm::vec2 origin{0}, right{1, 0}, down{0, 1};

  glm::vec2 operator()(glm::vec2 point) const { return origin + right * point.x + down * point.y; }
  bool upright() const;
};

enum class Motion { Resting, Moving, Resizing };

// Tells from one frame to the next how a drawing moves.
class MotionTracker {
 public:
  Motion Track(const Placement& placement, glm::vec2 size);

 private:
  Placement last_;
  std::optional<glm::vec2> size_;
  int framesUntilSteady_ = 0, framesUntilResting_ = 0;
};

struct Brush {
  Placement placement;
  glm::vec4 color{1};
  PixelRect clip;
  Motion motion = Motion::Resting;
  bool additive = false;
  bool flat = false;  // A picture gives only its shape, and the brush all of the colour.
};

// How much of a picture is shown, and how it is stretched.
struct PictureShape {
  glm::vec2 size{0};
  bool sliced = false;
  Fill fill = Fill::None;
  float amount = 1;
  bool reversed = false;
};

class Painter {
 public:
  // `pixelScale` is the pixels for each unit of an unscaled drawing.
  void BeginFrame(float pixelScale);
  void Draw(const Picture& picture, const PictureShape& shape, Brush brush);
  // Markup colours replace the brush's colour but keep its alpha.
  void Draw(const TextLayout& text, Brush brush, float outlineWidth, glm::vec4 outlineColor);
  // Rasterises, on all cores, the pictures that this frame is the first to need.
  void EndFrame();

  const DrawList& quads() const { return quads_; }
  size_t textureBytes() const { return atlas_.bytes(); }

 private:
  struct Raster {
    Atlas::Region region;
    Atlas::Edge edge;
    float pixelScale;

    glm::ivec2 size() const { return {region.rect.width(), region.rect.height()}; }
  };

  struct Unfilled {
    const Picture* picture;
    Raster raster;
  };

  struct GlyphRaster {
    Atlas::Region region;  // Empty for a blank.
    glm::vec2 offset;
  };

  Raster Choose(const Picture& picture, glm::vec2 units, glm::vec2 scale, Motion motion, Atlas::Edge edge);
  const GlyphRaster& Glyph(char32_t code, FontWeight weight, float pixelSize, float spread, int quarter);
  void DrawGlyphs(const TextLayout& text, const Brush& brush, float spread, bool useMarkup);

  Atlas atlas_;
  DrawList quads_;
  std::vector<Unfilled> unfilled_;
  float pixelScale_ = 1;
  std::unordered_map<uint64_t, std::vector<Raster>> rasters_;  // By picture.
  std::unordered_map<uint64_t, GlyphRaster> glyphs_;
};

}  // namespace engine
