/*
 * Computes a centred viewport of a given proportion and sets it on a camera; without a camera it
 * logs and sets nothing. Of the two components, only the one that runs in each frame follows a
 * change of screen size while it stays enabled.
 */
#include "foundation/util/aspect.h"

#include "engine/ui/camera.h"
#include "foundation/debug.h"

using engine::Vec2;

namespace Halvenor::Basic::Camera::Aspect {

engine::Rect Letterbox(Vec2 screen, Vec2 proportion) {
  const auto squareness = [](Vec2 size) { return std::min(size.x, size.y) / std::max(size.x, size.y); };
  // The less square of the two decides which side stays full. A 600 by 1000 screen and 9:16 give
  // 0.6 against 0.5625, so the upright proportion keeps the full height and a width of 0.9375; on
  // 500 by 1000 the width stays full and the height is about 0.89.
  const bool fullHeight =
      squareness(screen) < squareness(proportion) ? screen.y < screen.x : proportion.x < proportion.y;
  const float widthShare = screen.y / proportion.y * proportion.x / screen.x;
  return engine::Rect::Around(Vec2(0.5f), fullHeight ? Vec2(widthShare, 1) : Vec2(1, 1 / widthShare));
}

void AdjustAspect(engine::Camera* camera, float width, float height) {
  if (!camera) return Debug::Log("cameraが設定されていません。");
  camera->viewport = Letterbox({engine::ScreenWidth, engine::ScreenHeight}, {width, height});
}

void AdjustAspect(const engine::Node& cameraObject, float width, float height) {
  auto* camera = cameraObject.Get<engine::Camera>();
  if (!camera) return Debug::Log(cameraObject.name + "にcameraがありません。");
  AdjustAspect(camera, width, height);
}

}  // namespace Halvenor::Basic::Camera::Aspect

void Halv::AdjustAspect::OnEnable() {
  if (!target) target = node().Get<engine::Camera>();
  Adjust(target.get(), width, height);
}

void Halvenor::Camera::Aspect::OnFrame() { Basic::Camera::Aspect::AdjustAspect(target.get(), width, height); }
