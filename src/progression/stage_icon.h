// One stage on a map: its number, its lock and its stars, and the cat or the event reward that it carries.
#pragma once

#include <string>

#include "engine/engine.h"
#include "shop/buy_diamond_window.h"

class StageMapManager;
class StageSelectManager;
namespace engine {
class Sprite;
}

class StageIcon : public engine::Component {
 public:
  // Dresses the icon for stageIndex; once.
  void Init();
  // The tap: asks for the ready window.
  void LoadStage();
  // Makes this the current stage.
  void SetStageData();

  void Receive(engine::Message& message) override;

  engine::Ref<StageSelectManager> stageSelectManager;
  engine::Ref<StageMapManager> stageMapManager;
  engine::Ref<engine::Sprite> sprite, lockIcon;
  engine::Ref<engine::Node> prizeBase;                 // the medal behind a cat or a reward
  engine::Ref<engine::Node> number;                    // holds the digits
  engine::Ref<engine::Node> numberAside;               // where the number goes when a picture takes the face
  engine::Ref<engine::Sprite> numberPlate;             // under the number there, as round as it is high
  engine::Ref<engine::Sprite> num1, num2, num3, num4;  // from the ones up; the last may be unset
  engine::Ref<engine::Sprite> star1, star2, star3;
  int stageIndex = 0;
  int imageIndex = 1;

  bool unlockFlag = false;
  int starTotal = 0;
  bool catFlag = false;
  bool openFlag = false;  // the cat is owned already
  int catNo = 1;
  std::string descriptionText;
  bool treasureFlag = false;
  BuyDiamondWindow::Category treasureCategory{};
  int treasureId = 0;
  int treasureNum = 0;

 private:
  void InitStageIndex();
  void InitLock();
  void InitStar();
  void ShowNumber();
  void ShowNormalFace();
  void ShowEventReward();
  void ShowPrize(BuyDiamondWindow::Category category, int id);
  void SetCat(int cat, std::string description);
};
