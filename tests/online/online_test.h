// The stage select of a player who has a name, with a server that the test speaks for.
#pragma once

#include "core/game_test.h"
#include "drive/sight.h"
#include "engine/io/json.h"
#include "engine/scene/world.h"

class OnlineTest : public GameTest {
 protected:
  void SetUp() override {
    game.Run("set device.country US");
    ReachTitle();
    data().userName = "Tama";
    data().newUser = 0;
    ClearStages({3, 2});
    TakeOverServer();
  }

  void Load(const std::string& scene = "StageSelect000") {
    game.Run("load " + scene);
    game.Wait(1.5f);
  }
  void Tap(const std::string& object) {
    game.Run("tap object " + object);
    game.Wait(0.6f);
  }
  static bool Shows(std::string_view text) { return drive::FindText(text).has_value(); }
};
