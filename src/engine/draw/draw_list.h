// One frame as a list of textured quads in pixels, back to front. The same list is drawn by a graphics card or by
// Composite(), so a screenshot shows what the window shows.
#pragma once

#include <array>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/art/image.h"

namespace engine {

// Right and bottom are exclusive; y runs down.
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  PixelRect Within(const PixelRect& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }
  bool operator==(const PixelRect&) const = default;
};

struct Texture : std::enable_shared_from_this<Texture> {
  Image image;
  std::vector<PixelRect> written;  // Only ever grows, so a copy on a graphics card can catch up.
};

// Convex, with texels mapped affinely. A triangle repeats its last corner.
struct Quad {
  const Texture* texture = nullptr;
  std::array<glm::vec2, 4> corners{}, texels{};
  glm::vec4 tint{1};  // Multiplied by its alpha. With alpha 0 the colour is added to what lies beneath.
  PixelRect clip;
};

using DrawList = std::vector<Quad>;

// Pixels that something else owns, in the format of Image.
struct PixelTarget {
  uint32_t* pixels;
  int width, height, stride;
};

// Draws over black, without a graphics card, with bilinear filtering. A big frame is shared among the cores in bands of
// rows; `finished` is called on a band's own thread once it is done, so that it can be sent on while others are drawn.
void Composite(const DrawList& quads, const PixelTarget& target,
               const std::function<void(int top, int bottom)>& finished = {});

}  // namespace engine
