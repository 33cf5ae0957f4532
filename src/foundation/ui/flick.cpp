/*
 * Drags a node by a temporary pivot that glides towards the finger. Touch and pointer input both
 * end in Follow, which moves the pivot one step per call; after release it glides on to the last
 * finger position and is then removed.
 */
#include "foundation/ui/flick.h"

#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/camera.h"

using namespace engine;

void Flick::OnFrame() {
  const auto touches = input::Touches();
  if (touches.empty()) return Follow(false, false, {});
  Follow(touches[0].phase == TouchPhase::Began, true, touches[0].position);
}

void Flick::MouseFlick() { Follow(input::PointerDown(), input::PointerHeld(), input::PointerPosition()); }

void Flick::Follow(bool began, bool held, Vec2 screen) {
  if (pivot) pivot->position(Lerp(pivot->position(), finishPosition, Clamp01(clock::Delta() * speed)));

  const Vec3 finger(mainCamera ? mainCamera->ScreenToWorld(screen) : ScreenToWorld(screen), 0);
  if (began) {
    if (!pivot) pivot = node().parent() ? node().parent()->AddChild("Offset") : world::NewNode("Offset");
    // A pivot left from an earlier drag would carry the node along when it jumps to the finger, so
    // the node leaves it first.
    node().SetParent(pivot->parent(), Keep::World);
    pivot->position(finger);
    node().SetParent(pivot, Keep::World);
  }
  if (!pivot) return;
  if (held) {
    finishPosition = finger;
  } else if (glm::distance(pivot->position(), finishPosition) < 0.01f) {
    node().SetParent(pivot->parent(), Keep::World);
    pivot->DestroyNow();
  }
}
