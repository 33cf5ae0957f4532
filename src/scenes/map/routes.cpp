/*
 * Gives each scene its map's size, icon scale and icon positions out of one TOML table, parsed on
 * first use and then kept.
 */
#include "scenes/map/routes.h"

#include <toml++/toml.h>

#include "engine/io/files.h"

namespace scenes {
namespace {

engine::Vec2 Point(toml::node_view<const toml::node> pair) { return {pair[0].value_or(0.0f), pair[1].value_or(0.0f)}; }

}  // namespace

Route LoadRoute(std::string_view scene) {
  static const toml::table routes = toml::parse_file(engine::AssetPath("maps/routes.toml").string());
  // Only this list is required; a missing size reads as {0, 0} and a missing icon_scale as 1.
  const toml::array* icons = routes[scene]["icons"].as_array();
  if (!icons) throw std::runtime_error("maps/routes.toml has no icons for " + std::string(scene));

  Route route{Point(routes[scene]["size"]), routes[scene]["icon_scale"].value_or(1.0f), {}};
  for (const toml::node& icon : *icons) route.icons.push_back(Point(toml::node_view(icon)));
  return route;
}

}  // namespace scenes
