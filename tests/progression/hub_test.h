// The real game on its stage select.
#pragma once

#include "core/game_test.h"
#include "core/message_window.h"
#include "core/scene_manager2.h"
#include "drive/sight.h"
#include "engine/ui/label.h"
#include "progression/stage_icon.h"
#include "progression/stage_select_manager.h"

class HubTest : public GameTest {
 protected:
  using Mode = WorldManager::Mode;

  // With that many Normal stages cleared, each with the same stars.
  void Visit(int cleared, int stars = 1) {
    ClearStages(std::vector(cleared, stars));
    engine::Prefs().SetInt("AlreadyNameInputFlag", 1);
    Reload();
  }

  void Reload() {
    SceneManager2::instance->Load("StageSelect000");
    game.Wait(3);
    // The day's gifts and offers are not what is being tested.
    for (const auto& window : engine::world::FindAll<MessageWindow>()) {
      if (window->GetWindowActiveInHierarchy() && window != select().readyWindow) window->Close();
    }
    game.Wait(1);
  }

  void Tap(const std::string& object, float seconds = 0.5f) {
    game.Run("tap object " + object);
    game.Wait(seconds);
  }

  static StageSelectManager& select() { return The<StageSelectManager>(); }
};
