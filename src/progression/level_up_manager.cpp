/*
 * Grants a level when the star total reaches the next threshold and leads through the windows that
 * announce it. LevelUp checks the conditions and Create fills the window's texts, pays the reward
 * and saves, all before anything is opened. Open, Close, CheckUnlock and Finish can also be called
 * by message name.
 */
#include "progression/level_up_manager.h"

#include <fmt/format.h>

#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/language.h"
#include "core/message_window.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "progression/world_manager.h"

void LevelUpManager::Receive(engine::Message& message) { ENGINE_ANSWER(message, Open, Close, CheckUnlock, Finish); }

void LevelUpManager::LevelUp() {
  SaveData& save = *SaveData::instance;
  // nextLevel is tested before its star count is read. The levelUp flag is not cleared here, so
  // later calls on this component do nothing.
  if (levelUp || save.levelMax || !save.nextLevel || WorldManager::getStageStarsNumAll() < save.nextLevel->star) return;
  save.LoadLevel();
  levelUp = true;
  Create();
}

void LevelUpManager::Create() {
  SaveData& save = *SaveData::instance;
  // Written before the level is raised below: a player at level 4 reads 4 → 5.
  levelText->text(fmt::format("{}　→　{}", save.data.level, save.data.level + 1));
  itemNumText->text(fmt::format("x {}", save.nextLevel ? save.nextLevel->item_num : 0));
  if (!save.nextLevel) {
    itemSprite->node().SetActive(false);
  } else {
    if (save.nextLevel->item_type == static_cast<int>(ORMAccessMst::ItemType::Diamond)) {
      itemSprite->spriteName("diamond");
      save.data.diamondPoint += save.nextLevel->item_num;
    }
    // Refills the hearts but takes none away: a count already above chanceMax stays as it is.
    save.data.chancePoint = std::max(save.data.chancePoint, SaveData::chanceMax);
  }
  // The level is stored with its reward, or a crash in between would pay it twice.
  ++save.data.level;
  SaveData::Save();
  save.LoadLevel();
}

void LevelUpManager::Open() {
  activeFalsePanel->SetActive(true);
  levelUpWindow->openFlag(true);
  MainManager::instance->PlaySound(MainManager::SoundType::LevelUp);
}

void LevelUpManager::Close() { levelUpWindow->openFlag(false); }

void LevelUpManager::Finish() { activeFalsePanel->SetActive(false); }

void LevelUpManager::CheckUnlock() {
  const auto& data = Player();
  if (data.newUser != 1 || !MainManager::instance->catFlag) return;
  // The level has been raised by now, so going from 4 to 5 looks for the row of level 5.
  const auto row = std::ranges::find(levelUnlockList, data.level, &LevelUnlock::level);
  if (row == levelUnlockList.end()) return;

  levelUpUnlockWindow->text(Localized(row->textJp, row->textEn));
  const std::string picture = Localized(row->spriteNameJp, row->spriteNameEn);
  if (picture.empty()) {
    // Without a picture the sprite turns transparent, so the one it held before does not show.
    unlockItemSprite->color.a = 0;
  } else {
    unlockItemSprite->spriteName(picture);
    unlockItemSprite->UseNaturalSize();
  }
  if (row->dispObject) row->dispObject->SetActive(true);
  if (row->sendObject) row->sendObject->Send(row->methodName, row->stringParam);
  levelUpUnlockWindow->openFlag(true);
  // Reached only when the unlock window opens. The early returns above keep the hooks, so the
  // level-up window then finishes in its own way.
  levelUpWindow->closeFinishMethodList.clear();
}
