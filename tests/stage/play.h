// The real game, brought to a stage. Tests bend the play's limits and goals instead of relying on a stage's design.
#pragma once

#include <gmock/gmock.h>

#include "board/block_manager.h"
#include "core/data/save_data.h"
#include "core/message_window.h"
#include "drive/driver.h"
#include "engine/ui/label.h"
#include "progression/world_manager.h"
#include "stage/result_window.h"
#include "stage/score.h"
#include "stage/stage_mode_manager.h"
#include "stage/time_gauge.h"

struct Play : testing::Test {
  static constexpr int PlainStage = 8;  // the first with items
  static constexpr int OutOfReach = 90'000'000;

  Play() {
    game.Run("until scene Title");
    game.Wait(1);
  }

  static SaveData::Data& player() { return SaveData::instance->data; }

  void Load(int stageNumber) {
    WorldManager::SetStageNumber(stageNumber);
    game.Run("load Stage");
    game.Frames(2);
    play = engine::world::FindFirst<StageModeManager>();
    board = play->blockManager;
  }

  // As a player who has cleared that many stages with one star each.
  void Open(int stageNumber, int cleared) {
    player().stageStars.assign(cleared, 1);
    Load(stageNumber);
    game.Wait(3);
  }

  // Past the talk, if the stage has one, and the briefing.
  void SkipTalk() {
    while (!board->enabled()) Tap("OK");
    game.Wait(3);
  }

  // A play of 20 moves whose only goal is a score out of reach.
  void OpenPlain() {
    Open(PlainStage, PlainStage);
    Simplify();
  }

  void Simplify() {
    board->plateTotal = board->enemyTotal = board->ribbonTotal = board->loopPlateTotal = 0;
    board->flowerNeed = board->cloverNeed = 0;
    play->timeGauge->maxTime = 0;
    board->clearBlockATotal = board->clearBlockBTotal = board->clearBlockCTotal = 0;
    std::ranges::fill(play->colorRestTotals, 0);
    play->scoreStar1 = OutOfReach;
    play->restTouchTotal = 20;
    play->restTouch(20);
    game.Frames();
  }

  void MakeTimed(float seconds) {
    play->restTouchTotal = 0;
    play->restTouch(0);
    play->timeGauge->maxTime = seconds;
    play->timeGauge->node().SetActive(true);
  }

  drive::Vec2 Point(const Block& block) const { return drive::Flipped(board->ScreenPosition(block)); }
  void Drag(const Block& from, const Block& to) { game.Drag(Point(from), Point(to)); }
  void Settle() {
    game.Until([&] { return board->Settled(); }, "a settled board");
    game.Frames(2);
  }
  void StartMove() {
    const auto [from, to] = board->PossibleSwaps().at(0);
    Drag(*from, *to);
  }
  void Move() {
    StartMove();
    Settle();
  }

  void Tap(const std::string& object) {
    game.Run("until object " + object);
    game.Wait(0.6f);
    game.Run("tap object " + object);
    game.Wait(0.6f);
  }

  void Win() {
    play->scoreStar1 = 1;
    Move();
  }
  void Lose() {
    play->restTouch(1);
    Move();
    Tap("No");
  }
  // Dismisses the windows that a result opens on its way.
  void AwaitEndButtons() {
    const auto shown = [&] {
      return play->resultWindow->node().activeSelf() && play->resultEndButtonList[0]->activeSelf();
    };
    for (int second = 0; second < 60 && !shown(); ++second) {
      game.Wait(1);
      if (!shown() && engine::world::Find("OK")) Tap("OK");
    }
    ASSERT_TRUE(shown());
  }

  drive::Driver game;
  engine::Ref<StageModeManager> play;
  engine::Ref<BlockManager> board;
};
