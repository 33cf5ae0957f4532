/*
 * Shows and hides a popup window with an optional animation. A request goes through openFlag,
 * which notes it, blocks touches and starts the opening or closing; the animation reports its end
 * by name through Receive to OpenTweenComplete or CloseTweenComplete. Those run the finish lists
 * and release the touches. Without an animation they are called directly. The resting scale and
 * position are recorded once and every animation is measured from them.
 */
#include "core/message_window.h"

#include "core/main_manager.h"
#include "core/nodes.h"
#include "engine/engine.h"
#include "engine/ui/label.h"

namespace {

using engine::Ease;
using engine::Vec3;
using TweenType = MessageWindow::TweenType;
namespace tween = engine::tween;

constexpr float ShrunkScale = 0.1f;
constexpr float FlatScale = 0.00001f;

// From the resting place to where a slide begins and ends; nothing for the other animations.
std::optional<Vec3> SlideOffset(TweenType type) {
  switch (type) {
    case TweenType::Slide_Right: return Vec3(MessageWindow::OutScreenX, 0, 0);
    case TweenType::Slide_Left: return Vec3(-MessageWindow::OutScreenX, 0, 0);
    case TweenType::Slide_Up: return Vec3(0, MessageWindow::OutScreenY, 0);
    case TweenType::Slide_Down: return Vec3(0, -MessageWindow::OutScreenY, 0);
    default: return std::nullopt;
  }
}

// An offset has just one axis that is not 0, so only that one is animated: Slide_Right, with 480
// in x, moves x and leaves y alone.
tween::Axes Along(Vec3 offset, Vec3 to) { return offset.x != 0 ? tween::X(to.x) : tween::Y(to.y); }

void BlockTouches(bool block) {
  if (MainManager::instance) MainManager::instance->DisplayFillter(block);
}

// By index, since a hook may add to the list or empty it.
void CallAll(const std::vector<Halv::CallMethod>& list) {
  for (size_t i = 0; i < list.size(); ++i) list[i].Call();
}

}  // namespace

engine::Node& MessageWindow::WindowNode() {
  if (!window) window = node();
  return *window;
}

bool MessageWindow::openFlag() {
  // Before the window is first resolved there has been no request, so the answer is whether the
  // node is active.
  if (!window) openFlagValue = WindowNode().activeSelf();
  return openFlagValue;
}

void MessageWindow::openFlag(bool open) {
  openFlagValue = open;
  if (WindowNode().activeSelf() == open) return;

  SetActive(endMyFillter, true);
  BlockTouches(true);
  // The touch blocking just switched on is taken off by the completion of the animation that is
  // already running.
  if (tween::IsRunning(window)) return;

  // Must happen before StartOpening moves or shrinks the window, or the displaced state would be
  // taken for the resting one.
  if (std::exchange(first, false)) {
    defaultScale = window->localScale;
    defaultPosition = window->localPosition;
  }
  SetActive(tweenInvisibleObjects, false);
  open ? StartOpening() : StartClosing();
}

void MessageWindow::StartOpening() {
  const engine::Call done(this, "OpenTweenComplete");
  const tween::Options overshoot{.time = tweenTime, .ease = Ease::OutBack, .onComplete = done};
  if (const auto offset = SlideOffset(openTweenType)) {
    // Opening starts displaced and ends at rest; StartClosing uses the same offset the other way
    // round.
    window->localPosition = defaultPosition + *offset;
    tween::MoveTo(window, Along(*offset, defaultPosition), overshoot);
  } else if (openTweenType == TweenType::Scale) {
    window->localScale = Vec3(ShrunkScale);
    tween::ScaleTo(window, defaultScale, overshoot);
  } else if (openTweenType == TweenType::OpenY) {
    window->localScale = {1, FlatScale, 1};
    tween::ScaleTo(window, tween::Y(1), {.time = tweenTime, .ease = Ease::Linear, .onComplete = done});
  } else {
    OpenTweenComplete();
  }
  window->SetActive(true);
  fillterFlag(true);
}

void MessageWindow::StartClosing() {
  const engine::Call done(this, "CloseTweenComplete");
  const tween::Options pullBack{.time = tweenTime, .ease = Ease::InBack, .onComplete = done};
  if (const auto offset = SlideOffset(closeTweenType)) {
    window->localPosition = defaultPosition;
    tween::MoveTo(window, Along(*offset, defaultPosition + *offset), pullBack);
  } else if (closeTweenType == TweenType::Scale) {
    window->localScale = defaultScale;
    tween::ScaleTo(window, Vec3(ShrunkScale), pullBack);
  } else if (closeTweenType == TweenType::OpenY) {
    tween::ScaleTo(window, tween::Y(FlatScale), {.time = tweenTime, .ease = Ease::Linear, .onComplete = done});
  } else {
    CloseTweenComplete();
  }
}

void MessageWindow::OpenTweenComplete() {
  SetActive(endMyFillter, false);
  CallAll(openFinishMethodList);
  SetActive(tweenInvisibleObjects, true);
  // Counted from the end of the opening, so the animation does not shorten the time the window can
  // be read.
  autoCloseTimer = autoCloseTime;
  autoClosing = autoCloseTime > 0;
  BlockTouches(false);
}

void MessageWindow::CloseTweenComplete() {
  fillterFlag(false);
  SetActive(endMyFillter, false);
  CallAll(closeFinishMethodList);
  SetActive(tweenInvisibleObjects, false);
  // The window is hidden before its scale or position is reset, so the jump back is not seen.
  WindowNode().SetActive(false);
  // Undone out of sight, since the opening may be another kind of animation.
  if (!first && SlideOffset(closeTweenType)) {
    window->localPosition = defaultPosition;
  } else if (!first && closeTweenType != TweenType::None) {
    window->localScale = defaultScale;
  }
  BlockTouches(false);
}

const std::string& MessageWindow::text() const { return textMesh->text(); }

void MessageWindow::text(std::string_view value) { textMesh->text(value); }

bool MessageWindow::fillterFlag() const { return fillter && fillter->activeSelf(); }

void MessageWindow::fillterFlag(bool shown) { SetActive(fillter, shown); }

bool MessageWindow::GetWindowActiveInHierarchy() { return WindowNode().activeInHierarchy(); }

void MessageWindow::OnFrame() {
  if (autoClosing && (autoCloseTimer -= engine::clock::Delta()) < 0) {
    // Cleared first, so the timer asks for only one closing each time the window opens.
    autoClosing = false;
    Close();
  }
  if (titleLabel && !titleJp.empty() && !titleEn.empty()) {
    // Set every frame, so a change of language shows while the window is open.
    titleLabel->text(MainManager::Japanese(false) ? titleJp : titleEn);
  }
}

void MessageWindow::Receive(engine::Message& message) {
  // The two completion names must match the strings given to engine::Call, or an animation would
  // end without releasing the touches.
  ENGINE_ANSWER(message, Open, Close, OpenTweenComplete, CloseTweenComplete);
}
