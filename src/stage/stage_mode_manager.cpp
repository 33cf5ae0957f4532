/*
 * Sets a play up, runs its updates every frame and counts its moves, lives and time. OnStart reads
 * the stage's limits and star scores, and OnFrame then calls the parts' updates in a fixed order.
 * The board, popups, buttons and finished tweens reach the class by method name through Receive.
 * The board's stopFlag and swapEndFlag are shared with it: windows stop the board, and
 * StopFinishWindowClose looks for other open windows before letting it run again.
 */
#include "stage/stage_mode_manager.h"

#include "board/block_manager.h"
#include "core/message_window.h"
#include "engine/text/number.h"
#include "engine/ui/label.h"
#include "foundation/ui/touch_message.h"
#include "progression/world_manager.h"
#include "room/cat_manager.h"
#include "services/ads/admob_manager.h"
#include "services/analytics/analytics_manager.h"
#include "shop/diamond_shop.h"
#include "stage/mission_window.h"
#include "stage/support.h"
#include "stage/talk_event.h"
#include "stage/time_gauge.h"
#include "stage/tutorial.h"

using namespace stage;
using Column = StageData::DataOffset;

namespace {

constexpr int DefaultStage = 19;  // for a scene started without a chosen stage
constexpr float CatTripSeconds = 0.8f;

}  // namespace

bool StageModeManager::EventPlay() { return StageData::EndlessEventFlag() || BattleFlag; }

// NotUpdateFlag alone keeps a clear from counting; an old map event or the difficult world counts
// in spite of it.
bool StageModeManager::CountsForProgress() {
  return !StageData::NotUpdateFlag || StageData::OldMapEventFlag() || InWorld(WorldManager::Mode::Difficult);
}

// Methods called by string, such as "AllEnd" from ShowAd, are listed here. Renaming one means
// changing its senders too.
void StageModeManager::Receive(engine::Message& message) {
  // From the board and the popups.
  ENGINE_ANSWER(message, RestTouchDecrement, RestTouchDamage, UpdateMission, CheckClear, CheckGameOver, Stalemate, Stop,
                StopFinishWindowClose, StopFinishCheckWindow, ExchangeTargetSelectStart);
  // From buttons.
  ENGINE_ANSWER(message, OpenMenuWindow, Continue, OpenGameOver, OpenResult, Retry, RetrySameStage, StageBack,
                OnClickHammerButton, OnClickRainbowButton, OnClickShuffleButton, CheckYesShuffle, OnClickExchangeButton,
                OpenDiamondShopWindow, BuySuccessHammer, BuySccessContinueTicket, BuySuccessLifePoint, ClearForcing,
                GameOverForcing);
  // From the ends of tweens.
  ENGINE_ANSWER(message, FlowerMoveEnd, FlowerScaleEnd, CatClearLogoTweenEnd, ClearLogoTweenEnd, PlusScoreAnimation,
                OpenClear, BonusScoreAnimeFinish, StartLevelUpAnime, EndLevelUpAnime, CloseLevelUpAnime, ShowAd, AllEnd,
                ContinueAnimation, GameOverAnimation, SetHammerBigAnime, HammerAnimeFinishMoveAnime, HammerAnimeFinish,
                ShuffleAnimeMoveEnd, ShuffleAnimeReturnMoveEnd, ExchangeStart, CountDownAnimationEnd);
}

void StageModeManager::OnCreate() {
  InitAnalytics();
  MainManager::AllSpriteTranslationInit();
  // Done here because OnStart reads the stage's values by this number.
  if (WorldManager::GetStageNumber() <= 0) WorldManager::SetStageNumber(DefaultStage);
  MainManager::instance->SetBGM(MainManager::BgmType::BgmGame);
}

void StageModeManager::OnStart() {
  Init();
  InitRestTouch();
  InitBackButton();
  InitStageNumber();
  InitResult();
  InitHammer();
  InitMission();
  InitStarGauge();
  InitAd();
  // The play keeps its own copy, because MoveOnToNextStage changes WorldManager's number while the
  // result is still showing.
  stageNo = WorldManager::GetStageNumber();
  worldNo = WorldManager::GetWorldNumber();
  InitMstCat(mst_cat, stageNo);
  InitSpecialCat();
  InitEventStage();
  Hide(talkEvent);
  // Comes before OpenTalk, which switches this window off until the talk has finished.
  missionWindow->Open();
  tutorial->Init();
  InitDebug();
  if (DiamondShop::AdUserCheck()) AdmobManager::Instance()->ShowAdInterstatial();
  InitSocial();
  InitShuffle();
  InitExchange();
  InitBattle();
  OpenTalk();
}

void StageModeManager::OnFrame() {
  UpdateMenuWindow();
  UpdateTimer();
  UpdateMission();
  UpdatePendingEnd();
  UpdateContinue();
  UpdateLife();
  UpdateHammer();
  UpdateRainbow();
  UpdateDiamond();
  UpdateRestTouch();
  UpdateClear();
  UpdateClearFlower();
  UpdateRecord();
  UpdateStarGauge();
  UpdateShuffle();
  UpdateExchange();
  UpdateBattle();
  UpdateWinWindow();
}

void StageModeManager::InitAnalytics() {
  Halv::Android::Analytics::AnalyticsManager::SendScreenView(StageData::EndlessEventFlag() ? "EventStage"
                                                             : BattleFlag                  ? "BattleStage"
                                                                          : WorldManager::GetStageName());
}

void StageModeManager::InitRestTouch() {
  restTouchTotal = WorldManager::GetStageValue(Column::TouchTotal);
  // Extra moves go to stages with a move limit. A total of 20 and 5 extra start at 25, while
  // restTouchTotal stays 20 for the play log.
  restTouch(restTouchTotal > 0 ? restTouchTotal + restTouchPlus : restTouchTotal);
  restTouchInit = true;
  // The columns sit one step below the stars: ScoreTotal holds the score for one star, Star1 for
  // two and Star2 for three.
  scoreStar1 = WorldManager::GetStageValue(Column::ScoreTotal);
  scoreStar2 = WorldManager::GetStageValue(Column::Star1);
  scoreStar3 = WorldManager::GetStageValue(Column::Star2);

  timeGauge->speed = 1;
  timeGauge->maxTime = static_cast<float>(WorldManager::GetStageValue(Column::TimeTotal));
  timeGauge->Init();
  timeGauge->stageModeManager = this;
  // Either the gauge or the label for unlimited time is shown.
  SetActive(timeGauge, timeGauge->Timed());
  SetActive(timeInfLabel, !timeGauge->Timed());

  defaultScale = plusScoreLabel->node().localScale;
  bonusDefaultScale = bonusScoreLabel->node().localScale;
  turnEndSpriteDefaultScale = turnEndSprite->node().localScale;
  gameOverSpriteDefaultScale = gameOverSprite->node().localScale;
  turnEndSprite->spriteName(Localized("efect_14", "efect_13"));
  gameOverSprite->spriteName(Localized("efect_16", "efect_15"));
}

void StageModeManager::InitBackButton() {
  for (TouchMessage* button : backButtons) button->nextSceneName = StageSelectScene;
}

void StageModeManager::InitStageNumber() { stageNumberText->text(std::to_string(WorldManager::GetStageNumber())); }

void StageModeManager::InitResult() {
  continueWindow->Close();
  continueWindow->text(OutOfMovesText());
  // Without the cat the rest of the set-up is skipped, including the hiding of the cat objects.
  if (!MainManager::instance->catFlag) return;

  catIcon->ChangeCatCage();
  // The draw is 0 or 1, so about half of the plays start the cat on the mirrored side.
  if (engine::random::Range(0, 2) == 1) catIcon->node().localPosition.x *= -1;
  catIcon->nonWall = true;
  catIcon->SetDefaultScale();
  SetExplosionAnime();
  for (auto motion : {CatManager::MotionType::TouchWalk, CatManager::MotionType::TouchRun}) {
    catIcon->catMotion[motion].motionTime = CatTripSeconds;
  }
  Hide(catObject);
  Hide(clearCatObject);
}

void StageModeManager::InitDebug() { SetActive(debug, WorldManager::DebugUser); }

// An event play reads as stage 1, whose talk is not meant for it.
void StageModeManager::OpenTalk() {
  if (EventPlay()) return;
  // The briefing lies under the talk, so its two seconds begin afterwards.
  missionWindow->enabled(false);
  // The lambda keeps its own copy of the reference, so it can switch the briefing on again after
  // this method has returned.
  talkEvent->finishCallMethods.push_back([briefing = missionWindow] { briefing->enabled(true); });
  talkEvent->Open(false);
}

void StageModeManager::UpdateTimer() {
  const bool timed = timeGauge->Timed();
  // The clock waits for the first move, which sets timeSwapStart, and is not released while the
  // board is stopped.
  if (timed && timeSwapStart && !resultFlag && !blockManager->stopFlag) timeGauge->stop = false;
  playTime += engine::clock::Delta();
  // CheckClear is asked first, so a goal met as the time runs out wins the play.
  if (timed && !resultFlag && timeGauge->restTime <= 0 && !CheckClear()) CheckGameOverCommon();
}

void StageModeManager::UpdateLife() { restLifeLabel->text(Times(Player().chancePoint)); }

void StageModeManager::UpdateDiamond() {
  for (engine::Label* label : shopDiamondList) label->text(std::to_string(Player().diamondPoint));
}

void StageModeManager::UpdateRestTouch() {
  // RestTouchDecrement sets this flag when the moves run out. Once there are moves again it is
  // lifted here, except during the clear animations.
  if (restTouchValue > 0 && !clearAnimeFlag && !clearFlowerAnimeActive) blockManager->swapEndFlag = false;
}

// Sets the count and its label together. Without a move limit the count may fall below zero, but
// the label stays at 0.
void StageModeManager::restTouch(int moves) {
  restTouchValue = moves;
  restTouchLabel->text(std::to_string(restTouchTotal > 0 ? moves : 0));
}

void StageModeManager::TakeMoves(int moves) {
  restTouch(restTouchValue - moves);
  // Tested for equality, so the warning comes on reaching this count and not again at each lower
  // one.
  if (restTouchValue == WarningMoves) blockManager->SetMoves5Left();
}

void StageModeManager::RestTouchDecrement() {
  // A move made in slow motion is not charged, but it still starts the clock and uses the life.
  if (engine::clock::TimeScale() > 0.9f) {
    TakeMoves(1);
    // Swapping ends at zero only where the stage has a move limit.
    if (restTouchValue <= 0 && restTouchTotal > 0) blockManager->swapEndFlag = true;
  }
  timeSwapStart = true;
  UseLife();
}

void StageModeManager::RestTouchDamage(const std::string& damage) {
  // Text that is not a number counts as 0 and costs nothing.
  TakeMoves(engine::ParseInt(damage).value_or(0));
  // With 3 moves left, a damage of 5 gives -2, which is raised to 0.
  if (restTouchValue < 0) restTouch(0);
}

// The first move of a play pays the life; later calls return at once. A play left before any move
// costs nothing.
void StageModeManager::UseLife() {
  if (std::exchange(useLifeFlag, true)) return;
  // Both must hold: the difficult world costs a life unless DifficultStageFree is set.
  const bool free = InWorld(WorldManager::Mode::Difficult) && DiamondShop::DifficultStageFree;
  if (!free) --Player().chancePoint;
  if (specialCatFlag) {
    specialCatWindow->Open();
    // Stops the board while the special cat's window is up.
    Stop();
  }
}

void StageModeManager::OpenMenuWindow() {
  if (clearAnimeFlag || resultFlag) return;
  menuWindow->Open();
  Stop();
}

// A shop may close back onto the window that it was opened from.
void StageModeManager::StopFinishWindowClose() {
  const auto open = [](MessageWindow* window) { return window->openFlag(); };
  // Windows can lie over one another, so closing one must not start the board under another.
  if (open(menuWindow) || open(exchangeCheckWindow) || std::ranges::any_of(shopWindows, open)) return;
  if (!resultFlag) return StopFinish();
  // The cat's trip runs the board under the result, so a shop that opened as the play was won gives it back running.
  if (clearAnimeFlag) blockManager->stopFlag = false;
}

void StageModeManager::StopFinishCheckWindow() {
  // A popup that closes during the hammer or shuffle animation leaves the board stopped. The
  // shuffle resumes it itself through StopFinish at its end.
  if (!hammerAnimeFlag && !shuffleAnime) StopFinishWindowClose();
}
