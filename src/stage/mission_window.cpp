/*
 * Builds the list of goals from the counters of the board and the play, and opens the window with
 * one line for each goal that is set; a stage without any leaves it shut. The board, the colour
 * totals and the time gauge must therefore be set up before Open is called. OnFrame shuts the
 * window again after closeTime.
 */
#include "stage/mission_window.h"

#include <numeric>

#include "board/block_manager.h"
#include "core/message_window.h"
#include "engine/text/strings.h"
#include "engine/ui/label.h"
#include "stage/stage_mode_manager.h"
#include "stage/support.h"
#include "stage/time_gauge.h"

using namespace stage;

void MissionWindow::Open() {
  if (StageData::EndlessEventFlag()) return;
  const int number = WorldManager::GetStageNumber();
  if (std::ranges::count(TutorialStageList, number) > 0 && NeverRecorded(number)) return;

  const BlockManager& board = *blockManager;
  const StageModeManager& play = *stageModeManager;
  // The order of the entries is the order of the lines shown.
  const struct {
    bool asked;
    const char *jp, *en;
  } goals[] = {
      {board.plateTotal > 0, "★パネルを壊しましょう", "★Let's break the panel"},
      {board.clearBlockExist > 0, "★にゃんこを落としましょう", "★Let's drop the cat"},
      {board.enemyTotal > 0, "★敵を倒しましょう", "★Let's defeat the enemy"},
      {board.flowerNeed > 0, "★花を咲かせましょう", "★Let's bloom flowers"},
      {board.ribbonTotal > 0, "★リボンをほどきましょう", "★Let's unwind the ribbon"},
      {board.loopPlateTotal > 0, "★ループパネルを壊しましょう", "★Let's break the loop panel"},
      {board.cloverNeed > 0, "★クローバーを咲かせましょう", "★Let's bloom clover"},
      {std::reduce(play.colorRestTotals.begin(), play.colorRestTotals.end()) > 0, "★指定の色を消しましょう",
       "★Let's turn off the color specified"},
      {play.scoreStar1 > 0, "★スコアを貯めましょう", "★Let's accumulate score"},
      {play.timeGauge->Timed(), "[FF0000]★時間内にミッションをクリアしましょう",
       "[FF0000]★Let's clear the mission in time"},
  };
  std::vector<std::string> lines;
  for (const auto& goal : goals) {
    if (goal.asked) lines.push_back(Localized(goal.jp, goal.en));
  }
  window->text(engine::Join(lines, "\n"));
  bossLabel->text(board.bossFlag ? Localized("!ボス出現!", "!Boss appearance!") : "");
  if (!lines.empty()) window->Open();
}

void MissionWindow::OnFrame() {
  timer += engine::clock::Delta();
  // The timer runs from the component's first frame and Open does not reset it, so a window opened
  // at 1.5 seconds stays for about half a second.
  if (timer >= closeTime && window->openFlag()) window->Close();
}
