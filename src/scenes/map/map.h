// The stage select, the maps that it adds, and the mode select.
#pragma once

#include <string>

#include "scenes/kit/kit.h"

class BuyDiamondWindow;
class NoLifeWindow;
class StageSelectManager;
namespace engine {
class Particles;
}

namespace scenes {

// What the stage select's bars leave open of its map, in screen units from the screen's centre: from the captions of
// the buttons that hang from the top bar down to the tops of the posts that rise from the dock.
inline constexpr float MapOpenTop = 260, MapOpenBottom = -246;

void BuildStageSelectScene(engine::Node& root);
void BuildModeSelectScene(engine::Node& root);
// `name` is the scene's, and that of its route in assets/maps/routes.toml.
void BuildWorldMapScene(engine::Node& root, const std::string& name);
void BuildOldMapScene(engine::Node& root);

// The stage select's own windows.
void BuildReadyWindow(engine::Node& parent, StageSelectManager& select, BuyDiamondWindow& buyWindow);
void BuildGateWindows(engine::Node& parent, StageSelectManager& select);
NoLifeWindow& BuildNoLifeWindow(engine::Node& parent);
void BuildTouchTrail(engine::Node& parent);

// A burst of stars, for whatever has just opened.
engine::Particles& BuildStarBurst(kit::View parent, kit::Vec2 at);

}  // namespace scenes
