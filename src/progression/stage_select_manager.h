// The hub between stages. It adds the current world's map, pages between worlds and modes, and runs the ready window:
// the stage's stars and prize, the items to take along, the gate that may hold it shut, and the play button.
#pragma once

#include <array>
#include <string>

#include "board/block_manager.h"
#include "engine/engine.h"
#include "progression/world_manager.h"

class BuyDiamondButton;
class BuyDiamondWindow;
class DiamondShop;
class Header;
class Heart;
class MessageWindow;
class NoLifeWindow;
class StageIcon;
class StageItem;
class UnlockManager;
namespace Halv::Android::Analytics {
class AnalyticsButton;
}
namespace engine {
class BoxCollider;
class Label;
class Particles;
class Sprite;
}  // namespace engine

class StageSelectManager : public engine::Component {
 public:
  // The Normal stages that open each feature.
  static constexpr int UNLOCK_CAGE = 2;
  static constexpr int UNLOCK_BOMB_BLOCK = 7;
  static constexpr int UNLOCK_CROSS_BLOCK = 12;
  static constexpr int UNLOCK_RAINBOW_BLOCK = 17;
  static constexpr int UNLOCK_MOVE_PLUS = 22;
  static constexpr int UNLOCK_SLOW_BLOCK = 999999;
  static constexpr int difficultUnlockStage = 999998;

  // Without an icon it is the endless event's window.
  void OpenReadyWindow(StageIcon* icon);
  void SetNextStageReadyWindow();
  void Play();
  void PlayStage();
  void PlayEndlessEvent();
  void OpenLifePointBuyWindow();

  // These only prepare the change: the control that sends one must then reload the scene.
  void SetNextWorld() { TurnPage(1); }
  void SetPrevWorld() { TurnPage(-1); }
  void SetDifficultWorld();
  void SetSundayWorld() { SwitchMode(WorldManager::Mode::Saturday_Sunday); }
  void SetMondayWorld() { SwitchMode(WorldManager::Mode::Monday); }
  void SetTuesdayWorld() { SwitchMode(WorldManager::Mode::Tuesday); }
  void SetWednesdayWorld() { SwitchMode(WorldManager::Mode::Wednesday); }
  void SetThursdayWorld() { SwitchMode(WorldManager::Mode::Thursday); }
  void SetFridayWorld() { SwitchMode(WorldManager::Mode::Friday); }
  void SetEvent1World() { SwitchMode(WorldManager::Mode::Event1); }
  // These two reload it themselves.
  void SetEventMap();
  void SetNormalMap();
  void SetCameraTargetIcon(const std::string& index);

  // Chooses or drops the item whose block type has that name.
  void UseItem(const std::string& itemName);
  bool MovePlusCheck(const StageItem* stageItem) const;

  void StageUnlockStarButton();
  void StageUnlockStrokeButton();
  void StageUnlockTimeButton();
  void StageUnlockDiamondButton();
  void PlayLockTweenEnd();
  // The strokes that open a gate after that many gates were opened by strokes.
  static int StrokeTarget(int unlockStroke);

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void Receive(engine::Message& message) override;

  static inline bool ReadyWindowStartOpen = false;  // open the current stage's window as soon as the map is there
  static inline bool StageEventFlag = false;        // the event leads to the old map, not to an endless stage
  static inline bool ReadyActive = false;           // a window of readyWindowList is showing
  // The next visit in that mode starts at its newest stage.
  static inline bool firstFlag = true;
  static inline bool eventFirstFlag = true;
  static inline bool difficultFirstFlag = true;
  // An item that has just been announced, chosen in the next ready window.
  static inline BlockManager::Type ItemDefaultUseNo = BlockManager::Type::Total;

  // The screen.
  engine::Ref<engine::Node> nextWorldButton, prevWorldButton, animeFilter, tapJoyObject;
  engine::Ref<engine::Label> stageStarNum;
  engine::Ref<engine::Sprite> rankingStarSprite;
  engine::Ref<Heart> heart;
  engine::Ref<NoLifeWindow> noLifeWindow;
  engine::Ref<Header> header;
  engine::Ref<UnlockManager> unlockManager;
  engine::Ref<BuyDiamondButton> lifePointBuyButton;
  engine::Ref<DiamondShop> diamondShopWindow;
  engine::Ref<Halv::Android::Analytics::AnalyticsButton> playAnalyticsButton;
  engine::Refs<engine::Node> readyWindowList;

  // The ready window.
  engine::Ref<MessageWindow> readyWindow;
  engine::Ref<engine::Label> stageNumLabel, itemHelpLabel, treasureNum, descriptionLabel;
  engine::Refs<engine::Sprite> readyStars;
  engine::Ref<StageItem> rainbowBlock, bombBlock, crossBlock, slowBlock, movePlus;
  engine::Ref<engine::Node> playButton, treasureWindow, descriptionWindow;
  engine::Ref<engine::Sprite> treasureItem, treasureCheck, catSprite;

  // The gate.
  engine::Ref<engine::Node> playLock, playLockAnimeFilter, unlockStrokeObject;
  engine::Ref<engine::BoxCollider> playLockCollider, buyLockStageButton, playButtonCollider;
  engine::Ref<engine::Sprite> playLockSprite, unlockBackground;
  engine::Ref<engine::Particles> playLockParticle;
  engine::Ref<MessageWindow> playLockWindow, playLockTextWindow;
  engine::Ref<BuyDiamondWindow> diamondItemInfoWindow;
  engine::Ref<engine::Label> unlockTitleLabel;
  engine::Ref<engine::Label> unlockTimeTitleLabel, unlockTimeLabel;
  engine::Ref<engine::Label> unlockDiamondTitleLabel, unlockDiamondLabel;
  engine::Ref<engine::Label> unlockStarTitleLabel, unlockStarLabel;
  engine::Ref<engine::Label> unlockTicketTitleLabel, unlockTicketLabel;
  engine::Ref<engine::Label> unlockStrokeTitleLabel, unlockStrokeLabel;

  // Set by the map: the icon that the view starts on, and the one that has just been opened.
  engine::Ref<StageIcon> targetStageIcon, stageIcon;

 private:
  struct ItemSlot {
    StageItem& view;
    BlockManager::Type type;
    int unlockStage;
  };

  void InitStageIcon();
  void InitStageMap();
  void StartDragCamera();
  void InitNextStageMotion();
  void InitStageStarNum();
  void TurnPage(int by);
  void SwitchMode(WorldManager::Mode mode);
  void StopPaging();
  void ShowStars(int stars);
  void ShowTreasure(const StageIcon* icon, bool won);
  void ShowCat(const StageIcon* icon);

  std::array<ItemSlot, 5> ItemSlots() const;
  bool IsLocked(const ItemSlot& slot) const;
  void InitItems();
  void OpenItems();
  void ReserveDiamonds();
  void checkItemLock(const ItemSlot& slot);
  void Choose(const ItemSlot& slot, bool chosen);
  int ChosenItemsPrice() const;
  void PayForItems();

  void InitPlayLock();
  void CheckPlayLock();
  void UpdatePlayLock();
  void WritePlayLockLabels();
  void OpenPadlock();
  void Refuse(const char* japanese, const char* english);

  int stageMin = 0, stageMax = 0;
  int totalStarNum = 0, needStarNum = 0;
  int unlockStrokeTarget = 0;
  bool playLockAnimeFlag = false;
  bool playLockTimerflg = false;
};
