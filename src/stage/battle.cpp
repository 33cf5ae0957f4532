// A battle. The rival does not play: its shown score climbs in random steps and reaches its final score at time-up.
#include "board/block_manager.h"
#include "core/data/counts.h"
#include "core/message_window.h"
#include "engine/ui/label.h"
#include "room/cat_manager.h"
#include "stage/score.h"
#include "stage/stage_mode_manager.h"
#include "stage/support.h"
#include "stage/time_gauge.h"

using namespace stage;
using Motion = CatManager::MotionType;

namespace {

// The two shares add up to 1, so this also caps a side at 0.875.
constexpr float RateMin = 0.125f;  // the least share of the gauge that a side shows
constexpr float RateWin = 0.7f;    // the share from which the cats gloat and sulk
constexpr float RateSpeed = 1.0f / 360;
constexpr float EnemyScoreTime = 0.7f;  // mean seconds between the rival's steps
// It is added to or taken from the mean of 0.7, so a wait lies between 0.2 and 1.2 seconds.
constexpr float EnemyScoreTimeErratic = 0.5f;
constexpr int CountTime = 3;
constexpr Motion startMotion = Motion::None, normalMotion = Motion::NailWall;
constexpr Motion winMotion = Motion::Tail, loseMotion = Motion::Down;

// The rival stands on the left, and the two face each other.
void Act(CatManager& enemy, Motion enemyMotion, CatManager& player, Motion playerMotion) {
  enemy.ChangeMotion(enemyMotion);
  player.ChangeMotion(playerMotion);
  enemy.SetDirection(1);
  player.SetDirection(-1);
}

void ActOutcome(CatManager& enemy, CatManager& player, bool playerWins) {
  Act(enemy, playerWins ? loseMotion : winMotion, player, playerWins ? winMotion : loseMotion);
}

}  // namespace

void StageModeManager::InitBattle() {
  if (battleObject) SetActive(battleObject, BattleFlag && timeGauge->Timed());
  if (!BattleFlag) return;

  // UpdateEnemyScore measures elapsed time against this value, so starting at the full gauge makes
  // its first difference count from the beginning of the battle.
  prevRestTime = timeGauge->maxTime;
  CalcEnemyScoreTime();
  if (enemyCatIcon) SetEnemyCat(*enemyCatIcon);
  if (playerCatIcon) {
    playerCatIcon->ChangeCatCage();
    playerCatIcon->SetDefaultScale();
    playerCatIcon->ChangeMotion(startMotion);
    playerCatIcon->SetDirection(-1);
  }
  Hide(enemyScoreLabel);
  Hide(playerScoreLabel);
  enemyNameLabel->text(EnemyName);
  playerNameLabel->text(Player().userName);

  if (!countLabel || !countAnimationFlag) return;
  countTime = CountTime;
  // Both flags stay up until CountDownAnimationEnd lowers them. Without a count label, or with the
  // animation off, the return above leaves them as they were, because nothing would lower them
  // again.
  resultFlag = blockManager->swapEndFlag = true;
  Show(countObject);
  CountDownAnimation();
}

void StageModeManager::SetEnemyCat(CatManager& enemyCat) const {
  enemyCat.ChangeInfo(-1, -1);
  // The scale is a percentage, so 80 gives 0.8. Zero or less keeps the scale that the cat already
  // has.
  if (enemyCatScale > 0) enemyCat.scale(enemyCatScale / 100.0f);
  enemyCat.SetDefaultScale();
  enemyCat.ChangeMotion(startMotion);
  enemyCat.SetDirection(1);
  // A number outside 1 to catKindMax falls back to cat 1.
  enemyCat.ChangeAtlas(EnemyCatNo >= 1 && EnemyCatNo <= SaveData::catKindMax ? EnemyCatNo : 1, -1);
}

void StageModeManager::CountDownAnimation() {
  countLabel->text(std::to_string(countTime));
  countLabel->node().localScale = Vec3(0);
  // Only the move below reports its end. A callback on this tween as well would take two off
  // countTime for each number shown.
  tween::ScaleTo(countLabel, Vec3(1), {.time = 0.8f, .ease = Ease::OutBack});
  tween::MoveFrom(countObject, tween::Y(100),
                  {.ease = Ease::OutBack, .onComplete = Call(this, "CountDownAnimationEnd")});
}

void StageModeManager::CountDownAnimationEnd() {
  // The count begins at 3 and the test lets zero through, so 3, 2, 1 and 0 are all shown before
  // the play is released.
  if (--countTime >= 0) return CountDownAnimation();
  Hide(countObject);
  RestTouchDecrement();
  resultFlag = blockManager->swapEndFlag = false;
}

void StageModeManager::CalcEnemyScoreTime() {
  EnemyScoreTimeAnswer = EnemyScoreTime + engine::random::Range(-EnemyScoreTimeErratic, EnemyScoreTimeErratic);
}

void StageModeManager::UpdateEnemyScore() {
  // The exchange returns the rest time of the previous call, so the difference is the play time
  // that has passed. Reading the gauge and not the frame clock makes the rival wait whenever
  // restTime stands still.
  enemyScoreTimer += std::exchange(prevRestTime, timeGauge->restTime) - timeGauge->restTime;
  if (enemyScoreTimer >= EnemyScoreTimeAnswer) {
    // Subtracting the wait, not zeroing the timer, carries the surplus into the next step.
    enemyScoreTimer -= EnemyScoreTimeAnswer;
    // A step is worth what the rival earns in a mean wait: 6000 points over 60 seconds are 100 a
    // second, so 70 a step.
    AddTo(enemyDispScore, engine::Truncate<std::int64_t>(EnemyScore / timeGauge->maxTime * EnemyScoreTime));
    CalcEnemyScoreTime();
  }
  // Random waits and truncated steps seldom add up to the final score, so it is set outright at
  // time-up and also caps an early overshoot.
  if (timeGauge->restTime <= 0 || enemyDispScore > EnemyScore) enemyDispScore = EnemyScore;
}

void StageModeManager::UpdateBattle() {
  if (!BattleFlag || !timeGauge->Timed()) return;
  if (!enemyGauge || !playerGauge || !enemyScoreLabel || !playerScoreLabel || !enemyCatIcon || !playerCatIcon) return;

  UpdateEnemyScore();
  const auto points = static_cast<float>(score->currentValue);
  const float both = points + enemyDispScore;
  // The player's share eases towards its goal. With no points on either side the goal is 0.5,
  // which avoids dividing by zero; 900 points against 100 would be 0.9 but stops at 0.875.
  dispRate = MoveTowards(dispRate, std::clamp(both > 0 ? points / both : 0.5f, RateMin, 1 - RateMin), RateSpeed);
  enemyGauge->fillAmount = 1 - dispRate;
  playerGauge->fillAmount = dispRate;
  enemyScoreLabel->text(std::to_string(enemyDispScore));
  playerScoreLabel->text(std::to_string(score->currentValue));

  if (timeGauge->stop) {
    Act(*enemyCatIcon, startMotion, *playerCatIcon, startMotion);
  } else if (dispRate >= RateWin || dispRate <= 1 - RateWin) {
    // The eased share decides, not the raw scores, so the cats change mood together with the gauge
    // and slightly after the points.
    ActOutcome(*enemyCatIcon, *playerCatIcon, dispRate >= RateWin);
  } else {
    Act(*enemyCatIcon, normalMotion, *playerCatIcon, normalMotion);
  }
  for (engine::Node* object : battleInvisibleList) Hide(object);
}

void StageModeManager::CheckWinWindow() {
  if (!endFlag || !BattleFlag || !winWindow) return;
  winWindow->Open();
  winEnemyNameLabel->text(EnemyName);
  winPlayerNameLabel->text(Player().userName);
  SetEnemyCat(*winEnemyCatIcon);
  winPlayerCatIcon->ChangeAtlas(playerCatIcon->catNo, 0);
  // SetRecord decides battleWin, so it has to run before this popup opens.
  winSprite->spriteName(battleWin ? "efect_4" : Localized("efect_16", "efect_15"));
  SetActive(winParticleObject, battleWin);
}

void StageModeManager::UpdateWinWindow() {
  if (endFlag && BattleFlag && winEnemyCatIcon && winPlayerCatIcon) {
    ActOutcome(*winEnemyCatIcon, *winPlayerCatIcon, battleWin);
  }
}
