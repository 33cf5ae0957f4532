// Fits a camera's viewport to a proportion, with bars on two sides. The game's screen is 3:5, so the 9:16 default crops
// it.
#pragma once

#include "engine/scene/node.h"

namespace engine {
class Camera;
}

namespace Halvenor::Basic::Camera::Aspect {

inline constexpr float Width = 9, Height = 16;

// The largest centred part of the screen that has that proportion, in shares of the screen.
engine::Rect Letterbox(engine::Vec2 screen, engine::Vec2 proportion);
void AdjustAspect(engine::Camera* camera, float width = Width, float height = Height);
void AdjustAspect(const engine::Node& cameraObject, float width = Width, float height = Height);

}  // namespace Halvenor::Basic::Camera::Aspect

namespace Halv::CameraCustom::Aspect {

using namespace Halvenor::Basic::Camera::Aspect;
inline constexpr float LoacalWidth = 450, LoacalHeight = 800;

}  // namespace Halv::CameraCustom::Aspect

namespace Halv {

// Adjusts its target, or its own camera, when it is enabled.
class AdjustAspect : public engine::Component {
 public:
  static constexpr float Width = CameraCustom::Aspect::Width, Height = CameraCustom::Aspect::Height;

  static void Adjust(auto&& camera, float width = Width, float height = Height) {
    CameraCustom::Aspect::AdjustAspect(camera, width, height);
  }

  engine::Ref<engine::Camera> target;
  float width = Width, height = Height;

  void OnEnable() override;
};

}  // namespace Halv

namespace Halvenor::Camera {

// Adjusts its target in every frame.
class Aspect : public engine::Component {
 public:
  engine::Ref<engine::Camera> target;
  float width = Basic::Camera::Aspect::Width, height = Basic::Camera::Aspect::Height;

  void OnCreate() override { OnFrame(); }
  void OnFrame() override;
};

}  // namespace Halvenor::Camera
