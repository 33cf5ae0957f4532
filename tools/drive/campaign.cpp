/*
 * Moves between the map, the ready window and a stage by looking at the screen at intervals and
 * tapping what is in reach. The waiting rests on one retry loop, which calls an action after each
 * short wait and throws when its looks run out, so an action may find nothing and simply be asked
 * again. Winning a run of stages chains these steps: rest if needed, open the ready window, play,
 * return to the map, then compare the saved progress.
 */
#include "drive/campaign.h"

#include <fmt/core.h>

#include <algorithm>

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
// With half a second between looks, 120 looks make 60 seconds, plus the frames that the taps
// themselves take.
constexpr int MostGlances = 120;
constexpr int GlancesOfQuiet = 3;
constexpr int MostTriesOfAStage = 30;

bool InScene(std::string_view name) { return engine::world::ActiveSceneName() == name; }

bool TapAt(Driver& game, std::optional<Vec2> point) {
  if (point) game.Tap(*point);
  return point.has_value();
}

// The first of them that a touch can reach.
bool TapAny(Driver& game, std::initializer_list<std::string_view> buttons) {
  // Stops at the first button found, so a call makes at most one tap and the order of the list is
  // the order of preference.
  return std::ranges::any_of(buttons, [&](std::string_view path) { return TapAt(game, FindButton(path)); });
}

std::optional<Vec2> FindStageIcon(int stage) {
  for (const Target& target : Targets()) {
    if (const auto* icon = target.node->Get<StageIcon>(); icon && icon->stageIndex == stage) return target.point;
  }
  return std::nullopt;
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

void OpenReadyWindow(Driver& game, int stage) {
  Persist(game, fmt::format("open stage {}", stage), [&] {
    // The window must belong to the wanted stage. One for another stage falls through to the taps
    // below, which can close it.
    if (WorldManager::GetStageNumber() == stage) {
      if (FindButton("Unlock")) throw Failure(fmt::format("a gate shuts stage {}", stage));
      if (FindButton("ReadyWindow/Play")) return true;
    }
    if (!TapAny(game, {"OK", "Close"})) TapAt(game, FindStageIcon(stage));
    return false;
  });
}

}  // namespace

void Choose(Driver& game, std::string_view path) {
  Persist(game, fmt::format("tap {}", path), [&] {
    if (TapAny(game, {path})) return true;
    TapAny(game, {"OK"});
    return false;
  });
}

void FollowFinger(Driver& game) {
  game.Wait(Glance);  // for the last tap's window to open, and the finger to move on
  // Tapping OK does not count as done; the finger is then looked for at a later glance.
  Persist(game, "follow a finger", [&] { return !TapAny(game, {"OK"}) && TapAt(game, FindPointedPlace()); });
}

void DismissWindows(Driver& game) {
  int quiet = 0;
  Persist(game, "close the windows", [&] {
    const bool busy = TapAny(game, {"OK", "Close"}) ||
                      std::ranges::none_of(Targets(), [](const Target& target) { return target.listens; });
    // One busy glance starts the count anew: quiet, quiet, busy, quiet, quiet, quiet ends at the
    // sixth. A screen where nothing listens counts as busy.
    quiet = busy ? 0 : quiet + 1;
    return quiet == GlancesOfQuiet;
  });
}

void PlayReadyStage(Driver& game) {
  Choose(game, "ReadyWindow/Play");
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
    // Progress is read again after each play, since the bot's outcome is dropped. With 4 stages
    // won and a last of 6, this plays 5 and then 6.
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
