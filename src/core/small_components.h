// Small components that scenes attach to widgets.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace engine {
class Camera;
class Label;
class WidgetTween;
}  // namespace engine

// Keeps the separators of the backup's texts out of what the player types. Put it on a text field's node.
class InputCheckIllegal : public engine::Component {
 public:
  static constexpr std::string_view IllegalList = "&_";

  void CheckIllegal();
  // Strips the caller's text too.
  static std::string CheckIllegalReflect(std::string& text);

  void OnCreate() override;
  void Receive(engine::Message& message) override;
};

// Keeps a label in the language of texts. An empty wording leaves the label as it is.
class LocalizeText : public engine::Component {
 public:
  engine::Ref<engine::Label> targetLabel;  // unset: its own node's
  std::string jpString, usString;

  void OnEnable() override;
  void OnFrame() override;
};

// Keeps its node's label on one line, whoever writes to it.
class LabelEraseNewLine : public engine::Component {
 public:
  void OnStart() override;
  void OnFrame() override;

 private:
  engine::Ref<engine::Label> label;
};

// Mirrors one label in another.
class InputName : public engine::Component {
 public:
  engine::Ref<engine::Label> textMesh, sourceLabel;

  void OnFrame() override;
};

// What a button can do to a node without a component of its own.
class WidgetEvent : public engine::Component {
 public:
  engine::Ref<engine::WidgetTween> tweener;

  void ActiveSwitch() { node().SetActive(!node().activeSelf()); }
  void ActiveTrue() { node().SetActive(true); }
  void ActiveFalse() { node().SetActive(false); }
  void TweenPlayForward();
  void TweenPlayReverse();

  void Receive(engine::Message& message) override;
};

// Fits its node's camera into the part of the screen between two markers, at the scale of the camera that sees them.
class ViewportCustom : public engine::Component {
 public:
  engine::Ref<engine::Camera> sourceCamera;  // unset: the screen's own
  engine::Ref<engine::Node> topLeft, bottomRight;
  float fullSize = 1;

  void OnStart() override;
  void OnLateFrame() override;

 private:
  engine::Ref<engine::Camera> mCam;
};

// Shows its nodes one at a time, in turn.
class TestAnimation : public engine::Component {
 public:
  engine::Refs<engine::Node> animationList;
  float changeTime = 1;
  int index = 0;

  void OnStart() override;
  void OnFrame() override;

 private:
  float timer = 0;
};

// A preview of the cat's poses, driven by the keys I, W, S and E.
class AnimationTest : public engine::Component {
 public:
  engine::Ref<engine::Node> catStand, catdiagonal, catFront, catSide, catStandUp;

  void OnFrame() override;
};
