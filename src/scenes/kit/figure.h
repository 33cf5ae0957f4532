// The picture of a cat or a prize. The rules tint what is not yet won black, which would cut a hole in this soft look,
// so a black figure is drawn as a flat, warm silhouette.
#pragma once

#include "engine/ui/sprite.h"

namespace kit {

class Figure : public engine::Sprite {
 public:
  using Sprite::Sprite;

  void Paint(engine::Painter& painter, engine::Brush brush) const override;
};

}  // namespace kit
