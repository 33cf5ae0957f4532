// The story's window: the stage's scenery with the lines of a conversation on it.
#include "foundation/ui/touch_message.h"
#include "scenes/stage/stage.h"
#include "stage/stage_mode_manager.h"
#include "stage/talk_event.h"

namespace scenes {

void BuildTalk(kit::View root, StageModeManager& play, std::string_view scenery) {
  // The backdrop and the clipped lines are separate children here, so the scenery isn't cut off by
  // the clip.
  const kit::View layer = root.Panel("Story", StageLayer::Talk);
  const kit::View backdrop = layer.Blocker("Backdrop").Hidden();
  backdrop.Sprite(scenery);
  backdrop.Plate("ribbon", {0, 322}, {260, 56}).Label({0, 4}, {"ストーリー", "Story"}, kit::Bright.Size(24));
  kit::Bob(backdrop.Icon("cat1", {150, -326}, 110).node(), {0, 3});

  // The talk's own node scrolls behind this clip.
  const kit::View view = layer.Panel("View", 1);
  // Four lines fit, with 24 to spare. The centre lies 12 lower, so all of that goes to the bottom:
  // the top edge stays at twice indexSpanY, and the last line's button, which hangs below its
  // bubble, has room.
  view.node().Get<engine::Panel>()->clipSize = {engine::ScreenWidth, 4 * TalkEvent::indexSpanY + 24};
  view.node().Get<engine::Panel>()->clipCenter = {0, -12};
  const kit::View lines = view.Group("Talk");
  auto& talk = lines.Add<TalkEvent>();
  talk.stageModeManager = play;
  play.talkEvent = talk;
  // Shows the backdrop just while the talk is shown. The action sits on the layer because it
  // doesn't run on a hidden node, and the backdrop starts hidden.
  AfterEachFrame(layer, [backdrop = engine::Ref(&backdrop.node()), lines = engine::Ref(&lines.node())] {
    backdrop->SetActive(lines->activeSelf());
  });

  // A hidden pattern line, given to the talk as indexOriginal. The group's -40 and the bubble's 40
  // cancel out, which centres the bubble and leaves the face to its left.
  const kit::View row = lines.Group("Line", {-40, 180}).Hidden();
  auto& index = row.Add<TalkEventIndex>();
  row.Sprite("bubble", {40, 0}, {296, 100});
  row.Sprite("bubble_tail", {-112, -4}).node().localAngles.z = -90;
  index.faceSprite = row.Icon("", {-151, 0}, 78);
  index.talkLabel = row.Label({-94, 1}, {}, kit::Body.Size(17).Left(), {272, 84});
  index.talkLabel->wrap = false;
  index.okButton = row.Button(kit::Go, {148, -50}, "OK", {72, 44}).Sends(talk, "Next").touch();
  talk.indexOriginal = index;
}

}  // namespace scenes
