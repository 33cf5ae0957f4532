/*
 * Opens a menu window whenever it is found hidden, and answers messages that load the stage select
 * or reset the ranking screen's way back.
 */
#include "progression/mode_select_manager.h"

#include "core/message_window.h"
#include "core/scene_manager2.h"
#include "core/scene_names.h"
#include "online/ranking_manager.h"

void ModeSelectManager::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, FacebookLoginFinish, SetRankingToTitle);
}

void ModeSelectManager::OnStart() { window->window->SetActive(false); }

void ModeSelectManager::OnFrame() {
  if (window->GetWindowActiveInHierarchy()) return;
  // Not wound up again: once it has run out, a closed window reopens in the first frame that finds
  // it inactive.
  openTimer -= engine::clock::Delta();
  if (openTimer <= 0) window->openFlag(true);
}

void ModeSelectManager::FacebookLoginFinish() { SceneManager2::instance->Load(StageSelectScene); }

void ModeSelectManager::SetRankingToTitle() { RankingManager::stageSelectToRankingFlag = false; }
