// Where a finger is in the room.
#pragma once

#include "engine/ui/camera.h"

// Without a camera, the screen's own is meant.
inline engine::Vec2 FingerToWorld(const engine::Camera* camera, engine::Vec2 screen) {
  return camera ? camera->ScreenToWorld(screen) : engine::ScreenToWorld(screen);
}
