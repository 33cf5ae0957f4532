/*
 * Each component here works alone, on its own node or on the ones it is given. Those that keep or
 * mirror a label poll it every frame, so they catch a change whoever made it, while
 * InputCheckIllegal reacts to its field's change event and WidgetEvent to messages. ViewportCustom
 * recomputes its camera each late frame, and the two animation previews switch nodes on and off.
 */
#include "core/small_components.h"

#include "core/main_manager.h"
#include "core/nodes.h"
#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/ui/camera.h"
#include "engine/ui/frame_animator.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "engine/ui/widget_tween.h"

void InputCheckIllegal::OnCreate() {
  if (auto* field = node().Get<engine::TextField>()) field->onChange += engine::Call(this, "CheckIllegal");
}

// The round set off by its own write finds nothing left to strip and stops: "a&b" is written as
// "ab", which then equals the field.
void InputCheckIllegal::CheckIllegal() {
  auto* field = node().Get<engine::TextField>();
  if (!field) return;
  std::string text = field->value();
  // Writing the field fires its change event again.
  if (CheckIllegalReflect(text) != field->value()) field->value(text);
}

std::string InputCheckIllegal::CheckIllegalReflect(std::string& text) {
  // Going byte by byte is fine for UTF-8, as neither character can occur inside a longer one.
  std::erase_if(text, [](char character) { return IllegalList.find(character) != std::string_view::npos; });
  return text;
}

void InputCheckIllegal::Receive(engine::Message& message) { ENGINE_ANSWER(message, CheckIllegal); }

void LocalizeText::OnEnable() {
  if (!targetLabel) targetLabel = node().Get<engine::Label>();
  OnFrame();
}

void LocalizeText::OnFrame() {
  const std::string& text = MainManager::Japanese(false) ? jpString : usString;
  if (targetLabel && !text.empty()) targetLabel->text(text);
}

void LabelEraseNewLine::OnStart() { label = node().Get<engine::Label>(); }

void LabelEraseNewLine::OnFrame() {
  std::string text = label->text();
  if (std::erase(text, '\n') + std::erase(text, '\r') > 0) label->text(text);
}

void InputName::OnFrame() { textMesh->text(sourceLabel->text()); }

void WidgetEvent::TweenPlayForward() {
  if (tweener) tweener->PlayForward();
}

void WidgetEvent::TweenPlayReverse() {
  if (tweener) tweener->PlayReverse();
}

void WidgetEvent::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, ActiveSwitch, ActiveTrue, ActiveFalse, TweenPlayForward, TweenPlayReverse);
}

void ViewportCustom::OnStart() { mCam = node().Get<engine::Camera>(); }

void ViewportCustom::OnLateFrame() {
  if (!topLeft || !bottomRight) return;
  const auto shareOfScreen = [&](const engine::Node& marker) {
    const engine::Vec2 world(marker.position());
    const engine::Vec2 point = sourceCamera ? sourceCamera->WorldToScreen(world) : engine::WorldToScreen(world);
    return point / engine::Vec2(engine::ScreenWidth, engine::ScreenHeight);
  };
  const engine::Vec2 tl = shareOfScreen(*topLeft), br = shareOfScreen(*bottomRight);
  mCam->viewport = {{tl.x, br.y}, {br.x, tl.y}};

  const engine::Vec2 source = sourceCamera ? sourceCamera->viewport.size() : engine::Vec2(1);
  // The size follows the height of the cut: from 0.9 down to 0.4 gives half of fullSize. A source
  // viewport 1 wide and 0.8 high makes that 0.5 / 0.8 = 0.625 of it; one taller than wide counts
  // as 1.
  mCam->orthographicSize = fullSize * (tl.y - br.y) / (source.y > source.x ? 1 : source.y);
}

void TestAnimation::OnStart() {
  for (int i = 0; i < std::ssize(animationList); ++i) SetActive(animationList[i], i == index);
}

void TestAnimation::OnFrame() {
  timer += engine::clock::Delta();
  if (timer < changeTime) return;
  timer = 0;
  if (++index >= std::ssize(animationList)) index = 0;
  // OnStart only shows the node at index and hides the others, so it can run again.
  OnStart();
}

void AnimationTest::OnFrame() {
  const std::string& typed = engine::input::TypedText();
  const size_t at = typed.find_first_of("iwse");
  if (at == std::string::npos) return;

  const char key = typed[at];
  SetActive(catStand, key == 'i');
  SetActive(catdiagonal, key != 'i');
  SetActive(catFront, false);
  SetActive(catSide, false);
  // S leaves catStandUp as it was; the other three keys hide it.
  if (key != 's') SetActive(catStandUp, false);
  if (key == 's' || key == 'e') {
    if (auto* animator = catdiagonal->Get<engine::FrameAnimator>()) animator->Play(key == 's' ? "Sleep" : "Eat");
  }
}
