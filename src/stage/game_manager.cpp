/*
 * Resets the score and stops the clock at the start of a play, then lets the board's release hook
 * feed the score and the score doors. Stop and StopFinish bracket a popup: the first remembers
 * whether the clock was already stopped, and the second restores that. The Back key opens the menu
 * only while the board is not held.
 */
#include "stage/game_manager.h"

#include "board/block_manager.h"
#include "board/effects/effect.h"
#include "core/message_window.h"
#include "engine/input/input.h"
#include "engine/ui/label.h"
#include "progression/world_manager.h"
#include "stage/result_window.h"
#include "stage/score.h"
#include "stage/stage_mode_manager.h"
#include "stage/support.h"
#include "stage/time_gauge.h"

using namespace stage;

void GameManager::Init() {
  InitBlockManager();
  InitWindow();
  InitBlockReleaseBonus();
  MainManager::instance->OpenInformationDialog(MainManager::IncentiveParamsType::StageStartRate);
}

void GameManager::InitBlockManager() { blockManager->Init(); }

void GameManager::InitWindow() {
  resultWindow->InitOpenAnimation();
  resultLogo->color.a = 0;
  if (StageModeManager::BattleFlag) {
    stageNoLabel->text("Battle");
  } else if (StageData::EndlessEventFlag()) {
    stageNoLabel->text("Event");
  } else {
    stageNoLabel->text("stage" + std::to_string(WorldManager::GetStageNumber()));
  }
}

void GameManager::InitBlockReleaseBonus() {
  // Init runs from both OnEnable and OnStart. A second hook would score each release twice.
  if (!std::exchange(bonusHooked, true)) {
    blockManager->blockReleaseFuncs.push_back([self = engine::Ref(this)] { self->BlockReleaseBonus(); });
  }
  score->currentValue = 0;
  timeGauge->stop = true;
}

void GameManager::BlockReleaseBonus() {
  score->currentValue += blockManager->releaseScore * blockManager->comboCount;
  if (!StageModeManager::BattleFlag) effect->TweenEffect(blockManager->comboCount);
  blockManager->BreakDoor(nullptr, score->currentValue, LockDoor::LockType::Score);
}

void GameManager::Stop() {
  if (StageModeManager::BattleFlag) return;
  blockManager->stopFlag = true;
  // Pair this with StopFinish: a second Stop in between would remember a stopped clock and leave
  // it stopped.
  timeStopTemp = std::exchange(timeGauge->stop, true);
}

void GameManager::StopFinish() {
  blockManager->stopFlag = false;
  timeGauge->stop = timeStopTemp;
}

void GameManager::UpdateMenuWindow() {
  if (!engine::input::KeyDown(engine::Key::Back) || Shown(resultWindow) || resultFlag) return;
  if (menuWindow->openFlag()) {
    menuWindow->Close();
  } else if (!blockManager->stopFlag) {
    menuWindow->Open();
    Stop();
  }
}
