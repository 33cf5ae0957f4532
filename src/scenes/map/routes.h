// Where the icons stand on each map, from assets/maps/routes.toml.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace scenes {

struct Route {
  engine::Vec2 size;  // of the background
  float iconScale = 1;
  std::vector<engine::Vec2> icons;  // in stage order, before that scale
};

// Throws when the file has no such route.
Route LoadRoute(std::string_view scene);

}  // namespace scenes
