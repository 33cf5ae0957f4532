/*
 * Finds the collider under the first touch that isn't canceled, classifies the touch and sends the
 * collider's node a message. The search is made afresh in each frame, so one drag can reach
 * several nodes. With no touch or no collider, event stays at Wait.
 */
#include "foundation/ui/touch_event_camera.h"

#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/ui/camera.h"
#include "engine/ui/collider.h"
#include "engine/ui/survey.h"

using engine::TouchPhase;

void TouchEventCamera::OnStart() { targetCamera = node().Get<engine::Camera>(); }

TouchEventCamera::Event TouchEventCamera::GetEvent(const engine::Touch& touch) {
  if (touch.phase == TouchPhase::Ended) return Event::Up;
  if (touch.phase == TouchPhase::Began) {
    oldScreenPosition = touch.position;
    return Event::Down;
  }
  // Measured from where the touch began, not from the last frame: on a screen 1000 high, 60 away
  // is Move, and coming back to 40 is Stationary again.
  const float strayed = glm::distance(touch.position, oldScreenPosition) / engine::ScreenHeight;
  return strayed > StationaryAdjust ? Event::Move : Event::Stationary;
}

engine::BoxCollider* TouchEventCamera::Hit(engine::Vec2 screen) const {
  if (first && first->activeInHierarchy()) {
    for (const auto& seen : engine::SurveyPoint(screen).colliders) {
      if (seen.camera == targetCamera.get() && &seen.component->node() == first.get()) return seen.component;
    }
  }
  return engine::Raycast(screen, targetCamera);
}

void TouchEventCamera::OnFrame() {
  // Indexed by Event, so the order must match the enum; the two empty entries stand for None and
  // Wait, which GetEvent never returns.
  constexpr std::string_view Messages[] = {
      "", "", "TouchEventDown", "TouchEventStationary", "TouchEventMove", "TouchEventUp"};

  event = Event::Wait;
  const auto touches = engine::input::Touches();
  const auto touch = std::ranges::find_if(touches, [](auto& it) { return it.phase != TouchPhase::Canceled; });
  if (touch == touches.end()) return;
  engine::BoxCollider* hit = Hit(touch->position);
  if (!hit) return;
  event = GetEvent(*touch);
  hit->node().Send(Messages[static_cast<int>(event)]);
}
