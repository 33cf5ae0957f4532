// What the player is doing in this frame. The mouse is finger 0. Raw touches ignore widgets.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;  // in units from the bottom left of the screen
  Vec2 delta;     // since the last frame
};

enum class Key { Back, Menu, Backspace, Enter };

namespace input {

std::span<const Touch> Touches();
// Where the pointer is or last was, pressed or not.
Vec2 PointerPosition();
bool PointerDown();  // went down in this frame
bool PointerHeld();
bool PointerUp();
// Notches turned in this frame; positive is away from the player.
float Wheel();

bool KeyDown(Key key);
bool KeyHeld(Key key);
bool KeyUp(Key key);

// What was typed in this frame, and what the input method is still composing.
const std::string& TypedText();
const std::string& Composition();

// While something that is not the game covers the screen, the game gets no raw touches and no keys; widgets on top
// still work. Calls nest. What covers it hears the back key through BackReleasedOnShield.
void RaiseShield();
void LowerShield();
bool BackReleasedOnShield();

// For the window and the driver. Events queue up, and a frame takes at most one change of the pointer's button and of
// each key, so a click inside one frame spans two.
void PressPointer(Vec2 position);
void MovePointer(Vec2 position);
void ReleasePointer(Vec2 position);
void TurnWheel(float notches);
void PressKey(Key key);
void ReleaseKey(Key key);
void Type(std::string_view text);
void Compose(std::string_view text);
// Call before each step. Pressing a key that is held repeats it, if it is Backspace.
void BeginFrame();

}  // namespace input
}  // namespace engine
