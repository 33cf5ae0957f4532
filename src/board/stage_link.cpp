// What the board asks of the stage tables, of the stage being played and of the player's record.
#include "board/block_manager.h"
#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/main_manager.h"
#include "core/message_window.h"
#include "progression/world_manager.h"
#include "stage/stage_mode_manager.h"
#include "stage/time_gauge.h"

namespace {

constexpr int MovesPerItem = 3;

// Pairs an item with the member of the save record that holds its stock, so a new item with a
// stock needs only a new row.
constexpr std::pair<BlockType, int SaveRecord::*> ItemCounters[] = {
    {BlockType::AddTime, &SaveRecord::movePlus},
    {BlockType::Slow, &SaveRecord::slowPoint},
    {BlockType::SameColorRelease, &SaveRecord::rainbowPoint},
    {BlockType::Bomb, &SaveRecord::bombPoint},
    {BlockType::CrossRelease, &SaveRecord::crossPoint},
};

}  // namespace

void BlockManager::LoadStagePlan() {
  if (StageData::EndlessEventFlag()) {
    // At least 1 each way, which keeps the division below and the size of the blank layout valid.
    blockTotalX = std::max(EventStageWidth, 1);
    blockTotalY = std::max(EventStageHeight, 1);
    // Fits the longer side into the usual space: if EventBlockTotal were 8, a 10 by 6 board would
    // be scaled by 0.8. It multiplies the present scale, so a second call would scale again.
    blockScale->localScale *= static_cast<float>(EventBlockTotal) / std::max(blockTotalX, blockTotalY);
  }

  const int stageNumber = WorldManager::GetStageNumber();
  const StageTable* table = WorldManager::GetStageData();
  if (stageNumber == -1 || !table) {
    // Without a stage the board gets a uniform layout, one character for each cell, and the
    // tutorial lookup is skipped.
    plan = BoardPlan{.layout = std::u32string(blockTotalX * blockTotalY, U'0')};
    return;
  }
  plan = BoardPlan::FromRecord(*table, stageNumber);
  tutorialIndex = StageData::InitTutorialStageData(stageNumber);
  if (tutorialIndex == -1) return;
  // This overrides the plan just built, so it must come after FromRecord.
  plan->firstColor = StageData::tutorialStageData[tutorialIndex].FirstColor;
  // Without a queue the list is empty, and NextColor then draws at random.
  tutorialNextColor = StageData::GetTutorialStageData(tutorialIndex).value_or(std::vector<int>());
}

void BlockManager::SpendItem(Type item) {
  SaveRecord& record = Player();
  // Counts every item spent, also one that has no row in ItemCounters.
  ++record.itemUseTotal;
  for (const auto& [type, counter] : ItemCounters) {
    if (type == item) record.*counter = std::max(record.*counter - 1, 0);
  }
}

void BlockManager::GrantExtraMoves() {
  StageModeManager* stage = stageModeManager;
  if (!stage) return;
  // The bonus adds up over calls: from 0, a second grant leaves 6.
  stage->restTouchPlus += MovesPerItem;
  // A stage that has not set its moves up yet adds them itself.
  if (stage->restTouchInit && stage->restTouchTotal > 0) stage->restTouch(stage->restTouchPlus + stage->restTouchValue);
}

void BlockManager::AnnounceColorFlower() {
  if (!stageModeManager) return;
  stageModeManager->ColorFlower = true;
  stageModeManager->flowerSprite->spriteName(StageModeManager::ColorFlowerBoxFullName);
}

void BlockManager::AddTimeBlockBonus() {
  if (stageModeManager) stageModeManager->timeGauge->AddTime(addTimeBlockBonus, false);
}

// Without a stage manager the board never counts as finished.
bool BlockManager::StageFinished() const { return stageModeManager && stageModeManager->resultFlag; }

void BlockManager::DeclareStalemate() {
  if (!stalemateTextWindow) return;
  stalemateTextWindow->text(MainManager::GetLanguageIsJapanese(false) ? "もう移動できません！" : "Impossible!");
  stalemateTextWindow->Open();
}
