// Moves, scales or turns a node over time:
//
//   tween::ScaleTo(window, Vec3(1), {.time = 0.3f, .ease = Ease::OutBack, .onComplete = Call(this, "Opened")});
//   tween::MoveBy(icon, tween::Y(40), {.time = 0.5f});
//
// The three kinds run side by side on one node. When a tween begins (after its delay) it replaces the older ones of
// its kind, whose completions are never sent. A tween is removed before its completion is sent, and completions come
// in the order of starting. One on a hidden node waits; one without a node does nothing.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/message.h"
#include "engine/tween/ease.h"

namespace engine::tween {

enum class Kind { Move, Scale, Rotate };
enum class Space { Local, World };

struct Options {
  float time = 1;
  float delay = 0;
  Ease ease = Ease::OutExpo;
  Space space = Space::Local;  // scales are always local
  bool unscaledTime = false;
  Action onComplete;
};

// A whole vector or some of its axes; a tween leaves the others alone.
struct Axes {
  Axes(Vec3 value) : value(value) {}
  Axes(float x, float y, float z) : value(x, y, z) {}
  Axes(Vec3 value, glm::bvec3 used) : value(value), used(used) {}

  Vec3 value;
  glm::bvec3 used{true, true, true};
};
inline Axes X(float x) { return {{x, 0, 0}, {true, false, false}}; }
inline Axes Y(float y) { return {{0, y, 0}, {false, true, false}}; }
inline Axes Z(float z) { return {{0, 0, z}, {false, false, true}}; }
inline Axes XY(float x, float y) { return {{x, y, 0}, {true, true, false}}; }

// "From" jumps to the value at once and returns to the present one. "By" adds, except ScaleBy, which multiplies.
void MoveTo(Target node, Axes to, Options options = {});
void MoveFrom(Target node, Axes from, Options options = {});
void MoveBy(Target node, Axes amount, Options options = {});
// A smooth line from the present position through the points, at an even pace.
void MoveAlong(Target node, std::vector<Vec3> path, Options options = {});
void ScaleTo(Target node, Axes to, Options options = {});
void ScaleFrom(Target node, Axes from, Options options = {});
void ScaleBy(Target node, Axes factor, Options options = {});
// In degrees, never by the shorter way round: 720 spins twice. Whole turns are taken off at the end.
void RotateTo(Target node, Axes to, Options options = {});
void RotateFrom(Target node, Axes from, Options options = {});
void RotateBy(Target node, Axes amount, Options options = {});

// That node only, not its children; nothing is sent.
void Stop(Target node, std::optional<Kind> kind = {});
// Delayed and waiting ones count.
bool IsRunning(Target node, std::optional<Kind> kind = {});

// Called by the world, once a frame.
void Step();

}  // namespace engine::tween
