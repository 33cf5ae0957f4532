/*
 * Draws a sprite as usual, but swaps a pure black brush for flat brown, keeping its alpha.
 */
#include "scenes/kit/figure.h"

#include "engine/draw/painter.h"

void kit::Figure::Paint(engine::Painter& painter, engine::Brush brush) const {
  constexpr glm::vec3 MilkCocoa{0.62f, 0.49f, 0.41f};
  if (glm::vec3(brush.color) == glm::vec3(0)) {
    brush.color = {MilkCocoa, brush.color.a};
    brush.flat = true;
  }
  Sprite::Paint(painter, brush);
}
