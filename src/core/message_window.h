// The popup that every screen uses. It opens and closes with an animation, blocks touches meanwhile, and tells its
// finish lists when it is done. Requests are not queued: one that comes during an animation only sets the flag.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "foundation/call_method.h"

namespace engine {
class Label;
}

class MessageWindow : public engine::Component {
 public:
  enum class TweenType { None, Scale, Slide_Right, Slide_Up, Slide_Left, Slide_Down, OpenY };

  static constexpr float OutScreenX = 480, OutScreenY = 800;

  engine::Ref<engine::Node> window;  // what is shown and animated; unset, this component's own node
  engine::Ref<engine::Label> titleLabel;
  std::string titleJp, titleEn;  // used only when both are given
  engine::Ref<engine::Label> textMesh;
  engine::Ref<engine::Node> fillter;       // the backdrop
  engine::Ref<engine::Node> endMyFillter;  // blocks touches while it animates
  TweenType openTweenType = TweenType::None, closeTweenType = TweenType::None;
  engine::Refs<engine::Node> tweenInvisibleObjects;
  // The close list runs before the window hides.
  std::vector<Halv::CallMethod> openFinishMethodList, closeFinishMethodList;
  float tweenTime = 0.5f;
  float autoCloseTime = 0;  // above 0, it closes itself this long after it has opened

  // The last request, which need not be what is on the screen.
  bool openFlag();
  void openFlag(bool open);
  void Open() { openFlag(true); }
  void Close() { openFlag(false); }

  const std::string& text() const;
  void text(std::string_view value);
  bool fillterFlag() const;
  void fillterFlag(bool shown);
  bool GetWindowActiveInHierarchy();

  void OpenTweenComplete();
  void CloseTweenComplete();

  void OnFrame() override;
  void Receive(engine::Message& message) override;

 private:
  engine::Node& WindowNode();
  void StartOpening();
  void StartClosing();

  // Where it rests, taken when it first animates.
  engine::Vec3 defaultScale, defaultPosition;
  bool first = true;
  bool openFlagValue = false;
  bool autoClosing = false;
  float autoCloseTimer = 0;
};
