// Draws the world. It only reads the scene, so a run that never draws behaves the same as one that does.
//
//   screen->Present(renderer.Draw(screen->PixelSize()));   for a window (engine/draw/screen.h)
//   renderer.Capture().SavePng(file);                      without one
#pragma once

#include <unordered_map>

#include "engine/draw/painter.h"
#include "engine/ui/survey.h"

namespace engine {

class Renderer {
 public:
  // The list is good until the next call. The screen keeps its shape in the middle of the window.
  const DrawList& Draw(glm::ivec2 windowPixels);
  // The screen with everything at its sharpest, at this many pixels a unit.
  Image Capture(float scale = 1);

  std::size_t textureBytes() const { return painter_.textureBytes(); }

 private:
  struct Tracked {
    MotionTracker motion;
    std::uint64_t frame = 0;
  };

  void Paint(glm::ivec2 windowPixels, bool trackMotion);

  Painter painter_;
  std::unordered_map<const Widget*, Tracked> tracked_;
  std::uint64_t frame_ = 0;
};

// Where the screen lies in a window of this size.
PixelRect ScreenArea(glm::ivec2 windowSize);
// From a point of the window (from its top left) to a touch position.
Vec2 WindowToScreen(Vec2 point, glm::ivec2 windowSize);

}  // namespace engine
