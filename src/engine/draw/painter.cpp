/*
 * Turns pictures and text into the frame's list of textured quads, with the rasters they need
 * cached in the atlas. A call to Draw first rejects what cannot be seen, then finds or reserves a
 * raster of a fitting size and adds quads that point to it. Glyphs are rasterised on the spot, but
 * a new picture raster stays unfilled until EndFrame, which fills them all in parallel. So the
 * quads may be composited only after EndFrame, and BeginFrame must come first to clear the list
 * and forget rasters whose pages were dropped.
 */
#include "engine/draw/painter.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <numbers>

#include "engine/core/parallel.h"

namespace engine {
namespace {

using glm::vec2;

constexpr int FramesToSteady = 10, FramesToRest = 3;
constexpr float MostMagnification = 4, LongestRaster = 4000, LargestGlyph = 500;
constexpr float Softest = 1.25f;         // How far a raster may be enlarged before a bigger one is made.
constexpr int CostlyPixels = 600 * 600;  // Rasterising more than this drops frames.
constexpr float IdleBytes = 10 << 20;    // At one pixel a unit: enough for a map and the title.
// A big picture is shared among the cores in bands, each of which reads the whole drawing again.
constexpr int BandPixels = 60'000, MostBands = 8;

struct Box {
  vec2 min, max;

  std::array<vec2, 4> Corners() const { return {min, vec2(max.x, min.y), max, vec2(min.x, max.y)}; }
};

vec2 Scale(const Placement& placement) { return {glm::length(placement.right), glm::length(placement.down)}; }
vec2 Round(vec2 point) { return glm::floor(point + 0.5f); }
Box ToBox(const PixelRect& rect) { return {vec2(rect.left, rect.top), vec2(rect.right, rect.bottom)}; }

// The power of two, at least 1, that brings a raster near enough to `magnification`.
float Level(float magnification) { return std::exp2(std::max(0.f, std::ceil(std::log2(magnification / Softest)))); }

// Also turns away what has been scaled to nothing or flung beyond the reach of arithmetic.
bool Visible(const Brush& brush, const Box& box) {
  constexpr float Farthest = 1e8f, Thinnest = 0.01f;
  vec2 low(Farthest), high(-Farthest);
  for (vec2 corner : box.Corners()) {
    const vec2 pixel = brush.placement(corner);
    // Written as a negated comparison so that NaN, which fails every comparison, is turned away
    // too.
    if (!(std::abs(pixel.x) + std::abs(pixel.y) < Farthest)) return false;
    low = glm::min(low, pixel);
    high = glm::max(high, pixel);
  }
  const Box clip = ToBox(brush.clip);
  const vec2 overlap = glm::min(high, clip.max) - glm::max(low, clip.min);
  // A turned drawing can have a wide bounding box and yet almost no thickness, so its own sides
  // are measured as well.
  const vec2 sides = Scale(brush.placement) * (box.max - box.min);
  return brush.color.a > 0 && std::min({overlap.x, overlap.y, sides.x, sides.y}) > Thinnest;
}

Quad MakeQuad(const Texture* texture, const Brush& brush, std::array<vec2, 4> corners,
              const std::array<vec2, 4>& texels) {
  for (vec2& corner : corners) corner = brush.placement(corner);
  const glm::vec4 color = glm::clamp(brush.color, 0.f, 1.f);
  // The colour is multiplied by alpha even when additive; only the alpha that would hide what lies
  // beneath becomes 0.
  return {texture, corners, texels, {glm::vec3(color) * color.a, brush.additive ? 0 : color.a}, brush.clip};
}

// Moves an upright drawing's edges to whole pixels, each on its own, so that tiles still meet.
void Snap(Placement& placement, vec2 size) {
  constexpr float TieBreak = 0.01f;  // Edges often lie on half pixels, where noise would round them either way.
  const vec2 near = placement.origin + TieBreak, far = placement(size) + TieBreak;
  // The sign keeps a mirrored drawing mirrored, and the minimum keeps a thin one a pixel wide.
  // Edges at 10.3 and 30.7 become 10 and 31, so the span is 21.
  const vec2 span =
      glm::sign(vec2(placement.right.x, placement.down.y)) * glm::max(glm::abs(Round(far) - Round(near)), 1.f);
  placement = {Round(near), {span.x / size.x, 0}, {0, span.y / size.y}};
}

// Where a picture is cut along one axis, in the drawing's units and in texels.
struct Cuts {
  std::array<float, 4> units, texels;

  // Keeps only what lies between two positions.
  void Crop(float from, float to) {
    // TexelAt must read the uncropped cuts, which the loop overwrites one by one.
    const Cuts whole = *this;
    for (int i = 0; i < 4; ++i) {
      units[i] = std::clamp(units[i], from, to);
      if (units[i] != whole.units[i]) texels[i] = whole.TexelAt(units[i]);
    }
  }

  float TexelAt(float position) const {
    // Passes over pieces of no length, as an absent margin leaves them, since the division below
    // needs a real one.
    int i = 0;
    while (i < 2 && (position > units[i + 1] || units[i + 1] == units[i])) ++i;
    return std::lerp(texels[i], texels[i + 1], (position - units[i]) / (units[i + 1] - units[i]));
  }
};

// `before` and `after` are the unstretched margins as shares of the picture; `whole` is its length at their scale.
Cuts Cut(float length, float whole, float before, float after, float firstTexel, float texelCount) {
  // Margins are cut to whole texels. With 50 texels for a `whole` of 100, a share of 0.21 gives 10
  // texels or 20 units at each end; a length of 300 is then cut at 0, 20, 280 and 300, and only
  // the middle stretches.
  const float head = std::floor(before * texelCount), tail = std::floor(after * texelCount), unit = whole / texelCount;
  const float headEnd = std::min(head * unit, length);
  // The maximum keeps the cuts in order when rounding makes the margins meet.
  return {{0, headEnd, std::max(headEnd, length - tail * unit), length},
          {firstTexel, firstTexel + head, firstTexel + texelCount - tail, firstTexel + texelCount}};
}

// A fan of triangles, an eighth of a turn each.
void AddSector(DrawList& quads, const Texture* texture, const Box& source, const PictureShape& shape,
               const Brush& brush) {
  const float sense = shape.reversed ? -1 : 1;
  const vec2 centre(0.5f);
  // Finds where a ray from the centre leaves the unit square: 0 turns gives the middle of the top
  // edge, 0.125 the top right corner. Steps of an eighth thus put a vertex on each corner that the
  // sector passes, so no triangle cuts one off.
  const auto rim = [&](float turns) {
    const float angle = 2 * std::numbers::pi_v<float> * sense * turns;
    const vec2 direction(std::sin(angle), -std::cos(angle));
    return centre + direction * (0.5f / std::max(std::abs(direction.x), std::abs(direction.y)));
  };
  const auto add = [&](std::array<vec2, 4> corners, float cover) {
    std::array<vec2, 4> texels;
    // Corners arrive as shares of the picture, so they must give the texels before they are scaled
    // to units.
    for (int i = 0; i < 4; ++i) {
      texels[i] = glm::mix(source.min, source.max, corners[i]);
      corners[i] *= shape.size;
    }
    quads.emplace_back(MakeQuad(texture, brush, corners, texels)).tint *= cover;
  };
  // An amount of 0.3 gives pieces that end at 0.125, 0.25 and 0.3.
  for (float from = 0; from < shape.amount; from += 0.125f) {
    const vec2 end = rim(std::min(from + 0.125f, shape.amount));
    add({centre, rim(from), end, end}, 1);
  }

  // Each cut fades out over a pixel, in thin strips, or it would look like a stair.
  constexpr int Strips = 4;
  // `side` makes the strips grow away from the sector at both cuts, whichever way it turns.
  for (const auto& [end, side] : {std::pair(rim(0), -sense), std::pair(rim(shape.amount), sense)}) {
    const vec2 along = glm::normalize(end - centre);
    // Dividing by the size in pixels makes a strip a quarter of a pixel wide at any scale. The
    // four have covers of 0.875, 0.625, 0.375 and 0.125.
    const vec2 strip = side * vec2(-along.y, along.x) / (shape.size * Scale(brush.placement) * float(Strips));
    for (float i = 0; i < Strips; ++i) {
      add({centre + strip * i, end + strip * i, end + strip * (i + 1), centre + strip * (i + 1)},
          1 - (i + 0.5f) / Strips);
    }
  }
}

}  // namespace

// Mirrored drawings count as upright, but those turned by a quarter do not.
bool Placement::upright() const {
  return std::abs(right.y) <= 1e-4f * std::abs(right.x) && std::abs(down.x) <= 1e-4f * std::abs(down.y);
}

Motion MotionTracker::Track(const Placement& placement, vec2 size) {
  if (size_) {
    // Only lengths of the axes are compared, so turning alone does not count as resizing. The
    // countdown also drops in the call that starts it: a change gives Resizing for that call and
    // the next eight.
    if (size != *size_ || glm::distance(Scale(placement), Scale(last_)) > 1e-4f * glm::length(Scale(placement)))
      framesUntilSteady_ = FramesToSteady;
    if (glm::distance(placement.origin, last_.origin) > 0.002f) framesUntilResting_ = FramesToRest;
  }
  last_ = placement;
  size_ = size;
  framesUntilSteady_ = std::max(framesUntilSteady_ - 1, 0);
  framesUntilResting_ = std::max(framesUntilResting_ - 1, 0);
  // Resizing wins over Moving, since it decides how rasters are chosen.
  return framesUntilSteady_ ? Motion::Resizing : framesUntilResting_ ? Motion::Moving : Motion::Resting;
}

void Painter::BeginFrame(float pixelScale) {
  pixelScale_ = pixelScale;
  quads_.clear();
  // The allowance grows with the pixel area: 10 MiB at a scale of 1, 40 MiB at 2. When no page was
  // dropped, no region has expired and the caches need no search.
  if (!atlas_.BeginFrame(size_t(IdleBytes * pixelScale * pixelScale))) return;
  for (auto& [picture, rasters] : rasters_)
    std::erase_if(rasters, [](const Raster& r) { return r.region.page.expired(); });
  std::erase_if(rasters_, [](const auto& entry) { return entry.second.empty(); });
  // A glyph without pixels has no page and so counts as expired; it is merely looked up again when
  // next drawn.
  std::erase_if(glyphs_, [](const auto& entry) { return entry.second.region.page.expired(); });
}

// Picks a raster for a drawing of `units` at `scale` pixels a unit. An exact fit wins, then the
// narrowest that serves, and only then is a new one reserved.
Painter::Raster Painter::Choose(const Picture& picture, vec2 units, vec2 scale, Motion motion, Atlas::Edge edge) {
  const vec2 natural = vec2(picture.metrics().width, picture.metrics().height) * pixelScale_;
  const auto limited = [&](vec2 size) {
    size = glm::min(size, natural * MostMagnification);
    // Shrinks both sides by one factor, so 8000 by 2000 becomes 4000 by 1000 with its proportions
    // kept.
    return glm::ivec2(glm::max(Round(size * std::min(1.f, LongestRaster / std::max(size.x, size.y))), 1.f));
  };
  const glm::ivec2 exact = limited(units * scale), unscaled = limited(glm::min(natural, units * pixelScale_));
  const bool resizing = motion == Motion::Resizing, costly = exact.x * exact.y > CostlyPixels;

  std::vector<Raster>& rasters = rasters_[picture.id()];
  const Raster* best = nullptr;
  for (const Raster& raster : rasters) {
    if (raster.edge != edge) continue;
    if (raster.size() == exact) return raster;
    const vec2 stretch = vec2(exact) / vec2(raster.size());
    const float enlargement = std::max(stretch.x, stretch.y);
    // While resizing, a costly picture may be enlarged twofold, but no raster far wider than
    // needed is used. Otherwise only costly pictures accept an inexact fit: 1000 by 700 exceeds
    // CostlyPixels, so an existing 900 by 630 serves, enlarged 1.11 times.
    const bool serves =
        resizing ? enlargement <= (costly ? 2 : Softest) && raster.size().x <= 3 * std::max(exact.x, unscaled.x)
                 : costly && raster.pixelScale == pixelScale_ && enlargement <= Softest && enlargement > 0.6f;
    if (serves && (!best || raster.size().x < best->size().x)) best = &raster;
  }
  if (best) return *best;

  const vec2 magnification = units * scale / vec2(unscaled);
  // Powers of two let a growing picture go through few rasters: a magnification of 3 asks for 4,
  // and 2.5 still for 2.
  const glm::ivec2 size =
      resizing ? limited(vec2(unscaled) * vec2(Level(magnification.x), Level(magnification.y))) : exact;
  // The first search looked for the exact size only and may have refused this one, so look again
  // before making a duplicate.
  for (const Raster& raster : rasters) {
    if (raster.edge == edge && raster.size() == size) return raster;
  }
  rasters.push_back({atlas_.Reserve(size), edge, pixelScale_});
  // Keeps a pointer to the picture, which must therefore live until EndFrame has run.
  return unfilled_.emplace_back(&picture, rasters.back()).raster;
}

void Painter::EndFrame() {
  if (unfilled_.empty()) return;
  Picture::AwaitLibrary();
  std::vector<Unfilled> due = std::exchange(unfilled_, {});
  const auto area = [](const Unfilled& unfilled) { return unfilled.raster.size().x * unfilled.raster.size().y; };
  std::ranges::sort(due, std::greater{}, area);  // The longest jobs first, so that the cores finish together.
  // One slot for each job, made beforehand, so that the threads never resize the vector. All
  // drawings are prepared before any band reads them.
  std::vector<art::Bands> drawings(due.size());
  ParallelFor(due.size(),
              [&](size_t i) { drawings[i] = due[i].picture->Prepare(due[i].raster.size().x, due[i].raster.size().y); });

  struct Band {
    size_t index;
    int top, bottom;
  };
  std::vector<Band> bands;
  for (size_t i = 0; i < due.size(); ++i) {
    const int height = due[i].raster.size().y, count = std::clamp(area(due[i]) / BandPixels, 1, MostBands);
    // Multiplying before dividing makes neighbouring bands meet and the last end at the full
    // height: 403 rows in 4 bands split at 100, 201 and 302.
    for (int band = 0; band < count; ++band) bands.push_back({i, height * band / count, height * (band + 1) / count});
  }
  ParallelFor(bands.size(), [&](size_t i) {
    const auto [index, top, bottom] = bands[i];
    const Raster& raster = due[index].raster;
    Atlas::Write(raster.region, drawings[index](top, bottom - top), top, raster.edge);
  });
}

void Painter::Draw(const Picture& picture, const PictureShape& shape, Brush brush) {
  const vec2 size = shape.size;
  const Fill fill = shape.amount >= 1 ? Fill::None : shape.fill;
  if (size.x <= 0 || size.y <= 0 || (fill != Fill::None && !(shape.amount > 0)) || !Visible(brush, {vec2(0), size}))
    return;
  const art::Metrics& metrics = picture.metrics();
  if (metrics.width <= 0) return;
  const bool upright = brush.placement.upright(), snapped = upright && brush.motion == Motion::Resting;
  // Must come before the scale is measured below, so that the raster is made for the snapped size.
  if (snapped) Snap(brush.placement, size);

  // `whole` is the picture's size at the scale of its margins, which shrink together when they would not fit.
  vec2 whole = size, before(0), after(0);
  if (shape.sliced && metrics.sliced() && fill != Fill::Radial) {
    const vec2 natural(metrics.width, metrics.height);
    before = vec2(metrics.slice[0], metrics.slice[1]) / natural;
    after = vec2(metrics.slice[2], metrics.slice[3]) / natural;
    const vec2 room = size / glm::max((before + after) * natural, 1e-3f);
    // One factor serves both axes, so corners keep their shape. Margins of 20 and 20 in a width of
    // 30 give 0.75, and shrink to 15 each.
    whole = natural * std::min({1.f, room.x, room.y});
    for (int axis : {0, 1}) {
      // An axis without margins has nothing to keep unstretched, so its raster covers the full
      // length.
      if (before[axis] + after[axis] == 0) whole[axis] = size[axis];
    }
  }
  const vec2 scale = Scale(brush.placement);
  // Gives the raster a whole number of pixels, so that its margins are drawn texel for pixel
  // without blur.
  if (snapped) whole = glm::max(Round(whole * scale), 1.f) / scale;

  // A clear edge is a texel wide, so it only suits a picture that is not stretched far.
  const bool soft = !upright && whole.x * scale.x < metrics.width * pixelScale_ * MostMagnification &&
                    whole.y * scale.y < metrics.height * pixelScale_ * MostMagnification;
  const Raster raster = Choose(picture, whole, scale, brush.motion, soft ? Atlas::Edge::Clear : Atlas::Edge::Repeat);
  const Texture* texture = atlas_.Use(raster.region);
  const Box source = ToBox(raster.region.rect);
  if (fill == Fill::Radial) return AddSector(quads_, texture, source, shape, brush);

  Cuts cuts[2];
  for (int axis : {0, 1}) {
    Cuts& cut = cuts[axis];
    const auto texelCount = float(raster.size()[axis]);
    cut = Cut(size[axis], whole[axis], before[axis], after[axis], source.min[axis], texelCount);
    if (fill == (axis == 0 ? Fill::Horizontal : Fill::Vertical)) {
      // Unreversed fills start at the left or at the bottom. As y runs down, a vertical 0.25 of
      // 200 shows 150 to 200.
      const float shown = size[axis] * shape.amount, from = shape.reversed == (axis == 1) ? 0 : size[axis] - shown;
      cut.Crop(from, from + shown);
    } else if (soft) {
      // Moves the outer cuts out by half a texel, in units and texels alike, so that the filter
      // blends the edge into the clear border. Cuts that coincide move together, so empty pieces
      // stay empty.
      const float rim = whole[axis] / texelCount / 2;
      for (int i = 0; i < 4; ++i) {
        const float outward = cut.units[i] == 0 ? -1.f : cut.units[i] == size[axis] ? 1.f : 0.f;
        cut.units[i] += outward * rim;
        cut.texels[i] += outward / 2;
      }
    }
  }
  const auto& [across, down] = cuts;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const Box cell{{across.units[column], down.units[row]}, {across.units[column + 1], down.units[row + 1]}};
      const Box texels{{across.texels[column], down.texels[row]}, {across.texels[column + 1], down.texels[row + 1]}};
      // Without margins just the middle cell has any area, so a plain picture gives a single quad.
      if (cell.max.x > cell.min.x && cell.max.y > cell.min.y)
        quads_.push_back(MakeQuad(texture, brush, cell.Corners(), texels.Corners()));
    }
  }
}

const Painter::GlyphRaster& Painter::Glyph(char32_t code, FontWeight weight, float pixelSize, float spread,
                                           int quarter) {
  // Sizes and spreads come in quarters, so times 4 they are whole and the key loses nothing. The
  // size is at most 500, or 2000 quarters, which stays clear of the spread's bits.
  const uint64_t key = uint64_t(code) | uint64_t(weight) << 24 | uint64_t(quarter) << 28 |
                       uint64_t(pixelSize * 4) << 32 | uint64_t(spread * 4) << 48;
  const auto [entry, isNew] = glyphs_.try_emplace(key);
  if (isNew) {
    const Font::Bitmap bitmap = Font::Get(weight).Rasterise(code, pixelSize, spread, float(quarter) / 4);
    // The entry stays, with an empty region, so a space is not rasterised again for each letter.
    if (bitmap.image.pixels.empty()) return entry->second;
    entry->second = {atlas_.Reserve({bitmap.image.width, bitmap.image.height}), vec2(bitmap.left, bitmap.top)};
    Atlas::Write(entry->second.region, bitmap.image, 0, Atlas::Edge::Clear);
  }
  return entry->second;
}

void Painter::DrawGlyphs(const TextLayout& text, const Brush& brush, float spread, bool useMarkup) {
  const vec2 scale = Scale(brush.placement);
  const float drawn = std::max(scale.x, scale.y);
  // While text is resized its glyphs keep to power-of-two levels, or each frame would rasterise a
  // new set.
  const float wanted = brush.motion == Motion::Resizing ? pixelScale_ * Level(drawn / pixelScale_) : drawn;
  const float pixelSize = std::clamp(std::round(text.size * wanted * 4) / 4, 1.f, LargestGlyph);
  // `density` is raster pixels to a unit of text; dividing the axes by it later undoes the
  // raster's size.
  const float density = pixelSize / text.size, pixelSpread = std::round(spread * density * 4) / 4;
  // Comparing with the larger scale also rules out mirrored or unevenly stretched text, which a
  // glyph copied texel for pixel could not show.
  const bool snapped = brush.motion == Motion::Resting && brush.placement.upright() && pixelSize < LargestGlyph &&
                       glm::distance(vec2(brush.placement.right.x, brush.placement.down.y), vec2(drawn)) < 1e-3f;

  for (const TextLayout::Glyph& glyph : text.glyphs) {
    Brush ink = brush;
    if (glyph.color)
      ink.color = {useMarkup ? glm::vec3(*glyph.color) : glm::vec3(brush.color), brush.color.a * glyph.color->a};
    const vec2 pen = brush.placement(glyph.pen);
    int quarter = 0;
    if (snapped) {
      // A pen at 10.6 rounds to 10.5: the glyph is placed at pixel 10 with the raster shifted by 2
      // quarters. One at 10.9 rounds to 11 with no shift.
      const float x = std::round(pen.x * 4) / 4;
      ink.placement = {{std::floor(x), std::round(pen.y)}};
      quarter = int((x - std::floor(x)) * 4);
    } else {
      ink.placement = {pen, brush.placement.right / density, brush.placement.down / density};
    }
    // A generous box around the pen, tested first so that letters out of sight are never
    // rasterised.
    if (!Visible(ink, {vec2(-2 * pixelSize), vec2(2 * pixelSize)})) continue;

    const GlyphRaster& raster = Glyph(glyph.code, text.weight, pixelSize, pixelSpread, quarter);
    if (!raster.region.rect.empty()) {
      const Box source = ToBox(raster.region.rect);
      const float rim = snapped ? 0 : 0.5f;
      const Box place{raster.offset - rim, raster.offset + source.max - source.min + rim};
      quads_.push_back(
          MakeQuad(atlas_.Use(raster.region), ink, place.Corners(), Box{source.min - rim, source.max + rim}.Corners()));
    }
    if (glyph.struck) {
      // An outline's line is wider by the spread on both sides: text of 20 with a spread of 1
      // gives 4 instead of 2. Half the thickness is taken off below, so both lines share one
      // centre.
      const float thickness = text.size / 10 + 2 * spread;
      ink.placement = brush.placement;
      ink.placement.origin = brush.placement(glyph.pen - vec2(0, text.size * 0.36f + thickness / 2));
      ink.motion = Motion::Moving;  // Snapping each letter's piece would leave gaps in the line.
      Draw(Picture::Solid(), {.size = {glyph.advance, thickness}}, ink);
    }
  }
}

void Painter::Draw(const TextLayout& text, Brush brush, float outlineWidth, glm::vec4 outlineColor) {
  const float margin = text.size / 2 + outlineWidth;
  if (text.size <= 0 || !Visible(brush, {vec2(-margin), text.extent + margin})) return;
  if (outlineWidth > 0) {
    // The outline lies under the whole letter, so it fades faster than the fill or it would show through.
    Brush outline = brush;
    // At half alpha the outline keeps only a quarter of its own.
    const float alpha = std::min(brush.color.a, 1.f);
    outline.color = {glm::vec3(outlineColor), outlineColor.a * alpha * alpha};
    DrawGlyphs(text, outline, outlineWidth, false);
  }
  // Drawn after the outlines of all letters, so that no outline covers a neighbour's fill.
  DrawGlyphs(text, brush, 0, true);
}

}  // namespace engine
