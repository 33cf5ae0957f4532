#include "foundation/ui/touch_event_camera.h"

#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/ui/camera.h"
#include "engine/ui/collider.h"

using engine::TouchPhase;

void TouchEventCamera::OnStart() { targetCamera = node().Get<engine::Camera>(); }

TouchEventCamera::Event TouchEventCamera::GetEvent(const engine::Touch& touch) {
  if (touch.phase == TouchPhase::Ended) return Event::Up;
  if (touch.phase == TouchPhase::Began) {
    oldScreenPosition = touch.position;
    return Event::Down;
  }
  const float strayed = glm::distance(touch.position, oldScreenPosition) / engine::ScreenHeight;
  return strayed > StationaryAdjust ? Event::Move : Event::Stationary;
}

void TouchEventCamera::OnFrame() {
  constexpr std::string_view Messages[] = {
      "", "", "TouchEventDown", "TouchEventStationary", "TouchEventMove", "TouchEventUp"};

  event = Event::Wait;
  const auto touches = engine::input::Touches();
  const auto touch = std::ranges::find_if(touches, [](auto& it) { return it.phase != TouchPhase::Canceled; });
  if (touch == touches.end()) return;
  engine::BoxCollider* hit = engine::Raycast(touch->position, targetCamera);
  if (!hit) return;
  event = GetEvent(*touch);
  hit->node().Send(Messages[static_cast<int>(event)]);
}
