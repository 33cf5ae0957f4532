/*
 * Opens and closes by scaling the node's height. Open and Close go through Animate, whose tween
 * reports by name to OpenTweenFinish or CloseTweenFinish; these call Announce, which tells the
 * listeners and sets tweenFinish again. The tweenInvisibleObjects appear once the growth has ended
 * and go as soon as closing starts.
 */
#include "core/window.h"

#include "core/nodes.h"
#include "engine/engine.h"
#include "foundation/debug.h"

namespace {

constexpr float LineScale = 0.00001f;

}  // namespace

void Window::Init() {
  node().SetActive(true);
  node().localScale = {1, 0, 1};
  SetActive(tweenInvisibleObjects, false);
}

void Window::Open() {
  if (openFlag || !tweenFinish) return;
  node().localScale = {1, LineScale, 1};
  Animate(true);
}

void Window::Close() {
  if (!openFlag || !tweenFinish) return;
  Animate(false);
  SetActive(tweenInvisibleObjects, false);
}

void Window::Animate(bool open) {
  openFlag = open;
  tweenFinish = false;
  const engine::Call done(this, open ? "OpenTweenFinish" : "CloseTweenFinish");
  engine::tween::ScaleTo(this, engine::tween::Y(open ? 1 : LineScale),
                         {.time = openCloseTime, .ease = engine::Ease::Linear, .onComplete = done});
}

void Window::OpenTweenFinish() {
  SetActive(tweenInvisibleObjects, true);
  if (openFinish) engine::Action{openFinish}();
  Announce(&SendSceneNode::openCompleteSendMethod);
}

void Window::CloseTweenFinish() {
  SetActive(tweenInvisibleObjects, false);
  Announce(&SendSceneNode::closeCompleteSendMethod);
}

void Window::Announce(std::string SendSceneNode::*method) {
  // Walks a copy, so a receiver may change sendSceneNodes while the messages go out.
  for (const SendSceneNode& entry : std::vector(sendSceneNodes)) {
    const std::string& name = entry.*method;
    if (!name.empty() && !entry.sceneNode->Send(name)) Debug::LogError(name + " has no receiver", entry.sceneNode);
  }
  // Set last, so an Open or Close that a receiver calls at once is still ignored.
  tweenFinish = true;
}

void Window::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, Init, Open, Close, OpenTweenFinish, CloseTweenFinish);
}
