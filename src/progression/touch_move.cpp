/*
 * Turns touches and wheel notches into camera moves, then pulls the result back inside the map.
 * Drags and zooms may overshoot, because CheckDisplay comes last in every frame, even while a
 * popup keeps input out.
 */
#include "progression/touch_move.h"

#include "core/message_window.h"
#include "engine/ui/camera.h"
#include "engine/ui/sprite.h"
#include "foundation/ui/circle_rotation.h"
#include "progression/world_manager.h"

using engine::TouchPhase;
using engine::Vec2;

namespace {

constexpr float SizePerPinchUnit = 0.0075f;
constexpr float SizePerWheelNotch = 0.1f;

bool Steady(const engine::Touch& touch) {
  return touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary;
}

}  // namespace

void TouchMove::OnCreate() { CircleRotation::InvalidObjectList.emplace_back(this); }

void TouchMove::OnDestroy() {
  // Clears out dead entries along with its own.
  std::erase_if(CircleRotation::InvalidObjectList, [this](const auto& entry) { return !entry || entry.get() == this; });
}

// The carousel switches the camera off while a finger is on it, often in the frame that finger lands: what the finger
// does meanwhile is no drag or pinch of the map.
void TouchMove::OnDisable() {
  catchLost = true;
  pinchFlag = false;
}

void TouchMove::OnStart() {
  const Vec2 fit = background->size / view.size();
  // The tighter side decides: a 2000 x 3000 map under an 800 x 1000 view gives 2.5 and 3, so 2.5
  // is the widest zoom.
  MaxSize = std::min(fit.x, fit.y);
  messageWindowList = engine::world::FindAll<MessageWindow>(engine::Search::All);
  camera->orthographicSize = WorldManager::GetStageStarsCount(WorldManager::Mode::Normal) > 0 ? InitSize : FirstSize;
}

void TouchMove::OnFrame() {
  const auto showing = [](const auto& window) { return window && window->GetWindowActiveInHierarchy(); };
  if (std::ranges::any_of(messageWindowList, showing)) {
    prevMessageFlag = true;
  } else {
    if (const float notches = engine::input::Wheel(); notches != 0) Zoom(-notches * SizePerWheelNotch);
    UpdateCatch(engine::input::Touches());
  }
  CheckDisplay();
}

void TouchMove::UpdateCatch(std::span<const engine::Touch> touches) {
  if (touches.empty()) {
    pinchFlag = false;
    return;
  }
  const Vec2 touchPos = touches[0].position;
  // Anchoring at the finger makes this frame's shift zero, so the map does not jump from an
  // outdated catchPos.
  if (touches[0].phase == TouchPhase::Began || prevMessageFlag || std::exchange(catchLost, false)) catchPos = touchPos;
  if (std::exchange(prevMessageFlag, false)) pinchStopFrame = 2;
  if (touches.size() > 1) return Pinch(touches[0], touches[1]);

  // After a pinch the remaining finger may be the other one, so the drag starts from where it is.
  if (std::exchange(pinchFlag, false)) catchPos = touchPos;
  // The camera moves against the finger, so the map follows it. At size 1.3, 10 units of finger
  // move it 13.
  camera->node().localPosition -= engine::Vec3((touchPos - catchPos) * Size(), 0);
  catchPos = touchPos;
}

void TouchMove::Pinch(const engine::Touch& first, const engine::Touch& second) {
  const float now = glm::distance(first.position, second.position);
  if (!Steady(first) || !Steady(second)) {
    pinchStopFrame = 1;
  } else if (pinchStopFrame > 0) {
    --pinchStopFrame;
  } else if (pinchFlag && now != distance) {
    Zoom((distance - now) * SizePerPinchUnit);
  }
  // Kept up to date in skipped frames too, so zooming resumes from the last gap. Spreading from
  // 200 to 240 changes the size by -40 * 0.0075 = -0.3.
  distance = now;
  pinchFlag = true;
}

void TouchMove::Zoom(float by) {
  camera->orthographicSize = std::max(MinSize + MinSizeMinus, std::min(camera->orthographicSize + by, MaxSize));
}

void TouchMove::CheckDisplay() {
  if (float& size = camera->orthographicSize; !pinchFlag && size < MinSize) {
    // From 0.75 the first step is 0.25 * 0.2 = 0.05. Tiny steps snap to MinSize, which ends the
    // approach.
    const float step = (MinSize - size) * Ineritia;
    size = step < 0.00001f ? MinSize : size + step;
  }
  // Rounding can leave the view a hair larger than the map at the widest zoom.
  const float size = Size();
  const Vec2 room = glm::max((background->size - view.size() * size) / 2.0f, Vec2(0));
  const Vec2 offset = view.center() * size;
  engine::Vec3& place = camera->node().localPosition;
  // Clamps the centre of the open view, not of the screen, hence the offset added and taken off
  // again.
  place = {glm::clamp(Vec2(place) + offset, -room, room) - offset, place.z};
}

float TouchMove::Size() const { return camera->orthographicSize == 0 ? 1 : camera->orthographicSize; }
