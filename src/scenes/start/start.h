// The entry scene, which makes everything that outlives scenes, and the title.
#pragma once

#include "scenes/kit/kit.h"

class MainManager;

namespace scenes {

void BuildStartScene(engine::Node& root);
void BuildTitleScene(engine::Node& root);

// The app manager's own windows.
void BuildInformationDialog(engine::Node& parent, MainManager& main);
void BuildCatFoodMessage(engine::Node& parent, MainManager& main);

// The fade between scenes, and the indicator for other waits.
void BuildSceneFade(engine::Node& node);
void BuildLoadingIndicator(engine::Node& node);

}  // namespace scenes
