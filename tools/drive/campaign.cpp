#include "drive/campaign.h"

#include <fmt/core.h>

#include <ranges>

#include "core/data/save_data.h"
#include "drive/autoplay.h"
#include "drive/driver.h"
#include "drive/sight.h"
#include "engine/scene/world.h"
#include "progression/stage_icon.h"
#include "progression/world_manager.h"

namespace drive {
namespace {

constexpr float Glance = 0.5f;  // seconds between two looks at the screen; a window opens in less
constexpr int MostGlances = 120;
constexpr int GlancesOfQuiet = 3;
constexpr int MostTriesOfAStage = 30;

bool InScene(std::string_view name) { return engine::world::ActiveSceneName() == name; }

// Taps the nearest button that a touch can reach and that passes the test.
template <class Test>
bool TapIf(Driver& game, Test test) {
  for (const auto targets = Targets(); const Target& target : targets | std::views::reverse) {
    if (!test(*target.node)) continue;
    game.Tap(target.point);
    return true;
  }
  return false;
}

// The names are in order of preference.
bool TapAny(Driver& game, std::initializer_list<std::string_view> names) {
  return std::ranges::any_of(names, [&](std::string_view name) {
    return TapIf(game, [&](const engine::Node& node) { return node.name == name; });
  });
}

// Acts once a glance, until the action says that it is done.
template <class Action>
void Persist(Driver& game, std::string_view aim, Action action) {
  for (int glance = 0; glance < MostGlances; ++glance) {
    game.Wait(Glance);
    if (action()) return;
  }
  throw Failure(fmt::format("found no way to {}", aim));
}

bool CanTap(std::string_view name) {
  return std::ranges::any_of(Targets(), [&](const Target& target) { return target.node->name == name; });
}

void OpenReadyWindow(Driver& game, int stage) {
  Persist(game, fmt::format("open stage {}", stage), [&] {
    if (WorldManager::GetStageNumber() == stage) {
      if (CanTap("Unlock")) throw Failure(fmt::format("a gate shuts stage {}", stage));
      if (CanTap("Play")) return true;
    }
    if (TapAny(game, {"OK", "Close"})) return false;
    TapIf(game, [&](const engine::Node& node) {
      const auto* icon = node.Get<StageIcon>();
      return icon && icon->stageIndex == stage;
    });
    return false;
  });
}

}  // namespace

void DismissWindows(Driver& game) {
  int quiet = 0;
  Persist(game, "close the windows", [&] {
    const bool busy = TapAny(game, {"OK", "Close"}) ||
                      std::ranges::none_of(Targets(), [](const Target& target) { return target.listens; });
    quiet = busy ? 0 : quiet + 1;
    return quiet == GlancesOfQuiet;
  });
}

void PlayReadyStage(Driver& game) {
  Persist(game, "start the stage", [&] { return TapAny(game, {"Play"}); });
  game.Until([] { return InScene("Stage"); }, "the stage");
  Autoplay(game);
  Persist(game, "leave the stage", [&] {
    if (!InScene("Stage")) return true;
    TapAny(game, {"No", "OK", "Onward", "Close"});
    return false;
  });
}

int ClearStages(Driver& game, int last) {
  game.Start();
  int plays = 0;
  for (int stage = WorldManager::GetStageStarsCount() + 1; stage <= last; ++stage) {
    for (int tries = 0; WorldManager::GetStageStarsCount() < stage; ++tries, ++plays) {
      if (tries == MostTriesOfAStage) throw Failure(fmt::format("stage {} was lost {} times", stage, tries));
      if (SaveData::instance->data.chancePoint <= 0) game.Away(SaveData::chanceMax * SaveData::addChanceTime);
      OpenReadyWindow(game, stage);
      PlayReadyStage(game);
    }
  }
  DismissWindows(game);
  return plays;
}

}  // namespace drive
