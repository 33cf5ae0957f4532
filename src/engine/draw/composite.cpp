// Eight pixels are worked on at once. Each is split into its even and odd channels, which gives every channel a 16-bit
// lane to be multiplied in. The vector code is portable, and is compiled a second time for processors with AVX2.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/common.hpp>
#include <glm/mat2x2.hpp>
#include <glm/matrix.hpp>
#include <vector>

#include "engine/core/parallel.h"
#include "engine/draw/draw_list.h"

namespace engine {
namespace {

constexpr int Lanes = 8;
using Pixels = uint32_t __attribute__((vector_size(32)));
using Channels = uint16_t __attribute__((vector_size(32)));
using Halves = uint64_t __attribute__((vector_size(32)));

constexpr Pixels LaneNumbers{0, 1, 2, 3, 4, 5, 6, 7};

struct Split {
  Channels blueRed, greenAlpha;
};

Split Unpack(Pixels pixels) { return {Channels(pixels) & 255, Channels(pixels) >> 8}; }
Pixels Pack(Split split) { return Pixels(split.blueRed | split.greenAlpha << 8); }
Channels BothHalves(Pixels values) { return Channels(values | values << 16); }

bool AllZero(Pixels pixels) {
  const Halves folded = Halves(pixels) | __builtin_shufflevector(Halves(pixels), Halves(pixels), 2, 3, 0, 1);
  return (folded[0] | folded[1]) == 0;
}

Pixels Load(const uint32_t* from) {
  Pixels pixels;
  std::memcpy(&pixels, from, sizeof pixels);
  return pixels;
}

void Store(uint32_t* to, Pixels pixels) { std::memcpy(to, &pixels, sizeof pixels); }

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

// Part of a row of the target. `room` counts to the row's end.
struct Span {
  uint32_t* pixels;
  int count, room;
};

class Blender {
 public:
  explicit Blender(glm::vec4 tint) : plain_(tint == glm::vec4(1)) {
    const glm::uvec4 factor(glm::clamp(tint, 0.f, 1.f) * 256.f);
    tint_ = {Channels(Pixels{} + (factor.b | factor.r << 16)), Channels(Pixels{} + (factor.g | factor.a << 16))};
  }

  // `sample(i)` gives the source for the eight pixels from i on.
  template <class Sampler>
  void Row(Span span, Sampler sample) const {
    int i = 0;
    for (; i + Lanes <= span.count; i += Lanes) {
      const Pixels source = sample(i);
      if (AllZero(source)) continue;
      Store(span.pixels + i, plain_ && AllZero(~source >> 24) ? source : Over(source, Load(span.pixels + i)));
    }
    if (i == span.count) return;
    // A clear source leaves a pixel as it is, so the last lanes may run past the span where the row has room.
    const Pixels source = sample(i) & Pixels(LaneNumbers < uint32_t(span.count - i));
    if (i + Lanes <= span.room) return Store(span.pixels + i, Over(source, Load(span.pixels + i)));
    uint32_t rest[Lanes] = {};
    std::copy(span.pixels + i, span.pixels + span.count, rest);
    Store(rest, Over(source, Load(rest)));
    std::copy_n(rest, span.count - i, span.pixels + i);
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
constexpr int One = 1 << 16;

// Whether a span that runs along two rows of texels meets only one colour in each, as it does in a plain box or in the
// stretched middle of a frame.
bool IsFlat(const uint32_t* top, int stride, int texels) {
  for (int i = 1; i <= texels; ++i) {
    if (top[i] != top[0] || top[stride + i] != top[stride]) return false;
  }
  return true;
}

void DrawSpan(const Blender& blender, const Image& image, Span span, glm::ivec2 start, glm::ivec2 step) {
  const int stride = image.width;
  const uint32_t* top = image.Row(start.y >> 16) + (start.x >> 16);
  const uint16_t across = start.x >> 8 & 255, down = start.y >> 8 & 255;
  const auto unstretched = [&](int i) {
    const uint32_t* p = top + i;
    return Bilinear(Load(p), Load(p + 1), Load(p + stride), Load(p + stride + 1), Channels{} + across,
                    Channels{} + down);
  };
  if (step == glm::ivec2(One, 0)) {
    if (across == 0 && down == 0) return blender.Row(span, [&](int i) { return Load(top + i); });
    return blender.Row(span, unstretched);
  }
  if (step.y == 0 && step.x >= 0 && IsFlat(top, stride, ((start.x & 0xffff) + step.x * (span.count - 1)) / One + 1)) {
    const Pixels colour = Pixels{} + unstretched(0)[0];
    return blender.Row(span, [&](int) { return colour; });
  }

  const uint32_t* texels = image.pixels.data();
  blender.Row(span, [&](int i) {
    const Pixels wanted = LaneNumbers + uint32_t(i), last = Pixels{} + uint32_t(span.count - 1);
    const Pixels steps = wanted < last ? wanted : last;
    const Pixels xs = uint32_t(start.x) + steps * uint32_t(step.x), ys = uint32_t(start.y) + steps * uint32_t(step.y);
    const Pixels at = (ys >> 16) * uint32_t(stride) + (xs >> 16);
    // A texel and its right neighbour come in one load.
    const auto gather = [&](int offset) {
      const auto pair = [&](int lane) {
        uint64_t both;
        std::memcpy(&both, texels + at[lane] + offset, sizeof both);
        return both;
      };
      const auto a = Pixels(Halves{pair(0), pair(1), pair(4), pair(5)}),
                 b = Pixels(Halves{pair(2), pair(3), pair(6), pair(7)});
      return std::pair(__builtin_shufflevector(a, b, 0, 2, 8, 10, 4, 6, 12, 14),
                       __builtin_shufflevector(a, b, 1, 3, 9, 11, 5, 7, 13, 15));
    };
    const auto upper = gather(0), lower = gather(stride);
    return Bilinear(upper.first, upper.second, lower.first, lower.second, BothHalves(xs >> 8 & 255),
                    BothHalves(ys >> 8 & 255));
  });
}

// The first pixel whose centre is at or past `edge`. Quads that share an edge thus neither overlap nor leave a gap.
int FirstPixel(float edge, int low, int high) {
  return int(std::ceil(std::clamp(edge - 0.5f, float(low), float(high))));
}

#ifdef __x86_64__
[[gnu::target_clones("avx2", "default")]]
#endif
[[gnu::flatten]] void
DrawQuad(const Quad& quad, const PixelTarget& target, const PixelRect& strip) {
  const auto& p = quad.corners;
  const auto [top, bottom] = std::minmax({p[0].y, p[1].y, p[2].y, p[3].y});
  if (bottom < float(strip.top) || top > float(strip.bottom)) return;
  const glm::mat2 sides(p[1] - p[0], p[2] - p[0]);
  const float area = std::abs(glm::determinant(sides));
  const PixelRect clip = quad.clip.Within(strip);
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
  // The rows of an upright quad differ only in the height at which they read.
  const bool upright = p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x &&
                       toTexels[0].y == 0 && toTexels[1].x == 0;
  int first = 0, count = 0;
  glm::ivec2 step(0);
  for (int y = FirstPixel(top, clip.top, clip.bottom), end = FirstPixel(bottom, clip.top, clip.bottom); y < end; ++y) {
    const float centre = float(y) + 0.5f;
    if (!upright || count <= 0) {
      float left = INFINITY, right = -INFINITY;
      for (const Edge& edge : edges) {
        if (centre < edge.top || centre >= edge.bottom) continue;
        const float x = edge.x + (centre - edge.top) * edge.slope;
        left = std::min(left, x);
        right = std::max(right, x);
      }
      first = FirstPixel(left, clip.left, clip.right);
      count = FirstPixel(right, clip.left, clip.right) - first;
      if (count <= 0) continue;
      step = (fixed({float(first + count) - 0.5f, centre}) - fixed({float(first) + 0.5f, centre})) /
             std::max(count - 1, 1);
    }
    const Span span{target.pixels + ptrdiff_t(y) * target.stride + first, count, target.width - first};
    DrawSpan(blender, image, span, fixed({float(first) + 0.5f, centre}), step);
  }
}

// The rows at which bands of about equal work begin, and the target's height last. Work is counted in pixels covered,
// spread evenly over each quad's rows.
std::vector<int> Bands(const DrawList& quads, int height) {
  // A light frame is not worth waking other cores for.
  constexpr float PixelsForACore = 300'000, MostBands = 12;
  std::vector<float> change(size_t(height) + 1);
  float covered = 0;
  for (const Quad& quad : quads) {
    const PixelRect clip = quad.clip.Within({0, 0, quad.clip.right, height});
    const auto& p = quad.corners;
    const auto [top, bottom] = std::minmax({p[0].y, p[1].y, p[2].y, p[3].y});
    const float area = std::abs(glm::determinant(glm::mat2(p[1] - p[0], p[2] - p[0])));
    if (clip.empty() || !std::isfinite(area + top + bottom) || area < 1e-3f) continue;  // nothing to count
    const int first = FirstPixel(top, clip.top, clip.bottom - 1), end = FirstPixel(bottom, first + 1, clip.bottom);
    const float work = std::min(float(clip.width() * clip.height()), area);
    covered += work;
    change[size_t(first)] += work / float(end - first);
    change[size_t(end)] -= work / float(end - first);
  }
  const int count = int(std::clamp(covered / PixelsForACore, 1.f, MostBands));
  std::vector<int> starts{0};
  float done = 0, perRow = 0;
  for (int row = 0; row + 1 < height && int(starts.size()) < count; ++row) {
    perRow += change[size_t(row)];
    done += perRow;
    if (done >= covered * float(starts.size()) / float(count)) starts.push_back(row + 1);
  }
  starts.push_back(height);
  return starts;
}

}  // namespace

void Composite(const DrawList& quads, const PixelTarget& target, const std::function<void(int, int)>& finished) {
  const std::vector<int> bands = Bands(quads, target.height);
  ParallelFor(bands.size() - 1, [&](size_t i) {
    const PixelRect band{0, bands[i], target.width, bands[i + 1]};
    for (int y = band.top; y < band.bottom; ++y)
      std::fill_n(target.pixels + ptrdiff_t(y) * target.stride, target.width, 0xff000000);
    for (const Quad& quad : quads) DrawQuad(quad, target, band);
    if (finished) finished(band.top, band.bottom);
  });
}

}  // namespace engine
