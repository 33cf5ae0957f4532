/*
 * Surveys the visible widgets, places each in window pixels and lets it paint itself into one
 * shared painter, whose quads are the result. Draw and Capture both go through Paint, but only
 * Draw tracks motion from frame to frame.
 */
#include "engine/ui/renderer.h"

#include "engine/ui/widget.h"

namespace engine {
namespace {

// The screen's y grows upward and the window's downward, so the y scale is negative and the origin
// lands at the area's bottom left.
Affine ScreenToWindow(const PixelRect& area) {
  return {{area.width() / ScreenWidth, 0}, {0, -area.height() / ScreenHeight}, Vec2(area.left, area.bottom)};
}

PixelRect ToPixels(const Rect& rect) {
  const auto round = [](float value) { return Truncate(std::floor(value + 0.5f)); };
  return {round(rect.min.x), round(rect.min.y), round(rect.max.x), round(rect.max.y)};
}

}  // namespace

PixelRect ScreenArea(glm::ivec2 windowSize) {
  // The smaller ratio lets the whole screen fit; what is left over is split between the two sides.
  const float scale = std::min(windowSize.x / ScreenWidth, windowSize.y / ScreenHeight);
  const glm::ivec2 size(Vec2(ScreenWidth, ScreenHeight) * scale + 0.5f), corner = (windowSize - size) / 2;
  return {corner.x, corner.y, corner.x + size.x, corner.y + size.y};
}

Vec2 WindowToScreen(Vec2 point, glm::ivec2 windowSize) {
  return ScreenToWindow(ScreenArea(windowSize)).Inverse() * point;
}

const DrawList& Renderer::Draw(glm::ivec2 windowPixels) {
  ++frame_;
  Paint(windowPixels, true);
  // Paint stamps each widget it draws with this frame's number. Any other entry goes, so the map
  // does not pile up pointers to widgets no longer drawn.
  std::erase_if(tracked_, [this](const auto& entry) { return entry.second.frame != frame_; });
  return painter_.quads();
}

Image Renderer::Capture(float scale) {
  const glm::ivec2 size(Vec2(ScreenWidth, ScreenHeight) * scale);
  Paint(size, false);
  Image image(size.x, size.y);
  Composite(painter_.quads(), {image.pixels.data(), size.x, size.y, size.x});
  for (std::uint32_t& pixel : image.pixels) pixel |= 0xff000000;  // blending rounds the alpha down
  return image;
}

void Renderer::Paint(glm::ivec2 windowPixels, bool trackMotion) {
  const PixelRect area = ScreenArea(windowPixels);
  const Affine toWindow = ScreenToWindow(area);
  painter_.BeginFrame(area.height() / ScreenHeight);
  for (const Seen<Widget>& seen : SurveyWidgets()) {
    const Widget& widget = *seen.component;
    const Rect bounds = widget.Bounds();
    const Affine toPixels = toWindow * seen.toScreen;
    const Color color = widget.color;
    // A brush starts at the top left corner and runs right and down, hence max.y and the negated y
    // axis.
    Brush brush{{toPixels * Vec2(bounds.min.x, bounds.max.y), toPixels.x, -toPixels.y},
                {color.r, color.g, color.b, seen.alpha},
                ToPixels(Enclose(toWindow, seen.clip))};
    if (trackMotion) {
      Tracked& tracked = tracked_[&widget];
      tracked.frame = frame_;
      brush.motion = tracked.motion.Track({toPixels.origin, toPixels.x, toPixels.y}, widget.size);
    }
    widget.Paint(painter_, brush);
  }
  painter_.EndFrame();
}

}  // namespace engine
