// The scene "Stage" and its windows. Each builder puts its nodes under `root` and hands them to the play.
#pragma once

#include <string_view>

#include "scenes/kit/kit.h"

class BuyDiamondWindow;
class ResultWindow;
class StageModeManager;
class Tutorial;

namespace engine {
class Particles;
}

namespace scenes {

void BuildStageScene(engine::Node& root);

// Panel depths between the board, at Layer::Screen, and the popups.
struct StageLayer {
  static constexpr int Footer = kit::Layer::Hud, Header = kit::Layer::Hud, Lesson = 40, Briefing = 45, Banners = 50,
                       Talk = 60, Result = 70;
};

// The colour of points won.
inline constexpr kit::Color Gilt = kit::Color::Hex(0xffe14a);

void BuildStageHeader(kit::View root, StageModeManager& play);
void BuildStageFooter(kit::View root, StageModeManager& play, BuyDiamondWindow& buyWindow);
void BuildBattle(kit::View root, StageModeManager& play);
void BuildClearShow(kit::View root, StageModeManager& play);
void BuildLesson(kit::View root, Tutorial& tutorial);
void BuildTalk(kit::View root, StageModeManager& play, std::string_view scenery);
void BuildResult(ResultWindow& result, StageModeManager& play, std::string_view scenery);
void BuildResultShow(kit::View behind, kit::View front, StageModeManager& play, std::string_view scenery);

void BuildBriefing(kit::View root, StageModeManager& play);
void BuildPauseMenu(kit::View root, StageModeManager& play);
void BuildContinueWindow(kit::View root, StageModeManager& play);
void BuildRareCatWindow(kit::View root, StageModeManager& play);
void BuildResultNotices(kit::View root, StageModeManager& play);

// A puff of small pictures that fly apart and fall, each time it is played.
engine::Particles& AddBurst(kit::View parent, kit::Vec2 at, std::string_view sprite, int count, float speed);
// Paper that rains from the top of the screen while it is shown.
kit::View AddConfetti(kit::View parent);
// Springs to its size whenever it is shown.
void PopIn(engine::Node& node, float delay = 0);
// Gives a little jump whenever its text changes.
void PopOnChange(engine::Label& label);
// For looks that follow the play's widgets: runs after every frame in which the node is shown.
void AfterEachFrame(engine::Node& node, engine::Action action);

}  // namespace scenes
