/*
 * Turns the window's events into one state per frame. Each event is a closure in a shared queue
 * that either applies itself to the state or refuses; BeginFrame clears what lasted one frame,
 * runs closures from the front until one refuses, then works out the touch. The readers look at
 * that state alone, so between two calls of BeginFrame only shields change their answers.
 */
#include "engine/input/input.h"

#include <array>
#include <deque>
#include <functional>
#include <optional>

namespace engine::input {
namespace {

constexpr float Flick = 12;  // Less than this is a click with an unsteady hand.

struct Switch {
  bool changed() const { return down || up; }

  bool held = false, down = false, up = false;
};

struct State {
  Switch& key(Key which) { return keys[static_cast<std::size_t>(which)]; }
  // Keeps text and edits in the order typed: of "ab", Backspace, "c" in one burst, a frame takes
  // "ab" and Backspace, and "c" waits for the next.
  bool edited() { return key(Key::Backspace).down || key(Key::Enter).down; }

  // An event tells whether this frame could take it; one that could not waits, with all that follow it.
  std::deque<std::function<bool()>> queue;
  Switch button;
  std::array<Switch, 4> keys;
  Vec2 position{0, 0}, lastPosition{0, 0};
  std::optional<Touch> touch;
  float wheel = 0;
  int shields = 0;
  std::string typed, composition;
};

State state;

void QueueButton(Vec2 position, bool held) {
  state.queue.push_back([=] {
    if (state.button.changed()) return false;
    // Stays set even when the flick test below refuses: a button held at (0, 0) and released at
    // (30, 0) first shows a move of 30; in the next frame lastPosition is (30, 0), the distance is
    // 0, and the release goes through.
    state.position = position;
    // A flick can fit into one frame, and must still be seen to move before it ends.
    if (!held && state.button.held && glm::distance(position, state.lastPosition) > Flick) return false;
    if (held != state.button.held) state.button = {held, held, !held};
    return true;
  });
}

void QueueKey(Key which, bool held) {
  state.queue.push_back([=] {
    Switch& key = state.key(which);
    // A press also waits if Backspace or Enter went down in this frame; a release waits only for
    // its own key.
    if (key.changed() || (held && state.edited())) return false;
    if (held != key.held || (held && which == Key::Backspace)) key = {held, held, !held};
    return true;
  });
}

}  // namespace

std::span<const Touch> Touches() {
  // The span points into the state, and is good only until the next BeginFrame.
  return state.touch && state.shields == 0 ? std::span(&*state.touch, 1) : std::span<Touch>();
}
Vec2 PointerPosition() { return state.position; }
bool PointerDown() { return state.button.down; }
bool PointerHeld() { return state.button.held; }
bool PointerUp() { return state.button.up; }
float Wheel() { return state.wheel; }
bool KeyDown(Key key) { return state.shields == 0 && state.key(key).down; }
bool KeyHeld(Key key) { return state.shields == 0 && state.key(key).held; }
bool KeyUp(Key key) { return state.shields == 0 && state.key(key).up; }
const std::string& TypedText() { return state.typed; }
const std::string& Composition() { return state.composition; }

void RaiseShield() { ++state.shields; }
void LowerShield() { --state.shields; }
bool BackReleasedOnShield() { return state.key(Key::Back).up; }

void PressPointer(Vec2 position) { QueueButton(position, true); }
void ReleasePointer(Vec2 position) { QueueButton(position, false); }
void PressKey(Key key) { QueueKey(key, true); }
void ReleaseKey(Key key) { QueueKey(key, false); }

void MovePointer(Vec2 position) {
  state.queue.push_back([=] {
    if (state.button.changed()) return false;  // a press or a release is seen where it happened
    state.position = position;
    return true;
  });
}

void TurnWheel(float notches) {
  state.queue.push_back([=] {
    state.wheel += notches;
    return true;
  });
}

void Type(std::string_view text) {
  // The closure runs in a later BeginFrame, when the caller's text may be gone, so it holds a
  // copy.
  state.queue.push_back([text = std::string(text)] {
    if (state.edited()) return false;  // a field takes a frame's text before its keys
    state.typed += text;
    state.composition.clear();
    return true;
  });
}

void Compose(std::string_view text) {
  state.queue.push_back([text = std::string(text)] {
    state.composition = text;
    return true;
  });
}

void BeginFrame() {
  state.lastPosition = state.position;
  state.button = {state.button.held};
  for (Switch& key : state.keys) key = {key.held};
  state.wheel = 0;
  state.typed.clear();
  while (!state.queue.empty() && state.queue.front()()) state.queue.pop_front();

  // A press may come far from where the pointer last was, and that jump is no drag.
  const Vec2 delta = state.button.down ? Vec2(0) : state.position - state.lastPosition;
  const TouchPhase phase = state.button.down  ? TouchPhase::Began
                           : state.button.up  ? TouchPhase::Ended
                           : delta == Vec2(0) ? TouchPhase::Stationary
                                              : TouchPhase::Moved;
  state.touch.reset();
  // A released touch is still reported for the frame in which it ends.
  if (state.button.held || state.button.up) state.touch = Touch{0, phase, state.position, delta};
}

}  // namespace engine::input
