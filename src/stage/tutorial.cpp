/*
 * Runs scripted lessons as a small state machine. Init picks a lesson by stage number, and the
 * lesson stores its current step in `updateFunc`, which OnFrame runs each frame. The board reports
 * back by handler name through Receive: a finished combo raises `count`, a swap sets
 * `swapSuccess`, and the judge handlers close a step or the whole lesson. Steps poll those two
 * fields to know when to move on.
 */
#include "stage/tutorial.h"

#include "board/block_manager.h"
#include "core/message_window.h"
#include "engine/input/input.h"
#include "stage/stage_mode_manager.h"
#include "stage/support.h"

using namespace stage;

namespace {

constexpr int StagesWithoutItems = 7;
constexpr float NarrowFooterWidth = 88;
constexpr float FingerLag = 0.2f;
constexpr float SwipeAngle = 60;
constexpr int HintDepth = 22;
constexpr char SwapHandler[] = "SwapSuccessTutorial";

}  // namespace

void Tutorial::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, SwapSuccessTutorial, JudgeTimingTutorial001, JudgeTimingTutorialSpecial);
  const auto answer = [&](std::initializer_list<const char*> names, const engine::Action& handler) {
    for (const char* name : names) message.Offer(name, handler);
  };
  answer({"ComboFinishTutorial001", "ComboFinishTutorialSame4", "ComboFinishTutorialSame5", "ComboFinishTutorialBomb"},
         [this] { ++count; });
  // These only lower the blocks and close the message; the current step and the lock on the board
  // stay. The names in the next group end the lesson and free the board.
  answer({"JudgeTimingTutorialSame4", "JudgeTimingTutorialSame5", "JudgeTimingTutorialBomb"}, [this] { EndStep(); });
  answer({"JudgeTimingTutorialSame4_04", "JudgeTimingTutorialSame5_02", "JudgeTimingTutorialBomb_02",
          "JudgeTimingTutorial010", "JudgeTimingTutorial037"},
         [this] { EndLesson(); });
}

void Tutorial::Init() {
  UpdateDummy();
  messageWindow->Close();
  if (!InWorld(WorldManager::Mode::Normal) || StageData::EndlessEventFlag()) return;

  const int number = StageData::stageNumber;
  // Done before the test for a first play, so the items are hidden on these stages even when no
  // lesson follows.
  if (number <= StagesWithoutItems) Hide(stageModeManager->footerItem);
  if (!NeverRecorded(number)) return;

  // clang-format off
  switch (number) {
    case 1: return InitTutorial001();
    case 2: return InitTutorial002();
    case 3: return TutorialSame4();
    case 4: return TutorialBomb();
    case 5: return TutorialSame5();
    case 6: return TutorialSpecial();
    case 7: return InitTutorial007();
    case 8: return TutorialHammer();
    case 10: return InitTutorial010();
    case 15: return InitTutorial015();
    case 37: return InitTutorial037();
    case 451: return OpenGimmickTutorial("gimmick_jp_10");
    case 501: return OpenGimmickTutorial("gimmick_jp_9");
    case 526: return OpenGimmickTutorial("gimmick_jp_11");
  }
  // clang-format on
}

void Tutorial::OnFrame() {
  // A copy, because a step may replace itself.
  if (const engine::Action step = updateFunc) step();
  // A guided swap may well win the stage.
  if (stageModeManager->resultFlag && messageWindow->openFlag()) EndStep();
  UpdateFinger();
  UpdateFooter();
}

// The flag is tested at every call, not once here, so a step already stored goes quiet as soon as
// the result is in.
void Tutorial::StepUntilResult(engine::Action step) {
  updateFunc = [this, step] {
    if (!stageModeManager->resultFlag) step();
  };
}

void Tutorial::UpdateFooter() {
  if (std::ssize(Player().stageStars) > StagesWithoutItems) return;
  Hide(stageModeManager->shuffleObject);
  Hide(stageModeManager->exchangeObject);
  stageModeManager->footerBackground->size.x = NarrowFooterWidth;
}

void Tutorial::SetFinger(Vec3 startPos, Vec3 goalPos, Vec3 rot, bool moveFlag) {
  if (!fingers) return;
  Show(fingers);
  for (engine::Node* finger : fingerList) {
    finger->localPosition = startPos;
    finger->localAngles = rot;
  }
  fingerStartPosition = startPos;
  fingerGoalPosition = goalPos;
  fingerMoveFlag = moveFlag;
  fingerMoveLoopTimer = 0;
}

void Tutorial::UpdateFinger() {
  if (!fingers || !Shown(fingers) || !fingerMoveFlag) return;
  fingerMoveLoopTimer += engine::clock::Delta();
  // Starting over past 1 also keeps the progress below from going beyond the goal.
  if (fingerMoveLoopTimer > 1) fingerMoveLoopTimer = 0;
  for (int i = 0; i < std::ssize(fingerList); ++i) {
    // Each finger trails the one before by 0.2: at 0.5 on the timer the first three stand at 0.5,
    // 0.3 and 0.1 of the way, and a fourth still waits at the start. Followers start over before
    // they reach the goal.
    const float progress = std::max(0.0f, fingerMoveLoopTimer - FingerLag * i);
    fingerList[i]->localPosition = engine::Lerp(fingerStartPosition, fingerGoalPosition, progress);
  }
}

void Tutorial::Say(Wording words) {
  messageWindow->Open();
  messageWindow->text(words.Text());
}

void Tutorial::KeepMessageUp() {
  // Once blocks have been released or a combo runs, the message is no longer reopened, so it does
  // not come back over a cascade.
  if (blockManager->releaseTotal == 0 && blockManager->comboCount == 0) messageWindow->Open();
}

bool Tutorial::CloseOnTap() {
  if (!engine::input::PointerDown() || !messageWindow->openFlag()) return false;
  messageWindow->Close();
  return true;
}

void Tutorial::Hook(std::vector<CallMethod>& list, const std::string& handler) { list.emplace_back(this, handler, ""); }

void Tutorial::HookSwap() { Hook(blockManager->swapSuccessCallMethodList, SwapHandler); }

// Locks the board for the cascade of a guided swap.
void Tutorial::SwapSuccessTutorial() {
  SetForgive(false);
  // The hook serves one swap. A later guided swap has to call HookSwap again, or `swapSuccess` is
  // not set by it.
  std::erase_if(blockManager->swapSuccessCallMethodList,
                [](const CallMethod& hook) { return hook.methodName == SwapHandler; });
  swapSuccess = true;
}

void Tutorial::Announce(const Guide& guide) {
  Say(guide.words);
  SetFinger({guide.fingerStart, 0}, {guide.fingerGoal, 0}, {0, 0, SwipeAngle}, true);
}

void Tutorial::GuidePair(const Guide& guide) {
  BlockManager& board = *blockManager;
  // Rows come first, so y is the outer index.
  const auto at = [&](Cell cell) { return board.blocks.at(cell.y).at(cell.x); };
  board.hintBlockA = at(guide.first);
  board.hintBlockB = at(guide.second);
  board.hintTime = GuidedHintTime;
  board.hintMark->depth = HintDepth;

  // Lock everything first, then free the pair; the other way round the pair would be locked too
  // and no swap could be made.
  SetForgive(false);
  for (Cell cell : {guide.first, guide.second}) {
    at(cell)->catchForgive = true;
    at(cell)->sprite->depth = Raised;
    if (guide.withOverlays) at(cell)->hideSprite->depth = RaisedOverlay;
  }
  for (Cell cell : guide.extraBlocks) at(cell)->sprite->depth = Raised;
  for (Cell cell : guide.extraOverlays) at(cell)->hideSprite->depth = RaisedOverlay;
}

// A lesson's first swap is guided anew every frame, since the board is still setting itself up. The guide must outlive
// the step.
void Tutorial::GuideFirstSwap(const Guide& guide, engine::Action next) {
  Announce(guide);
  HookSwap();
  // The order of the tests matters. After the swap but before the combo has finished, the step
  // must do nothing, since GuidePair would free the pair again and undo the lock set by
  // SwapSuccessTutorial. Neither `count` nor `swapSuccess` is reset here, so both must be clear
  // when the lesson begins. `next` is called every frame from then on, until another step takes
  // over.
  StepUntilResult([this, &guide, next] {
    if (count > 0) return next();
    if (swapSuccess) return;
    KeepMessageUp();
    GuidePair(guide);
  });
}

// `turns` is compared with the running `count`, not with turns since this call: if one combo has
// already finished, AfterTurns(2, ...) waits for one more. `next` has to replace or clear the
// step, or it runs again on the next frame.
void Tutorial::AfterTurns(int turns, engine::Action next) {
  StepUntilResult([this, turns, next] {
    if (count >= turns) next();
  });
}

void Tutorial::ForEachCell(const std::function<void(Block&)>& change) {
  for (Block* block : blockManager->cells()) change(*block);
}

void Tutorial::SetForgive(bool flag) {
  ForEachCell([flag](Block& block) { block.catchForgive = flag; });
}

void Tutorial::LowerBlocks() {
  ForEachCell([](Block& block) { block.sprite->depth = 0; });
}

void Tutorial::EndStep() {
  LowerBlocks();
  messageWindow->Close();
}

// Besides closing the step, this undoes what GuidePair set for the whole board: every block may be
// caught again and hints return to their slower pace. Clearing the step keeps a guide from locking
// the board again on the next frame.
void Tutorial::EndLesson() {
  EndStep();
  SetForgive(true);
  blockManager->hintTime = FreeHintTime;
  UpdateDummy();
}
