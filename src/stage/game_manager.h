// The base of a play: it sets the board up, turns releases into score, and holds the play while a popup is open.
#pragma once

#include "engine/scene/node.h"

class BlockManager;
class Effect;
class MessageWindow;
class ResultWindow;
class Score;
class TimeGauge;

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class GameManager : public engine::Component {
 public:
  void OnEnable() override { Init(); }
  void OnStart() override { Init(); }
  void OnFrame() override { UpdateMenuWindow(); }

  void Init();
  void InitWindow();
  void InitBlockReleaseBonus();
  void InitBlockManager();
  // Run by the board after each step of a cascade.
  void BlockReleaseBonus();

  // Holds the board and the clock. A battle is never held.
  void Stop();
  void StopFinish();
  void UpdateMenuWindow();

  engine::Ref<BlockManager> blockManager;
  engine::Ref<ResultWindow> resultWindow;
  engine::Ref<engine::Sprite> resultLogo;
  engine::Ref<engine::Label> stageNoLabel;
  engine::Ref<MessageWindow> menuWindow;
  bool timeStopTemp = true;  // a popup that never called Stop must not start the clock as it closes
  engine::Ref<TimeGauge> timeGauge;
  engine::Ref<engine::Label> timeInfLabel;
  engine::Ref<Score> score;
  engine::Ref<Effect> effect;
  bool resultFlag = false;  // the play has ended, or a battle is still counting down

 private:
  bool bonusHooked = false;
};
