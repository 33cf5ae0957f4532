/*
 * Shows the player's level and moves the star bar towards a new ratio. Init reads the saved state
 * and leaves the bar at rest with ratio equal to ratioPlus; AddHaveStar raises the target, OnFrame
 * closes the gap, and callMethod reports the end. Init has to run before AddHaveStar, which adds
 * to the counts it read.
 */
#include "stage/level_meter.h"

#include "core/data/player.h"
#include "core/data/save_data.h"
#include "engine/engine.h"
#include "engine/ui/label.h"
#include "engine/ui/particles.h"
#include "engine/ui/sprite.h"
#include "progression/world_manager.h"
#include "room/visit_manager.h"

void LevelMeter::OnStart() {
  if (VisitManager::VisitMode) node().SetActive(false);
  if (!notStart) Init();
}

void LevelMeter::Init() {
  const SaveData& save = *SaveData::instance;
  levelNumLabel->text(std::to_string(save.data.level));
  ratio = 0;
  maxStart = save.levelMax;
  if (save.levelMax) {
    levelMeter->fillAmount = 1;
    levelMaxLabel->node().SetActive(true);
    levelMaxLabel->text("MAX");
  } else {
    if (save.currentLevel && save.nextLevel) {
      // With 15 stars in all, the current level at 10 and the next at 30, this gives 5 of 20 and a
      // ratio of 0.25.
      haveStar = haveStarPlus = WorldManager::getStageStarsNumAll() - save.currentLevel->star;
      needStar = save.nextLevel->star - save.currentLevel->star;
      if (needStar > 0) ratio = static_cast<float>(haveStar) / needStar;
    }
    levelMeter->fillAmount = ratio;
    levelMaxLabel->text("");
  }
  ratioPlus = ratio;
}

void LevelMeter::AddHaveStar(int add) {
  if (maxStart) {
    LevelMaxCheck();
    return;
  }
  // The result waits for the bar, so one with nowhere to go reports at once.
  if (needStar <= 0 || add <= 0) return callMethod.Call();
  haveStarPlus += add;
  ratioPlus = static_cast<float>(haveStarPlus) / needStar;
  ratioSpeed = (ratioPlus - ratio) / RatioFrame;
}

void LevelMeter::OnFrame() {
  if (ratio == ratioPlus) return;
  ratio = std::min(ratio + ratioSpeed, ratioPlus);
  if (ratio >= 1) {
    // Taking 1 from both keeps the distance still to go: 1.0 on the way to 1.2 goes on as 0 to
    // 0.2.
    ratio -= 1;
    ratioPlus -= 1;
    levelNumLabel->text(std::to_string(Player().level));
    heartParticle->node().SetActive(true);
    heartParticle->Play();
    // Going on would report a second time and overwrite the full bar with 0.
    if (LevelMaxCheck()) return;
  }
  if (ratio == ratioPlus) callMethod.Call();
  levelMeter->fillAmount = ratio;
}

bool LevelMeter::LevelMaxCheck() {
  if (!SaveData::instance->levelMax) return false;
  Init();
  callMethod.Call();
  return true;
}
