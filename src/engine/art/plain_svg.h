// A drawing from another server, read strictly and written out again in the plainest form the SVG reader draws, so
// that what the reader draws is what was weighed: each shape on its own with every property it takes written on it,
// one matrix for its placement, numbers as a float writes them, and gradients by names of its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::art {

struct PlainDrawing {
  double width = 0, height = 0;  // the root's size, in pixels
  std::string text;              // what the SVG reader is given
};

// None when the bytes are no drawing with a size in pixels, or when drawing it would cost the SVG reader more than
// about a third of a second.
std::optional<PlainDrawing> PlainDrawingOf(std::string_view bytes);

}  // namespace engine::art
