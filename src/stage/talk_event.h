// The story: short conversations before and after some Normal stages, shown line under line while the board waits.
// The lines, in assets/talks/, are Japanese in either language.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/io/record.h"
#include "engine/scene/node.h"

class StageModeManager;
class TouchMessage;

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One line of a conversation.
class TalkEventIndex : public engine::Component {
 public:
  engine::Ref<engine::Sprite> faceSprite;
  engine::Ref<engine::Label> talkLabel;
  engine::Ref<TouchMessage> okButton;
};

class TalkEvent : public engine::Component {
 public:
  struct EventData {
    int stageNumber = -1;
    bool clearEventFlag = false;  // told after the clear, not before the play
    std::vector<int> faces;       // for each line, an index into `faceSpriteNames`
    std::vector<std::string> talks;
    RECORD_FIELDS(stageNumber, clearEventFlag, faces, talks)
  };

  static constexpr float indexSpanY = 120;
  static constexpr std::array<std::string_view, 8> faceSpriteNames = {
      "chara_user", "chara_normal_1", "chara_normal2_1", "chara_1", "chara_2", "chara_3", "chara_4", "chara_5"};
  static const std::vector<EventData>& eventDatas();

  void OnFixedStep() override;
  void Receive(engine::Message& message) override;

  // Without a conversation for this stage and moment it finishes at once.
  void Open(bool clearEventFlag);
  void Next();

  engine::Ref<StageModeManager> stageModeManager;
  engine::Ref<TalkEventIndex> indexOriginal;
  engine::Refs<TalkEventIndex> indexList;
  std::vector<engine::Action> finishCallMethods;  // run once, when the talk ends

 private:
  void CreateIndex(int indexNumber);
  void Finish();

  const EventData* eventData = nullptr;
  int currentIndex = -1;
};
