// The records window: four numbers from the player's history on one tab, and the 45 trophies on the other.
#pragma once

#include <string>

#include "engine/engine.h"

namespace engine {
class Label;
class ScrollView;
class Sprite;
}  // namespace engine

struct RecordIndex : engine::Component {
  engine::Ref<engine::Label> titleText, valueText;
  engine::Ref<engine::Sprite> icon;
};

struct TrophyIndex : engine::Component {
  engine::Ref<engine::Label> titleText;
  engine::Ref<engine::Sprite> trophy;
};

class RecordManager : public engine::Component {
 public:
  // "hh:mm:ss", and from a day on "d.hh:mm:ss".
  static std::string FormatPlayTime(double seconds);

  // "Record" or "Trophy".
  void SwitchTab(const std::string& tabName);

  void OnStart() override;
  void OnFrame() override;
  void Receive(engine::Message& message) override;

  engine::Ref<engine::Node> recordWindow, trophyWindow;
  engine::Ref<engine::Node> recordTabFilter, trophyTabFilter;  // dim the tab that is not current
  engine::Refs<engine::ScrollView> lists;
  engine::Ref<RecordIndex> recordIndexOriginal;
  engine::Ref<TrophyIndex> trophyIndexOriginal;
  float recordIndexHeight = 0, trophyIndexHeight = 0;

 private:
  void CreateRecords();
  void CreateTrophies();

  bool recordWindowFlag = true;
  engine::Ref<engine::Label> playTimeText;
};
