// Shows draw lists in a window: through the graphics card where there is one, and otherwise by compositing straight
// into the window's pixels, which is faster and far smaller than an emulated card.
#pragma once

#include "engine/draw/draw_list.h"

struct SDL_Window;

namespace engine {

class Screen {
 public:
  // The window must outlive the screen.
  static std::unique_ptr<Screen> Open(SDL_Window* window);
  virtual ~Screen() = default;

  virtual glm::ivec2 PixelSize() = 0;
  // Draws over black. Does not wait for the display's refresh unless a graphics card does.
  virtual void Present(const DrawList& quads) = 0;
};

}  // namespace engine
