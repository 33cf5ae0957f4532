// The achievements: a fixed ladder of targets for each of thirteen counters, claimed one rung at a time in a window of
// the room.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "shop/item_types.h"

class AchieveBase;
class MessageWindow;
namespace engine {
class Label;
class Panel;
class Sprite;
}  // namespace engine

class AchieveManager : public engine::Component {
 public:
  enum class AchieveType {
    Stroke,
    Eat,
    Love,
    LoginDay,
    CatNum,
    StageNum,
    StageClear,
    StageGameOver,
    ItemUse,
    Level,
    PlayTime,
    Badge,
    CatCapacity,
    Max,
  };
  enum class AchieveState { Visible, Clear, Get };

  struct Achieve {
    int id = 0;  // its position within its type
    AchieveType achieveType = AchieveType::Max;
    shop::Category itemCategory = shop::Category::None;
    int itemId = 1, itemNum = 1;
    int conditionNum = 0;
  };

  static constexpr std::size_t Limit = 20;  // widgets at most; they are reused as the list scrolls
  static constexpr float DistanceY = -95;

  // The achievement whose target is exactly this count, claimed or not; else null.
  static const Achieve* CheckAchieve(AchieveType type, int count);
  static const std::vector<Achieve>* GetAchieveList(AchieveType type);
  // How many of the type have been claimed.
  static int GetAchieveSaveId(AchieveType type);
  static void SetAchieveSaveId(AchieveType type, int id);
  static int GetAchieveConditionNum(AchieveType type);
  static std::string SetAchieveConditionText(AchieveType type);

  engine::Ref<AchieveBase> achieveBase;
  engine::Ref<MessageWindow> achieveWindow, getItemWindow;
  engine::Ref<engine::Sprite> getItemSprite;
  engine::Refs<engine::Node> achieveNumObjectList;  // shown while something can be claimed
  engine::Refs<engine::Label> achieveNumLabelList;
  engine::Ref<engine::Panel> panel;
  engine::Ref<engine::Node> limitTop, limitBottom;  // a widget past one of these moves to the other end

  std::vector<const Achieve*> achieveAllDirect;  // claimable, then open, then claimed
  engine::Refs<AchieveBase> achieveFrameList;    // from top to bottom
  int clearNotGetNum = 0;

  void Open();
  void InitPanel();
  void CreateAchieve();

  void OnStart() override;
  void OnFrame() override;
  void Receive(engine::Message& message) override;

 private:
  void ListRows();
  void Switch(bool immediate);
  void FillWidgets();

  std::size_t topIndex = 0;
  float oldPnaelPosition = 0;
};

// A row of the window.
class AchieveBase : public engine::Component {
 public:
  const AchieveManager::Achieve* achieve = nullptr;
  engine::Ref<AchieveManager> achieveManager;
  engine::Ref<engine::Sprite> frameSprite, itemSprite, progressBar;
  engine::Ref<engine::Label> itemLabel, conditionLabel, conditionNumLabel, getButtonLabel;
  engine::Ref<engine::Node> clearLabel, getButton;
  bool clearFlag = false, getFlag = false;

  void SetAchieveFrameContents(const AchieveManager::Achieve& shown);
  void GetItem();

  void OnFrame() override;
  void Receive(engine::Message& message) override;

 private:
  bool getItem = false;
};
