// An expanded SVG source, made ready for a reader that knows no text.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/art/image.h"

namespace pugi {
class xml_document;
}

namespace engine::art {

// A sprite's natural size, and its unstretched margins (left, top, right, bottom) if it is nine-sliced.
struct Metrics {
  float width = 0, height = 0;
  std::array<float, 4> slice{};
  // The root's `data-upright` says that parts marked so inside (letters) keep reading forwards when it is mirrored.
  bool upright = false;

  bool sliced() const { return slice != std::array<float, 4>{}; }
};

// A picture at a fixed size that draws some of its rows on request. Several threads may ask at once.
using Bands = std::function<Image(int top, int rows)>;

Bands BandsOf(Image image);

class Svg {
 public:
  // Throws Error if the source is not well-formed or has no size.
  explicit Svg(const std::string& source);
  ~Svg();

  const Metrics& metrics() const { return metrics_; }
  // The drawing as a group, to be placed in another.
  std::string Contents();
  // Stretches the drawing to exactly this many pixels; mirrored, it turns left for right, but each part marked
  // `data-upright` turns back about its own origin, so that it moves to the other side and still reads forwards.
  Bands Prepare(int width, int height, bool mirrored = false);

 private:
  std::unique_ptr<pugi::xml_document> document_;
  Metrics metrics_;
};

}  // namespace engine::art
