/*
 * Plays the conversation tied to a stage, one line per tap, with the board disabled meanwhile.
 * Open looks the talk up and creates its first row; Next adds rows until the lines run out, then
 * clears them and calls Finish. OnFixedStep scrolls the column as it grows.
 */
#include "stage/talk_event.h"

#include "board/block_manager.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "foundation/ui/touch_message.h"
#include "progression/world_manager.h"
#include "stage/stage_mode_manager.h"
#include "stage/support.h"

using namespace stage;

namespace {

constexpr int PlayerFace = 0;
constexpr float PlayerIndent = 80;
constexpr int LinesInView = 4;

const TalkEvent::EventData* FindTalk(bool afterClear) {
  if (!InWorld(WorldManager::Mode::Normal)) return nullptr;
  for (const TalkEvent::EventData& talk : TalkEvent::eventDatas()) {
    if (talk.stageNumber == WorldManager::GetStageNumber() && talk.clearEventFlag == afterClear) return &talk;
  }
  return nullptr;
}

}  // namespace

const std::vector<TalkEvent::EventData>& TalkEvent::eventDatas() {
  using Table = std::vector<EventData>;
  // Parsed once, on first use; an unreadable or malformed file gives an empty table, so no stage
  // has a talk.
  static const Table table =
      engine::FromJson<Table>(engine::ReadAsset("talks/story.json").value_or("")).value_or(Table{});
  return table;
}

void TalkEvent::Receive(engine::Message& message) { ENGINE_ANSWER(message, Next); }

void TalkEvent::Open(bool clearEventFlag) {
  Hide(indexOriginal);
  stageModeManager->blockManager->enabled(false);
  eventData = FindTalk(clearEventFlag);
  // A stage without a talk still goes through Finish, so the queued actions run and the board is
  // enabled again.
  if (!eventData) return Finish();
  Show(this);
  CreateIndex(0);
}

void TalkEvent::Next() {
  if (currentIndex + 1 < std::ssize(eventData->talks)) return CreateIndex(currentIndex + 1);
  for (TalkEventIndex* row : std::exchange(indexList, {})) row->node().Destroy();
  // Keeps the next CreateIndex from reaching into the emptied list.
  currentIndex = -1;
  Finish();
}

void TalkEvent::Finish() {
  Hide(this);
  // The list is emptied before the actions run, so each runs once even if one of them queues more.
  for (const engine::Action& action : std::exchange(finishCallMethods, {})) action();
  stageModeManager->blockManager->enabled(true);
}

void TalkEvent::CreateIndex(int indexNumber) {
  if (currentIndex >= 0) Hide(indexList[currentIndex]->okButton);
  currentIndex = indexNumber;

  // Each line needs its own entry in `faces`.
  const int face = eventData->faces.at(indexNumber);
  engine::Node& node = indexOriginal->node().Copy();
  node.localPosition += Vec3(face == PlayerFace ? PlayerIndent : 0, -indexSpanY * indexNumber, 0);
  TalkEventIndex& row = *node.Get<TalkEventIndex>();
  row.faceSprite->spriteName(faceSpriteNames.at(face));
  row.talkLabel->text(eventData->talks[indexNumber]);
  Show(node);
  indexList.push_back(row);
  tween::MoveFrom(node, tween::X(node.localPosition.x + engine::ScreenWidth));
}

void TalkEvent::OnFixedStep() {
  const auto linesAbove = std::ssize(indexList) - LinesInView;
  Vec3& at = node().localPosition;
  // With six rows, two are above the view, so the column eases up by two spans, covering 30% of
  // the remaining distance each step.
  at = linesAbove > 0 ? engine::Lerp(at, Vec3(0, linesAbove * indexSpanY, 0), 0.3f) : Vec3(0);
}
