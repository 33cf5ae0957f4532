// One play of one stage, from the briefing to the buttons of its result. It keeps no phase of its own: that follows
// from `resultFlag`, the board's `stopFlag` and `swapEndFlag`, and the clock's `stop`. Animations chain by sending the
// next step's name when a tween ends. Each section below has a source file of its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/call_method.h"
#include "core/data/rows.h"
#include "shop/buy_diamond_window.h"
#include "stage/game_manager.h"

class Block;
class BreathMove;
class BuyDiamondButton;
class CatManager;
class DiamondShop;
class LevelMeter;
class LevelUpManager;
class MissionWindow;
class NormalTweetButton;
class StarManager;
class TalkEvent;
class TouchMessage;
class Tutorial;
class UnlockManager;

namespace Halv::Android {
class BillingControllerCustom;
}

namespace engine {
class BoxCollider;
class Panel;
class Particles;
class SpriteName;
}  // namespace engine

class StageModeManager : public GameManager {
  using Node = engine::Ref<engine::Node>;
  using Nodes = engine::Refs<engine::Node>;
  using Label = engine::Ref<engine::Label>;
  using Sprite = engine::Ref<engine::Sprite>;
  using Particles = engine::Ref<engine::Particles>;
  using Collider = engine::Ref<engine::BoxCollider>;
  using Popup = engine::Ref<MessageWindow>;
  using Cat = engine::Ref<CatManager>;
  using BuyButton = engine::Ref<BuyDiamondButton>;

 public:
  // The reward that a stage of the old-map event carries.
  struct StageTreasureItem {
    BuyDiamondWindow::Category category;
    int itemId;
    int itemNum;
  };

  // A rare cat that may be offered at the first move, or with the continue.
  struct SpecialCat {
    int catNo;
    bool continueCatFlag;
    int stageNo;  // the lowest stage that offers it
    int percentage;
  };

  // Written by the stage select and the events before the scene loads.
  static inline bool firstClearFlag = false;
  static inline std::optional<StageTreasureItem> stageTreasureItem;
  static inline bool AccumulationEventFlag = false;
  static inline bool WeeklyEvent = false;
  static inline bool BattleFlag = false;
  static inline int EnemyScore = 10000;
  static inline int EnemyId = 0;
  static inline std::string EnemyName;
  static inline int EnemyCatNo = 1;
  static inline int EnemyBedNo = 1;

  // An endless event or a battle: played for the score, without stars.
  static bool EventPlay();

  // Set-up, moves, time and the life: stage_mode_manager.cpp

  static constexpr int RestTouchPlus = 3;
  static constexpr int WarningMoves = 5;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void Receive(engine::Message& message) override;

  int restTouch() const { return restTouchValue; }
  void restTouch(int moves);
  void RestTouchDecrement();
  void RestTouchDamage(const std::string& damage);
  void UseLife();
  bool TimeGaugeStop() const { return hammerAnimeFlag || shuffleAnime; }
  void OpenMenuWindow();
  void StopFinishWindowClose();
  void StopFinishCheckWindow();

  engine::Ref<TalkEvent> talkEvent;
  engine::Ref<MissionWindow> missionWindow;
  engine::Ref<Tutorial> tutorial;
  Label restTouchLabel, stageNumberText, restLifeLabel;
  engine::Refs<engine::Label> shopDiamondList;
  engine::Refs<TouchMessage> backButtons;
  engine::Refs<MessageWindow> shopWindows;  // each holds the play while it is open
  Node debug;
  std::vector<CallMethod> clearCallMethodList;

  int stageNo = 0;
  int restTouchTotal = 0;  // 0: no limit
  bool restTouchInit = false;
  int restTouchPlus = 0;
  int restTouchValue = 0;
  int restTouchClear = 0;  // before the bonus used them up
  float playTime = 0;
  bool timeSwapStart = false;
  bool useLifeFlag = false;
  int scoreStar1 = 0, scoreStar2 = 0, scoreStar3 = 0;

  // Goals, the star gauge and the end checks: missions.cpp

  void UpdateMission();
  bool CheckClear();
  bool CheckClearTouchAndScore() const;
  bool CheckGameOverTouchAndTime() const;
  void CheckGameOverCommon();
  void CheckGameOver() { CheckGameOverCommon(); }
  void Stalemate();

  Nodes missionList, colorMissionList;  // a goal is open exactly while its icon is in one of these
  Node colorMission;
  float layoutWidth = 0, layoutLeftPos = 0, layoutTopPosY = 0, layoutDownPosY = 0;
  Node clearBlockA, clearBlockB, clearBlockC, plateIcon, enemyIcon, flowerIcon, ribbonIcon, loopPlateIcon, cloverIcon;
  Label clearBlockARestLabel, clearBlockBRestLabel, clearBlockCRestLabel, plateRestLabel, enemyRestLabel,
      flowerRestLabel, ribbonRestLabel, loopPlateRestLabel, cloverRestLabel;
  Sprite flowerSprite;
  Node colorIconOriginal;
  Nodes colorIcons;
  engine::Refs<engine::Label> colorRestLabels;
  std::vector<int> colorRestTotals;
  Node restScoreRoot;
  Label restScoreLabel, restScoreLabelMax, restScoreLabelBig;
  Node starGauge, star1, star2, star3, starParticle1, starParticle2, starParticle3;
  Sprite starGaugeSprite;

  // From the clear to its result: clear.cpp

  static constexpr int PlusPoint = 3000;  // for each move left
  static constexpr std::string_view FlowerBoxNonName = "flower_box_1";
  static constexpr std::string_view FlowerBoxFullName = "flower_box_2";
  static constexpr std::string_view ColorFlowerBoxFullName = "flower_box_3";

  void SetClearLogo();

  bool ColorFlower = false;
  Sprite flowerBox, catClearLogo, turnEndSprite, continueFillter;
  Particles flowerBoxParticle, scoreParticle;
  Node catObject, clearCatObject;
  Cat catIcon;
  engine::Refs<CatManager> clearCatIconList;
  Label plusScoreLabel;
  float ClearLogoAnimeTime = 0.8f;

  // Stars, records and logs: result.cpp, event_result.cpp

  void OpenClear();
  static int GetPrevStarTotal(int stageNumber, int stageStarsCount);
  static void SaveStarData(int stageNumber, int starTotal);
  static bool CheckFirstClear(int stageStarsCount);
  static bool CheckConditionAll(const Mst_Cat& mst_cat, const std::vector<int>& comparedList);
  static bool CheckCondition(int patterns, int patterns_value, const std::vector<int>& comparedList);
  std::vector<std::string> SetColorData() const;
  void CloseLevelUpAnime();

  static int EventCurrentScore();
  static void EventCurrentScore(int value);
  static void CheckFurnitureBonus(ItemCategory categoryType, float& furnitureBonus);
  static bool CheckEventShopFurnitureBonus(ItemCategory categoryType, int itemNo, float& furnitureBonus);
  int GetFurnitureBonusPoint() const;

  engine::Ref<StarManager> starManager;
  engine::Ref<LevelMeter> levelMeter;
  engine::Ref<LevelUpManager> levelUpManager;
  Popup newRecordWindow;
  Sprite newRecordSprite;
  Label newRecordLabel, recordLabel, bestRecordLabel, bonusScoreLabel;
  Particles bonusScoreParticle;

  int starTotal = 0, prevStarTotal = 0;
  bool endFlag = false;  // a clear's result has finished moving
  float furnitureBonus = 0;

  // What follows the result, and the ways out: rewards.cpp

  static void SetResultFooterIconAd(const Nodes& list, int percentage, int dispNum);
  void OpenResult() { SetResultEndButton(false); }
  void SetResultEndButton(bool dispFlag);
  void Retry();
  void RetrySameStage();
  void StageBack();

  Node adIcon, appButton, facebookButton, social;
  Nodes adIconRewardDownList, resultEndButtonList;
  bool appButtonFlag = false;
  Popup itemGetWindow, lastStageClearWindow;
  Sprite getItemSprite;
  Label getItemName, getItemNum, getPowerLabel;
  engine::Ref<NormalTweetButton> snsButton;
  engine::Ref<UnlockManager> unlockManager;
  BuyButton lifeBuyButton;

  // The continue, the game over and the rare cats: game_over.cpp

  void Continue();
  void OpenGameOver();
  void GameOverAnimation();
  // Puts the cat that clearing the stage awards in the slot.
  static void InitMstCat(std::optional<Mst_Cat>& mst_cat, int stageNumber);
  void BuySccessContinueTicket();
  void BuySuccessLifePoint();
  void ClearForcing();
  void GameOverForcing();

  Popup continueWindow, specialCatWindow;
  Sprite yesBackground, gameOverSprite, restContinueSprite;
  Label restContinueLabel, onceLabel, continueYesLabel, continueNoLabel, specialCatTitle, specialCatDes;
  engine::Ref<Halv::Android::BillingControllerCustom> continueTicketBillingControllerCustom;
  Cat specialCatIcon;

  std::optional<Mst_Cat> mst_cat, mst_catContinue;
  bool gameOver = false;
  int continueCount = 0;

  // The hammer and the rainbow: hammer.cpp; what all items share: items.cpp

  bool useHammerFlag() const { return useHammerFlagValue; }
  void useHammerFlag(bool value);
  bool useRainbowFlag() const { return useRainbowFlagValue; }
  void useRainbowFlag(bool value);
  void OnClickHammerButton();
  void OnClickRainbowButton();
  void BuySuccessHammer();
  void OpenDiamondShopWindow();

  Node footerItem, price, hammerObject;
  Sprite footerBackground, hammerSprite, hammerFillter, menuButton;
  BuyButton hammerIcon, rainbowButton;
  Collider hammerCollider;
  engine::Ref<BreathMove> hammerBreathMove, rainbowSprite;
  Label restHammerText, priceLabel, restRainbowText;
  Popup hammerCheckWindow;
  Particles hammerParticle;
  engine::Ref<engine::Panel> hammerPanel;
  engine::Ref<DiamondShop> diamondShopWindow;
  float HammerAnimeTime = 0.5f;
  int ScaleNum = 3;

  // The shuffle and the exchange, each once a play: shuffle.cpp

  void OnClickShuffleButton();
  void CheckYesShuffle();
  void OnClickExchangeButton();
  void ExchangeCancel();
  bool CheckNotExchangeTargetBlock(const Block* block) const;

  Node shuffleObject, shufflePriceObject, exchangeObject, exchangePriceObject;
  Popup shuffleCheckWindow, exchangeCheckWindow;
  BuyButton buyShuffleButton, buyExchangeButton;
  Label restShuffleLabel, shufflePriceLabel, restExchangeLabel, exchangePriceLabel;
  Collider shuffleButtonCollider, exchangeButtonCollider;
  Sprite shuffleSprite, exchangeSprite;

  // Battles: battle.cpp

  Node battleObject, countObject, winParticleObject;
  Nodes battleInvisibleList;
  Sprite enemyGauge, playerGauge, winSprite;
  Label enemyScoreLabel, playerScoreLabel, enemyNameLabel, playerNameLabel, countLabel, winEnemyNameLabel,
      winPlayerNameLabel;
  Cat enemyCatIcon, playerCatIcon, winEnemyCatIcon, winPlayerCatIcon;
  Popup winWindow;
  bool countAnimationFlag = true;
  int enemyCatScale = 0;  // percent; 0 keeps the cat's own size
  bool battleWin = false;

 private:
  // Stages of a map, whose stars are stored.
  static bool CountsForProgress();

  void InitAnalytics();
  void InitRestTouch();
  void InitBackButton();
  void InitStageNumber();
  void InitResult();
  void InitDebug();
  void OpenTalk();
  void UpdateTimer();
  void UpdateLife();
  void UpdateDiamond();
  void UpdateRestTouch();
  void TakeMoves(int moves);

  engine::Vec3 defaultScale{1}, bonusDefaultScale{1}, turnEndSpriteDefaultScale{1}, gameOverSpriteDefaultScale{1};

  void InitMission();
  void UpdateGoal(Nodes& list, engine::Node& icon, bool open);
  void UpdateMissionLayout(const Nodes& list);
  void UpdateScoreGoal();
  void InitStarGauge();
  void UpdateStarGauge();
  bool StarGaugeWired() const;
  bool GoalsMet() const { return missionList.empty() && colorMissionList.empty(); }
  bool ClearWaitsForBoard() const;
  void UpdatePendingEnd();

  float star1Ratio = 0, star2Ratio = 0, star3Ratio = 1;
  int prevScore = 0;
  float dispRatio = 0, ratioSpeed = 0;
  bool star1Tween = false, star2Tween = false, star3Tween = false;
  bool cleared = false;
  bool endCheckPending = false;  // the goals are met, but the board has yet to settle

  void FlowerAnimation();
  void UpdateClearFlower();
  void CheckFlowerBlock();
  void FlowerMoveEnd();
  void FlowerScaleEnd();
  void CatOrNormalAnime();
  void CatAnimation();
  void SetCatClearLogo();
  void CatClearLogoTweenEnd();
  void ClearLogoTweenEnd();
  void UpdateClear();
  void CheckSpecialBlock();
  bool AdvanceCatTrip();
  bool CheckCatEatEnd() const;
  void SetExplosionAnime();
  void PlusScoreAnimation();
  void EndBonus();
  void SetTimeUp(const std::string& methodName);
  void HideTimeUp();
  void BounceIn(engine::Node& node, engine::Vec3 scale, float time, const std::string& then);

  bool clearFlowerAnimeFlag = false, clearFlowerAnimeActive = false;
  engine::Refs<Block> flowerList, targetBlock;
  bool clearAnimeFlag = false, clearLogoAnimeFlag = false, clearLogoFlag = false;
  float clearLogoAnimeTimer = 0;
  int explosionNum = 3;  // trips the cat may still make
  bool catEat = false, catExist = false;
  int plusNum = 0;  // moves still to be counted singly

  enum class UserActionCategory { Clear = 4, GameOver = 5, EventClear = 10, BattleClear = 11 };
  void AwardStars();
  void AwardCat();
  void MoveOnToNextStage();
  std::vector<int> GetComparedList() const;
  void SendPlayLog(UserActionCategory category, int stars, int movesLeft, int points) const;
  void InitRecord();
  void SetRecordChangeSpeed();
  void UpdateRecord();
  void StartLevelUpAnime();
  void EndLevelUpAnime();
  int SetRecord();
  void InitEventStage();
  void BonusScoreAnimation();
  void BonusScoreAnimeFinish();
  void CheckEventNewRecord();

  float recordChangeSpeed = 1, dispRecord = 0, newRecordDispTimer = 0;
  bool recordAnimeFlag = false, bonusScoreAnime = false, furnitureFlag = false;
  bool newCat = false, getItem = false;

  void InitAd();
  void InitSocial();
  bool AdsStarted() const;
  void ShowAd();
  void AllEnd();
  void GetCat();
  void GetTreasure();
  void LastStageCheck();
  void CheckItemGet();
  void GetDiamond();
  void OpenItemGetWindow(std::string_view getItemSpriteName, std::string_view getItemItemName,
                         std::string_view getPowerText, int getNum);

  int adDispStage = 0;
  bool retryFlag = false;
  int worldNo = 0;  // as it was at set-up; a clear may move it on

  void ContinueAnimation();
  void UpdateContinue();
  void OpenGameOverWindow();
  void InitSpecialCat();
  static bool CatsOnOffer();
  void SendItemUse(BuyDiamondWindow::Category category, int usage, int owned) const;

  bool eventContinueFlag = false, continueAnimationFlag = false;
  bool gameOverAnimationFlag = false, gameOverStartFalg = false, gameOverItemGet = false;
  bool specialCatFlag = false, continueSpecialCatFlag = false, continueSpecialCatWindowFlag = false;
  bool forcing = false;  // a debug button ended the play, so it is not logged

  void InitHammer();
  void UpdateHammer();
  void UpdateRainbow();
  void SetHammerMoveAnime(engine::Vec3 pos);
  void SetHammerBigAnime();
  void SetHammerSmallAnime();
  void HammerAnimeFinishMoveAnime();
  void HammerAnimeFinish();
  void ResumeBoard();
  static void Glow(Block& block, bool on, const engine::SpriteName& material);
  void SparkAt(const Block& block);
  Block* TouchedBlock() const;
  static bool CanRelease(const Block& block);
  // Opens the diamond shop when the item is neither owned nor affordable.
  bool RequireItem(int owned, const BuyDiamondButton& button);
  // Takes one from the stock, or buys one on the spot. False, with nothing spent, when the diamonds are short.
  static bool PayForItem(int& owned, BuyDiamondButton& button);
  static void ShowStock(int owned, const BuyDiamondButton& button, engine::Label& count, engine::Node& priceTag,
                        engine::Label& priceText);

  engine::Vec3 hammerSpriteDefaultScale{1}, hammerSpriteDefaultPos{0};
  bool useHammerFlagValue = false, hammerAnimeFlag = false, useRainbowFlagValue = false;
  engine::Ref<Block> touchBlock;
  int scaleNum = 0;

  bool ItemsBusy() const;
  void InitShuffle();
  void InitExchange();
  void UpdateShuffle();
  void UpdateExchange();
  void ShuffleAnimeStart();
  void ShuffleAnimeMoveEnd();
  void ShuffleAnimeReturnMoveEnd();
  void ExchangeTargetSelectStart() { exchangeTargetSelect = true; }
  void SetExchangeTargetSelect(bool flag);
  void ChooseExchangeTarget(Block& block);
  void ExchangeStart();
  void SetTargetBlockScaleDefault(Block& block);

  bool shuffleAnime = false, useShuffle = false, exchangeTargetSelect = false, useExchange = false;
  engine::Refs<Block> exchangeTargetBlock;

  void InitBattle();
  void UpdateBattle();
  void UpdateEnemyScore();
  void CalcEnemyScoreTime();
  void SetEnemyCat(CatManager& enemyCat) const;
  void CountDownAnimation();
  void CountDownAnimationEnd();
  void CheckWinWindow();
  void UpdateWinWindow();

  float EnemyScoreTimeAnswer = 0, prevRestTime = 0, enemyScoreTimer = 0;
  int enemyDispScore = 0;
  float dispRate = 0.5f;  // the player's share of the gauge
  int countTime = 0;
};
