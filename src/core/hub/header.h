// The top bar and the buttons around the two hub scenes, the stage select and the room. It decides once, at its start,
// which buttons the player has earned, and refreshes the counters every frame. Any reference may be left unset.
#pragma once

#include <string>

#include "engine/engine.h"

class BattleEventRankingManager;
class BuyDiamondButton;
class CircleRotation;
class DiamondShop;
class EventRankingManager;
class HelpManager;
class MessageWindow;
class NoLifeWindow;
class TouchMessage;
class WeeklyEventRankingManager;
namespace Halv::Android::Analytics {
class AnalyticsButton;
}
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class Header : public engine::Component {
 public:
  // The player has put the room's buttons away.
  static bool HideHeaderFlag();

  void OpenLifePointBuyWindow();
  void OpenShopWindow();
  void OpenDiamondShopWindow();
  void OpenFurnitureShopWindow();
  void OpenDressUpWindow();
  void OpenEventWindow();
  void OpenWeeklyEventWindow();
  void OpenBattleEventWindow();
  void SetHideHeaderObject();
  void SetRankingToStage();
  void SetDifficultWorld();
  void PlaySpecialAd(const std::string& indexString);
  // Whether the player may use what that level opens; if not, and `window` is set, a popup says so.
  bool CheckLevel(int level, bool window);
  void CheckLevel(const std::string& level);

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void Receive(engine::Message& message) override;

  // Other screens ask for an event's window to be opened.
  static inline bool EventWindowStartOpen = false;
  static inline bool WeeklyEventWindowStartOpen = false;
  static inline bool BattleEventWindowStartOpen = false;

  bool saleWindowOpenFlag = false;  // this bar has started the starter sale
  int diamondDummy = 0;             // diamonds reserved for the chosen pre-stage items
  int diamondDummyNow = 0;          // the same as shown, a step closer each frame

  // Counters.
  engine::Ref<engine::Label> timerLabel, diamondNum, diamondNumDummy, catNum, dressUpNum;
  engine::Ref<engine::Node> catHousePanel, starRankingPanel;

  // Sales.
  engine::Ref<engine::Node> saleSprite, saleButton;
  engine::Ref<engine::Label> startersalePriceLabel, startersaleTimerLabel, startersaleTimerLabel2;
  engine::Vec3 salePosStageSelectNormal, salePosCageNormal, salePosCageUnderRoulette;

  // Windows.
  engine::Ref<MessageWindow> shopWindow, furnitureShopWindow, dressUpWindow, saleWindow, levelShortageWindow;
  engine::Ref<DiamondShop> diamondShopWindow;
  engine::Ref<NoLifeWindow> noLifeWindow;
  engine::Ref<BuyDiamondButton> lifePointBuyButton;
  engine::Ref<HelpManager> helpManager, catHelpManager;

  // The way to the other hub.
  engine::Ref<engine::Node> sceneMoveButton, fingerSprite;
  engine::Ref<engine::Sprite> sceneMoveButtonSprite;
  engine::Ref<Halv::Android::Analytics::AnalyticsButton> sceneMoveAnalyticsButton;
  engine::Ref<TouchMessage> SceneMoveButtonMessage;

  // The stage select's buttons.
  engine::Ref<engine::Node> shopButton, normalShopTapJoyObject, helpButton;
  engine::Ref<engine::Node> eventButton, weeklyEventButton, battleEventButton, eventMapBackButton;
  engine::Ref<engine::Label> eventMapBackButtonLabel, difficultBaloonLabel;
  engine::Ref<engine::Node> difficultButton, difficultButtonLevelLockSprite, difficultBaloon, difficultFree;
  engine::Ref<engine::Node> difficultFinger;
  engine::Ref<engine::Sprite> difficultButtonSprite;
  engine::Ref<CircleRotation> circleRotation;
  engine::Ref<EventRankingManager> eventRankingManager;
  engine::Ref<WeeklyEventRankingManager> weeklyEventRankingManager;
  engine::Ref<BattleEventRankingManager> battleEventRankingManager;

  // The room's buttons.
  engine::Ref<engine::Node> furnitureShopButton, furnitureHelpObject, furnitureShopTapJoyObject, catHelpButton;
  engine::Ref<engine::Node> visitButton, visitReturnButton, strokeRankingButton, screenShotButton, achieveButton;
  engine::Ref<engine::Node> gachaButton, dressUpButton, dressUpSceneButton, dressUpButtonFinger;
  engine::Ref<engine::Node> dressUpButtonLockSprite, hideDressScene, babyFooterParent;
  engine::Ref<engine::Sprite> dressUpSceneButtonSprite;
  engine::Refs<engine::Node> hideHeaderObjectList;

 private:
  void LayOut();
  void LayOutEarnedButtons();
  void LayOutDifficultButton();
  void LayOutDressUpButton();
  void TurnCarouselToHint();
  void ApplyHideState();
  void UpdateHearts();
  void UpdateDiamonds();
  void UpdateSale();
  void UpdateEvents();

  bool firstInit = false;
};
