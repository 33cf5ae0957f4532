// What the tutorial teaches on each of its stages. Cells are (column, row) from the top left.
#include "board/block_manager.h"
#include "core/message_window.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "foundation/resources.h"
#include "stage/stage_mode_manager.h"
#include "stage/support.h"
#include "stage/tutorial.h"

using namespace stage;
using Guide = Tutorial::Guide;
using Wording = Wording;

namespace {

constexpr Wording UseIt{"さっそく使ってみよう！", "Let's use right away!"};
// At rest a block's plate lies at -1 behind its picture at 0, and an overlay at 1 in front.
constexpr int PlateDepth = -1, OverlayDepth = 1;
constexpr Vec3 MessageBelowHeader{0, 225, 0};

// clang-format off
const Guide ThreeInLine{
    {"色を3つそろえよう！", "Line up 3 marks."},
    {84, 43}, {84, -13.5f}, {5, 4}, {5, 5}, false, {{3, 5}, {4, 5}}};

// GuideSame4 plays these in order, a make step and then its use, twice. In the first, the block at
// (7, 5) moves down to (7, 6) and completes row 6 from column 5 to column 8. The points before the
// cells step by 52 a cell: column 2 is at x -77, column 3 at -25.
const Guide FourInLine[] = {
    {{"同じ色を横に4つ揃えると縦消しブロックに変わるよ！",
      "If 4 same color blocks are arranged horizontally, vertical-cutting block will appear!"},
     {188, -10}, {188, -62}, {7, 5}, {7, 6}, false, {{5, 6}, {6, 6}, {8, 6}}, {{7, 6}}},
    {UseIt, {183, -113}, {235, -113}, {7, 7}, {8, 7}, true, {{7, 6}, {7, 8}}, {{7, 6}}},
    {{"同じ色を縦に4つ揃えると横消しブロックに変わるよ！",
      "If 4 same color blocks are arranged vertically, horizontal-cutting block will appear!"},
     {-129, -61}, {-77, -61}, {1, 6}, {2, 6}, true, {{2, 5}, {2, 7}, {2, 8}}},
    {UseIt, {-77, -165}, {-25, -165}, {2, 8}, {3, 8}, true, {{3, 6}, {3, 7}}}};

// The block from (3, 5) lands on (4, 5), the corner shared by rows 3 to 5 of column 4 and columns
// 4 to 6 of row 5.
const Guide MakeBomb{
    {"縦と横に3つずつ揃えると\n爆弾ブロックに変わるよ！",
     "A bomb block will appear when 3 same color blocks are arranged both vertical and horizontal!"},
    {-20, -13.5f}, {32, -13.5f}, {3, 5}, {4, 5}, true, {{4, 3}, {4, 4}, {5, 5}, {6, 5}}, {{4, 6}}};
// Starts from (4, 5), the cell in which MakeBomb's move ended, so the two guides must be changed
// together. Rows 6 to 8 of column 4 make the line.
const Guide UseBomb{UseIt, {32, -13.5f}, {32, -65.5f}, {4, 5}, {4, 6}, true, {{4, 7}, {4, 8}}};

const Guide MakeRainbow{
    {"同じ色を5つ揃えると\nレインボーブロックに変わるよ！",
     "When 5 same color blocks are arranged together, rainbow block will appear!"},
    {32, 43}, {32, -13.5f}, {4, 4}, {4, 5}, true, {{2, 5}, {3, 5}, {5, 5}, {6, 5}}};
const Guide UseRainbow{UseIt, {32, 43}, {32, -13.5f}, {4, 4}, {4, 5}, true};

const Guide PairSpecials{
    {"特殊ブロック同士を交換してみよう！", "Let's see impact by replacing special blocks each other!"},
    {32, -13.5f}, {32, -65.5f}, {4, 6}, {4, 5}, true};

const Guide BreakHinder{
    {"障害物を壊そう！", "Break the obstacle panel."},
    {32, 38.5f}, {32, -14.5f}, {4, 4}, {4, 5}, false, {{3, 5}, {5, 5}}};
const Guide BreakCage{{"檻を壊そう！", "Break the cage panel."}, {188, 194.5f}, {188, 142.5f}, {7, 1}, {7, 2}};
// clang-format on

void SetDepths(Block& block, int picture, int plate) {
  block.sprite->depth = picture;
  block.plateSprite->depth = plate;
}

}  // namespace

void Tutorial::InitTutorial001() {
  Hook(blockManager->judgeTimingCallMethodList, "JudgeTimingTutorial001");
  Hook(blockManager->comboFinishCallMethodList, "ComboFinishTutorial001");
  GuideFirstSwap(ThreeInLine, [this] {
    constexpr Vec3 underScore{-90, 320, 0};
    blockManager->hintTime = FreeHintTime;
    Say({"スコアを稼ごう！", "Let's increase the score."});
    messageObject->localPosition = MessageBelowHeader;
    SetFinger(underScore, underScore, Vec3(0), false);
    updateFunc = [this] { CloseOnTap(); };
  });
}

void Tutorial::JudgeTimingTutorial001() {
  EndStep();
  SetForgive(true);
}

void Tutorial::InitTutorial002() {
  Say({"後ろのパネルを壊そう！", "Break the background panel."});
  // The picture goes up together with its plate; raising the plate alone could put it in front of
  // its own picture, which rests at 0.
  ForEachCell([](Block& block) {
    if (block.plateLife > 0) SetDepths(block, RaisedOverlay, Raised);
  });
  updateFunc = [this] {
    if (CloseOnTap()) ForEachCell([](Block& block) { SetDepths(block, 0, PlateDepth); });
  };
}

void Tutorial::InitTutorial007() {
  Say({"にゃんこを一番下に落とそう！", "Drop the cat to the bottom."});
  ForEachCell([](Block& block) {
    if (block.attribute().clearBlockFlag) block.sprite->depth = RaisedOverlay;
  });
  updateFunc = [this] {
    if (CloseOnTap()) LowerBlocks();
  };
}

void Tutorial::InitTutorial015() {
  constexpr Vec3 besideClock{168, 327, 0};
  Say({"時間内にミッションクリアしよう！", "Let's clear the mission in time."});
  messageObject->localPosition = {0, 281, 0};
  SetFinger(besideClock, besideClock, {0, 0, 300}, false);
  updateFunc = [this] { CloseOnTap(); };
}

void Tutorial::TutorialSame4() {
  Hook(blockManager->judgeTimingCallMethodList, "JudgeTimingTutorialSame4");
  Hook(blockManager->comboFinishCallMethodList, "ComboFinishTutorialSame4");
  GuideFirstSwap(FourInLine[0], [this] { GuideSame4(1); });
}

// Step 0 is shown by TutorialSame4, so this runs for 1, 2 and 3. Steps 1 and 2 queue their
// successor through AfterTurns; at 3, next is 4, the table's length, and the closing judge handler
// is hooked instead.
void Tutorial::GuideSame4(int step) {
  Announce(FourInLine[step]);
  HookSwap();
  GuidePair(FourInLine[step]);
  const int next = step + 1;
  if (next < std::ssize(FourInLine)) return AfterTurns(next, [this, next] { GuideSame4(next); });
  Hook(blockManager->judgeTimingCallMethodList, "JudgeTimingTutorialSame4_04");
  UpdateDummy();
}

void Tutorial::TutorialBomb() { TeachSpecialBlock(MakeBomb, UseBomb, "Bomb"); }

void Tutorial::TutorialSame5() { TeachSpecialBlock(MakeRainbow, UseRainbow, "Same5"); }

// Handlers are hooked by name: "Bomb" gives JudgeTimingTutorialBomb, ComboFinishTutorialBomb and,
// for the use step, JudgeTimingTutorialBomb_02. The compiler cannot check these strings, so
// renaming a handler means changing them too.
void Tutorial::TeachSpecialBlock(const Guide& make, const Guide& use, const std::string& name) {
  const std::string judgeHandler = "JudgeTimingTutorial" + name;
  Hook(blockManager->judgeTimingCallMethodList, judgeHandler);
  Hook(blockManager->comboFinishCallMethodList, "ComboFinishTutorial" + name);
  // The guide for the use step is held by reference and must outlive the lesson, as the constants
  // above do; judgeHandler is a local and is copied.
  GuideFirstSwap(make, [this, &use, judgeHandler] {
    Announce(use);
    GuidePair(use);
    Hook(blockManager->judgeTimingCallMethodList, judgeHandler + "_02");
    UpdateDummy();
  });
}

void Tutorial::TutorialSpecial() {
  Hook(blockManager->judgeTimingCallMethodList, "JudgeTimingTutorialSpecial");
  // No turns are counted here: the first judge moves the lesson on.
  GuideFirstSwap(PairSpecials, [] {});
}

void Tutorial::JudgeTimingTutorialSpecial() {
  // Without a running step there is nothing to move on, so a later judge passes through.
  if (!updateFunc) return;
  LowerBlocks();
  ForEachCell([](Block& block) { block.hideSprite->depth = OverlayDepth; });
  blockManager->hintTime = FreeHintTime;
  messageWindow->text(
      Localized("他の特殊ブロックでも試してみてね！", "Lets play & see impact by using other special blocks."));
  Hide(fingers);
  StepUntilResult([this] {
    KeepMessageUp();
    // Done anew at each run, because a move can turn a Normal block into a special one while the
    // message is up.
    ForEachCell([](Block& block) {
      if (block.type == BlockType::Normal) return;
      block.sprite->depth = Raised;
      block.hideSprite->depth = RaisedOverlay;
    });
    if (CloseOnTap()) JudgeTimingTutorialSpecial2();
  });
}

void Tutorial::JudgeTimingTutorialSpecial2() { EndLesson(); }

void Tutorial::TutorialHammer() {
  constexpr Vec3 aboveHammer{197, -200, 0};
  StageModeManager& play = *stageModeManager;
  Say({"ねこじゃらしを使ってみよう！\n好きなブロックを破壊できるよ！",
       "Lets use the Setaria!\nYou can destroy your favorite block!"});
  messageObject->localPosition = MessageBelowHeader;
  Hide(menuFillter);
  play.hammerPanel->depth = 8;
  // Saved before z is moved by -1000; UpdateHammerLesson restores the position from here once the
  // player takes up the hammer.
  hammerPos = play.hammerObject->localPosition;
  play.hammerObject->localPosition.z -= 1000;
  SetFinger(aboveHammer, aboveHammer, {0, 0, -180}, true);
  // Lends a hammer if there is none, so that the lesson can be completed: 0 becomes 1, 3 stays 3.
  // The copy in hammerPoint is the mark against which the use is noticed.
  hammerPoint = Player().hammerPoint = std::max(Player().hammerPoint, 1);
  StepUntilResult([this] { UpdateHammerLesson(); });
}

// Follows the hammer's state at each run: taking it up raises the blocks and hides the finger,
// putting it back lowers them and shows the finger again.
void Tutorial::UpdateHammerLesson() {
  StageModeManager& play = *stageModeManager;
  KeepMessageUp();
  const bool choosing = play.useHammerFlag();
  if (choosing) {
    ForEachCell([](Block& block) { SetDepths(block, RaisedOverlay, Raised); });
    play.hammerObject->localPosition = hammerPos;
  } else {
    ForEachCell([](Block& block) { SetDepths(block, 0, PlateDepth); });
    SetForgive(false);
  }
  play.hammerSprite->depth = choosing ? 22 : 20;
  play.restHammerText->depth = play.hammerSprite->depth + 1;
  SetActive(fingers, !choosing);
  // The blow takes one from the stock in PayForItem, so a count that differs from the one saved at
  // the start ends the lesson; picking a block alone does not.
  if (Player().hammerPoint != hammerPoint) JudgeTimingTutorialHammer();
}

void Tutorial::JudgeTimingTutorialHammer() {
  UpdateDummy();
  stageModeManager->hammerSprite->depth = 5;
  stageModeManager->restHammerText->depth = 6;
  ForEachCell([](Block& block) { SetDepths(block, 0, PlateDepth); });
  SetForgive(true);
  messageWindow->Close();
  Hide(stageModeManager->footerItem);
}

void Tutorial::InitTutorial010() {
  TeachObstacle(BreakHinder, "JudgeTimingTutorial010", [](Block& block) {
    if (block.type == BlockType::Hinder) block.sprite->depth = Raised;
  });
}

void Tutorial::InitTutorial037() {
  TeachObstacle(BreakCage, "JudgeTimingTutorial037", [](Block& block) {
    if (block.type != BlockType::Lock) return;
    block.sprite->depth = Raised;
    // hideSprite goes above the raised picture, the order the two also have at rest, 1 over 0.
    block.hideSprite->depth = RaisedOverlay;
  });
}

// updateFunc keeps the guide by reference, so callers must pass one that outlives the lesson. The
// raise function runs once, before the handler is hooked.
void Tutorial::TeachObstacle(const Guide& guide, const char* judgeHandler, std::function<void(Block&)> raise) {
  Hide(stageModeManager->footerItem);
  Announce(guide);
  ForEachCell(raise);
  Hook(blockManager->judgeTimingCallMethodList, judgeHandler);
  updateFunc = [this, &guide] { GuidePair(guide); };
}

void Tutorial::OpenGimmickTutorial(const std::string& paperName) {
  if (!NeverRecorded(StageData::stageNumber)) return;
  if (gimmickTutorialResources) gimmickTutorialResources->Set(paperName);
  if (gimmickTutorial) Show(gimmickTutorial);
  if (messageObject) Hide(messageObject);
  messageWindow->Open();
  // Cells that a door has locked must stay locked afterwards.
  engine::Refs<Block> held;
  ForEachCell([&held](Block& block) {
    // exchange clears the flag and returns its old value, so held lists just the cells that were
    // open.
    if (std::exchange(block.catchForgive, false)) held.push_back(block);
  });
  // The list is copied into the closure, since the local one is gone by the time the tap comes.
  updateFunc = [this, held] {
    if (!CloseOnTap()) return;
    for (Block* block : held) block->catchForgive = true;
    UpdateDummy();
  };
}
