// The goals and their icons, the star gauge, and the checks that end a play.
#include <limits>

#include "board/block_manager.h"
#include "engine/ui/label.h"
#include "stage/result_window.h"
#include "stage/score.h"
#include "stage/stage_mode_manager.h"
#include "stage/support.h"
#include "stage/time_gauge.h"

using namespace stage;

namespace {

constexpr float RatioFrame = 15;  // frames in which the gauge catches up with the score

std::string Progress(int current, int need) { return std::to_string(current) + "/" + std::to_string(need); }

// The flag makes a star appear once; later frames with the bar past the mark do not show it again.
void SetStarTween(engine::Node* target, float dispRatio, float ratioStar, bool& flag) {
  if (!target || dispRatio < ratioStar || flag) return;
  Show(target);
  flag = true;
}

}  // namespace

void StageModeManager::InitMission() {
  for (int color = 0; color < std::ssize(blockManager->spriteNames); ++color) {
    engine::Node& icon = colorIconOriginal->Copy();
    icon.FindChild("Sprite")->Get<engine::Sprite>()->spriteName(blockManager->spriteNames[color]);
    colorIcons.push_back(icon);
    colorRestLabels.push_back(icon.FindChild("Label")->Get<engine::Label>());
    const auto column = StageData::DataOffset{static_cast<int>(StageData::DataOffset::ReleaseColor1) + color};
    // The columns for the colours follow one another from ReleaseColor1. A colour that the stage
    // does not use gets 0, which keeps its goal closed while the three lists stay in step by
    // colour index.
    colorRestTotals.push_back(color < blockManager->blockColorTotal ? WorldManager::GetStageValue(column) : 0);
  }
}

void StageModeManager::UpdateMission() {
  const BlockManager& board = *blockManager;
  const auto remaining = [this](Nodes& list, engine::Node& icon, engine::Label& label, int rest) {
    label.text(Times(rest));
    UpdateGoal(list, icon, rest > 0);
  };
  const auto gathered = [this](engine::Node& icon, engine::Label& label, int current, int need) {
    label.text(Progress(current, need));
    UpdateGoal(missionList, icon, current < need);
  };
  remaining(missionList, *clearBlockA, *clearBlockARestLabel, board.clearBlockATotal);
  remaining(missionList, *clearBlockB, *clearBlockBRestLabel, board.clearBlockBTotal);
  remaining(missionList, *clearBlockC, *clearBlockCRestLabel, board.clearBlockCTotal);
  remaining(missionList, *plateIcon, *plateRestLabel, board.plateTotal);
  remaining(missionList, *enemyIcon, *enemyRestLabel, board.enemyTotal);
  gathered(*flowerIcon, *flowerRestLabel, board.flowerCurrent, board.flowerNeed);
  remaining(missionList, *ribbonIcon, *ribbonRestLabel, board.ribbonTotal);
  remaining(missionList, *loopPlateIcon, *loopPlateRestLabel, board.loopPlateTotal);
  gathered(*cloverIcon, *cloverRestLabel, board.cloverCurrent, board.cloverNeed);

  // Read before UpdateScoreGoal, so the score entry counts here as the last update left it.
  colorMission->localPosition.y = missionList.empty() ? layoutTopPosY : layoutDownPosY;
  for (std::size_t color = 0; color < colorIcons.size(); ++color) {
    // Can fall below zero: 20 wanted and 23 released gives -3, which closes the goal just as 0
    // does.
    remaining(colorMissionList, *colorIcons[color], *colorRestLabels[color],
              colorRestTotals[color] - board.colorReleaseCounts.at(color));
  }
  UpdateScoreGoal();
}

void StageModeManager::UpdateGoal(Nodes& list, engine::Node& icon, bool open) {
  // The list and its layout are touched only when a goal opens or closes. One that opens again
  // goes to the end.
  if (Shown(icon) == open) return;
  SetActive(icon, open);
  if (open) {
    list.push_back(icon);
  } else {
    std::erase(list, &icon);
  }
  UpdateMissionLayout(list);
}

void StageModeManager::UpdateMissionLayout(const Nodes& list) {
  for (int i = 0; i < std::ssize(list); ++i) {
    // The score entry keeps its own x yet still uses up a slot: with plate, score and flower in
    // the list, the flower stands at layoutLeftPos + 2 * layoutWidth.
    if (list[i] != restScoreRoot) list[i]->localPosition.x = layoutLeftPos + layoutWidth * i;
  }
}

void StageModeManager::UpdateScoreGoal() {
  const int points = score->currentValue;
  if (points < scoreStar1) {
    restScoreLabel->text(Progress(points, scoreStar1));
    // Looked up first, because this runs at each update and would otherwise add the entry again
    // every time.
    if (std::count(missionList.begin(), missionList.end(), restScoreRoot) == 0) missionList.push_back(restScoreRoot);
    return;
  }
  std::erase(missionList, restScoreRoot);
  Hide(restScoreLabel);
  Hide(restScoreLabelMax);
  restScoreLabelBig->text(std::to_string(points));
  Show(restScoreLabelBig);
}

bool StageModeManager::StarGaugeWired() const { return starGauge && starGaugeSprite && star1 && star2 && star3; }

void StageModeManager::InitStarGauge() {
  if (!StarGaugeWired()) return;
  SetActive(starGauge, !EventPlay());
  // scoreStar3 is the divisor for the ratios below, so a stage without it has to leave here.
  if (EventPlay() || scoreStar3 <= 0) return;

  starGaugeSprite->fillAmount = 0;
  star1Ratio = static_cast<float>(scoreStar1) / scoreStar3;
  star2Ratio = static_cast<float>(scoreStar2) / scoreStar3;
  // The stars sit on a half-ellipse, from its right end to its left.
  const Vec2 radius(star1->localPosition.x, star2->localPosition.y);
  // The radii had to be read before this loop, which overwrites the two coordinates they come
  // from. A ratio of 0 lies at the right end, 0.5 at the top and 1 at the left end.
  for (auto [star, ratio] : {std::pair(star1, star1Ratio), {star2, star2Ratio}, {star3, star3Ratio}}) {
    star->localPosition.x = radius.x * std::cos(ratio * engine::Pi);
    star->localPosition.y = radius.y * std::sin(ratio * engine::Pi);
  }
}

void StageModeManager::UpdateStarGauge() {
  if (!StarGaugeWired() || !starParticle1 || !starParticle2 || !starParticle3) return;
  if (!Shown(starGauge) || scoreStar3 <= 0) return;

  const float target = engine::Clamp01(static_cast<float>(score->currentValue) / scoreStar3);
  if (score->currentValue != prevScore) {
    // Set only when the score changes, so that the gap is closed in 15 even steps: from 0.2 to 0.5
    // the bar gains 0.02 a frame.
    ratioSpeed = (target - dispRatio) / RatioFrame;
    prevScore = score->currentValue;
  }
  if (dispRatio == target) return;
  // The min lands exactly on the target, which the equality test above needs in order to stop.
  dispRatio = std::min(dispRatio + ratioSpeed, target);
  SetStarTween(starParticle1, dispRatio, star1Ratio, star1Tween);
  SetStarTween(starParticle2, dispRatio, star2Ratio, star2Tween);
  SetStarTween(starParticle3, dispRatio, star3Ratio, star3Tween);
  starGaugeSprite->fillAmount = dispRatio;
}

bool StageModeManager::CheckClearTouchAndScore() const { return !timeGauge->Timed() || timeGauge->restTime <= 0; }

bool StageModeManager::CheckGameOverTouchAndTime() const {
  // With a restTouchTotal of 0 the moves are not limited, so a restTouchValue of 0 ends nothing.
  return (timeGauge->Timed() && timeGauge->restTime <= 0) || (restTouchTotal > 0 && restTouchValue <= 0);
}

// Flowers must have landed before they fly, and a loop plate can be turned on again by the next hit.
bool StageModeManager::ClearWaitsForBoard() const {
  return (blockManager->flowerNeed > 0 || blockManager->loopPlateExist) && !blockManager->CheckFree(false);
}

bool StageModeManager::CheckClear() {
  if (!GoalsMet() || !CheckClearTouchAndScore() || Shown(resultWindow) || resultFlag) return false;
  if (ClearWaitsForBoard()) {
    // UpdatePendingEnd asks again once the board is free. Until then CheckGameOverCommon holds
    // back, so the move that met the goals is not taken for a loss.
    endCheckPending = true;
    return false;
  }

  resultWindow->resultLogo->spriteName("efect_6");
  blockManager->stopFlag = true;
  timeGauge->stop = true;
  restTouchClear = restTouchValue;
  // From here ResumeBoard leaves the board stopped, and both end checks return at once.
  resultFlag = cleared = true;
  blockManager->ResultAction(true);
  // The board runs on through the bonus, but has no more moves to suggest. An event may yet be continued.
  if (!EventPlay()) blockManager->hintTime = std::numeric_limits<float>::infinity();
  blockManager->hintMark->node().SetActive(false);
  if (blockManager->flowerNeed > 0) {
    FlowerAnimation();
  } else {
    CatOrNormalAnime();
  }
  return true;
}

void StageModeManager::CheckGameOverCommon() {
  if (!CheckGameOverTouchAndTime() || Shown(resultWindow) || resultFlag) return;
  if (endCheckPending) {
    blockManager->swapEndFlag = true;
    return;
  }
  // A special that is about to go off by itself may yet win the play.
  if (std::ranges::any_of(blockManager->cells(), [](Block* block) { return block->attribute().autoRelease; })) return;

  blockManager->stopFlag = true;
  blockManager->UpdateHint();
  resultFlag = true;
  blockManager->ResultAction(true);
  blockManager->swapEndFlag = true;
  timeGauge->stop = true;
  // A stalemate skips ContinueAnimation; the Stalemate method has its own ending.
  if (!blockManager->stalemateFlag) ContinueAnimation();
}

void StageModeManager::UpdatePendingEnd() {
  if (!endCheckPending || !blockManager->CheckFree(false)) return;
  // Lowered before the checks: CheckClear may raise it again to wait longer, and
  // CheckGameOverCommon would give way to a flag still up. The clear is asked first so that a win
  // goes before a loss.
  endCheckPending = false;
  if (!CheckClear()) CheckGameOverCommon();
}

void StageModeManager::Stalemate() {
  // A play already cleared stays won, even if the board has run out of moves by then.
  if (cleared) return;
  resultFlag = true;
  timeGauge->stop = true;
  gameOverStartFalg = true;
  GameOverAnimation();
}
