// Four pixels are worked on at once. Each is split into its even and odd channels, which gives every channel a 16-bit
// lane to be multiplied in, using only vector operations that every processor has.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/common.hpp>
#include <glm/mat2x2.hpp>
#include <glm/matrix.hpp>

#include "engine/draw/draw_list.h"

namespace engine {
namespace {

constexpr int kLanes = 4;
using Pixels = uint32_t __attribute__((vector_size(16)));
using Channels = uint16_t __attribute__((vector_size(16)));
using Halves = uint64_t __attribute__((vector_size(16)));

struct Split {
  Channels blueRed, greenAlpha;
};

Split Unpack(Pixels pixels) { return {Channels(pixels) & 255, Channels(pixels) >> 8}; }
Pixels Pack(Split split) { return Pixels(split.blueRed | split.greenAlpha << 8); }
Channels BothHalves(Pixels values) { return Channels(values | values << 16); }
bool AllZero(Pixels pixels) { return (Halves(pixels)[0] | Halves(pixels)[1]) == 0; }

Pixels Load(const uint32_t* from) {
  Pixels pixels;
  std::memcpy(&pixels, from, sizeof pixels);
  return pixels;
}

// `weight` is b's share out of 256.
Split Lerp(Split a, Split b, Channels weight) {
  return {((a.blueRed << 8) + (b.blueRed - a.blueRed) * weight) >> 8,
          ((a.greenAlpha << 8) + (b.greenAlpha - a.greenAlpha) * weight) >> 8};
}

Pixels Bilinear(Pixels topLeft, Pixels topRight, Pixels bottomLeft, Pixels bottomRight, Channels across,
                Channels down) {
  if (AllZero(topLeft | topRight | bottomLeft | bottomRight)) return Pixels{};
  return Pack(Lerp(Lerp(Unpack(topLeft), Unpack(topRight), across),
                   Lerp(Unpack(bottomLeft), Unpack(bottomRight), across), down));
}

class Blender {
 public:
  explicit Blender(glm::vec4 tint) : plain_(tint == glm::vec4(1)) {
    const glm::uvec4 factor(glm::clamp(tint, 0.f, 1.f) * 256.f);
    tint_ = {Channels(Pixels{} + (factor.b | factor.r << 16)), Channels(Pixels{} + (factor.g | factor.a << 16))};
  }

  // `sample(i)` gives the source for pixels i to i + 3 of the row.
  template <class Sampler>
  void Row(uint32_t* row, int count, Sampler sample) const {
    int i = 0;
    for (; i + kLanes <= count; i += kLanes) {
      const Pixels source = sample(i);
      if (AllZero(source)) continue;
      const Pixels result = plain_ && AllZero(~source >> 24) ? source : Over(source, Load(row + i));
      std::memcpy(row + i, &result, sizeof result);
    }
    if (i == count) return;
    const int last = count - 1;
    const Pixels result = Over(sample(i), Pixels{row[i], row[std::min(i + 1, last)], row[last], 0});
    for (int lane = 0; i + lane < count; ++lane) row[i + lane] = result[lane];
  }

 private:
  Pixels Over(Pixels source, Pixels destination) const {
    const Split raw = Unpack(source), under = Unpack(destination);
    const Split top{raw.blueRed * tint_.blueRed >> 8, raw.greenAlpha * tint_.greenAlpha >> 8};
    const Channels remaining = 256 - BothHalves(Pixels(top.greenAlpha) >> 16);
    const auto add = [&](Channels a, Channels b) {
      const Channels sum = a + (b * remaining >> 8);
      return (sum | -(sum >> 8)) & 255;
    };
    return Pack({add(top.blueRed, under.blueRed), add(top.greenAlpha, under.greenAlpha)});
  }

  bool plain_;
  Split tint_;
};

// Texel positions along a row are 16.16 fixed point.
constexpr int kOne = 1 << 16;

void DrawSpan(const Blender& blender, const Image& image, uint32_t* row, int count, glm::ivec2 start, glm::ivec2 step) {
  const int stride = image.width;
  if (step == glm::ivec2(kOne, 0)) {
    const uint32_t* top = image.Row(start.y >> 16) + (start.x >> 16);
    const uint16_t across = start.x >> 8 & 255, down = start.y >> 8 & 255;
    if (across == 0 && down == 0) return blender.Row(row, count, [&](int i) { return Load(top + i); });
    return blender.Row(row, count, [&](int i) {
      const uint32_t* p = top + i;
      return Bilinear(Load(p), Load(p + 1), Load(p + stride), Load(p + stride + 1), Channels{} + across,
                      Channels{} + down);
    });
  }
  const Pixels lanes{0, 1, 2, 3}, xs = uint32_t(start.x) + lanes * uint32_t(step.x),
                                  ys = uint32_t(start.y) + lanes * uint32_t(step.y);
  blender.Row(row, count, [&](int i) {
    const auto texel = [&](int lane) {
      const glm::ivec2 at = start + step * std::min(i + lane, count - 1);
      return image.Row(at.y >> 16) + (at.x >> 16);
    };
    const uint32_t *a = texel(0), *b = texel(1), *c = texel(2), *d = texel(3);
    const auto gather = [&](int offset) { return Pixels{a[offset], b[offset], c[offset], d[offset]}; };
    return Bilinear(gather(0), gather(1), gather(stride), gather(stride + 1),
                    BothHalves((xs + uint32_t(i * step.x)) >> 8 & 255),
                    BothHalves((ys + uint32_t(i * step.y)) >> 8 & 255));
  });
}

// The first pixel whose centre is at or past `edge`. Quads that share an edge thus neither overlap nor leave a gap.
int FirstPixel(float edge, int low, int high) {
  return int(std::ceil(std::clamp(edge - 0.5f, float(low), float(high))));
}

void DrawQuad(const Quad& quad, const PixelTarget& target) {
  const auto& p = quad.corners;
  const glm::mat2 sides(p[1] - p[0], p[2] - p[0]);
  const float area = std::abs(glm::determinant(sides));
  const PixelRect clip = quad.clip.Within({0, 0, target.width, target.height});
  if (!std::isfinite(area) || area < 1e-3f || clip.empty()) return;
  const glm::mat2 toTexels =
      glm::mat2(quad.texels[1] - quad.texels[0], quad.texels[2] - quad.texels[0]) * glm::inverse(sides);

  struct Edge {
    float top, bottom, x, slope;
  } edges[4];
  for (int i = 0; i < 4; ++i) {
    glm::vec2 a = p[i], b = p[(i + 1) % 4];
    if (a.y > b.y) std::swap(a, b);
    edges[i] = {a.y, b.y, a.x, b.y > a.y ? (b.x - a.x) / (b.y - a.y) : 0};
  }

  const Image& image = quad.texture->image;
  const glm::vec2 lastTexel(image.width - 2,
                            image.height - 3);  // Textures end in spare rows for the filter and the lanes.
  const auto fixed = [&](glm::vec2 pixel) {
    const glm::vec2 texel = quad.texels[0] + toTexels * (pixel - p[0]) - 0.5f;
    return glm::ivec2(glm::clamp(texel, glm::vec2(0), lastTexel) * 256.f + 0.5f) * 256;
  };
  const Blender blender(quad.tint);
  const auto [top, bottom] = std::minmax({p[0].y, p[1].y, p[2].y, p[3].y});
  for (int y = FirstPixel(top, clip.top, clip.bottom), end = FirstPixel(bottom, clip.top, clip.bottom); y < end; ++y) {
    const float centre = float(y) + 0.5f;
    float left = INFINITY, right = -INFINITY;
    for (const Edge& edge : edges) {
      if (centre < edge.top || centre >= edge.bottom) continue;
      const float x = edge.x + (centre - edge.top) * edge.slope;
      left = std::min(left, x);
      right = std::max(right, x);
    }
    const int first = FirstPixel(left, clip.left, clip.right), count = FirstPixel(right, clip.left, clip.right) - first;
    if (count <= 0) continue;
    const glm::ivec2 start = fixed({float(first) + 0.5f, centre}), last = fixed({float(first + count) - 0.5f, centre});
    DrawSpan(blender, image, target.pixels + ptrdiff_t(y) * target.stride + first, count, start,
             (last - start) / std::max(count - 1, 1));
  }
}

}  // namespace

void Composite(const DrawList& quads, const PixelTarget& target) {
  for (const Quad& quad : quads) DrawQuad(quad, target);
}

}  // namespace engine
