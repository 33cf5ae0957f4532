// Teaches the game on the first plays of a few Normal stages, by scripting the board: a message, a finger, and a hinted
// pair that is the only one the player may swap. Cells that matter are raised above the message's shade. The scripted
// matches rely on the preset colours of those stages. tutorial.cpp has the means, lessons.cpp the lessons.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/language.h"
#include "engine/core/event.h"
#include "engine/scene/node.h"

class Block;
class BlockManager;
class MessageWindow;
class ResourcesBytesLoader;
class StageModeManager;
struct CallMethod;

class Tutorial : public engine::Component {
 public:
  struct Cell {
    int x, y;
  };
  // One swap that the player is led to make.
  struct Guide {
    Wording words;
    engine::Vec2 fingerStart, fingerGoal;
    Cell first, second;
    bool withOverlays = false;
    std::vector<Cell> extraBlocks = {}, extraOverlays = {};  // raised along with the pair
  };

  // Must start before the stage calls Init.
  void OnStart() override { UpdateDummy(); }
  void OnFrame() override;
  void Receive(engine::Message& message) override;

  void Init();
  void SetFinger(engine::Vec3 startPos, engine::Vec3 goalPos, engine::Vec3 rot, bool moveFlag);
  void SetForgive(bool flag);
  void SetCatchForgive(bool flag) { SetForgive(flag); }
  void OpenGimmickTutorial(const std::string& paperName);

  engine::Ref<StageModeManager> stageModeManager;
  engine::Ref<BlockManager> blockManager;
  engine::Ref<MessageWindow> messageWindow;
  engine::Ref<engine::Node> messageObject, menuFillter, fingers, gimmickTutorial;
  engine::Refs<engine::Node> fingerList;  // the first leads, and each next one lags behind
  engine::Ref<ResourcesBytesLoader> gimmickTutorialResources;
  // The finger swipes from its start to its goal, or stands at its start.
  bool fingerMoveFlag = false;
  engine::Vec3 fingerStartPosition{0}, fingerGoalPosition{0};

 private:
  static constexpr int Raised = 20, RaisedOverlay = 21;
  static constexpr float GuidedHintTime = 0.1f, FreeHintTime = 5;

  void UpdateDummy() { updateFunc = nullptr; }
  // Makes it the current step; it rests once the play has ended.
  void StepUntilResult(engine::Action step);
  void UpdateFinger();
  void UpdateFooter();

  void Say(Wording words);
  void KeepMessageUp();
  bool CloseOnTap();
  void Hook(std::vector<CallMethod>& list, const std::string& handler);
  void HookSwap();
  void SwapSuccessTutorial();
  void Announce(const Guide& guide);
  void GuidePair(const Guide& guide);
  void GuideFirstSwap(const Guide& guide, engine::Action next);
  void AfterTurns(int turns, engine::Action next);
  void ForEachCell(const std::function<void(Block&)>& change);
  void LowerBlocks();
  void EndStep();
  void EndLesson();

  void InitTutorial001();
  void InitTutorial002();
  void InitTutorial007();
  void InitTutorial010();
  void InitTutorial015();
  void InitTutorial037();
  void TutorialSame4();
  void TutorialSame5();
  void TutorialBomb();
  void TutorialSpecial();
  void TutorialHammer();
  void TeachSpecialBlock(const Guide& make, const Guide& use, const std::string& name);
  void TeachObstacle(const Guide& guide, const char* judgeHandler, std::function<void(Block&)> raise);
  void GuideSame4(int step);
  void UpdateHammerLesson();
  void JudgeTimingTutorial001();
  void JudgeTimingTutorialSpecial();
  void JudgeTimingTutorialSpecial2();
  void JudgeTimingTutorialHammer();

  engine::Action updateFunc;  // the current step, run once a frame
  int count = 0;              // turns played
  bool swapSuccess = false;
  float fingerMoveLoopTimer = 0;
  int hammerPoint = 0;  // the stock when the hammer's lesson began
  engine::Vec3 hammerPos{0};
};
