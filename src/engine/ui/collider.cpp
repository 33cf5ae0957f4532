/*
 * Both functions choose among the boxes that SurveyPoint finds under the point: Raycast ranks
 * those of one camera, TopmostCollider takes the last of the whole list.
 */
#include "engine/ui/collider.h"

#include <tuple>

#include "engine/ui/survey.h"

namespace engine {

BoxCollider* Raycast(Vec2 screen, const Camera* camera) {
  std::vector<Seen<BoxCollider>> hits = SurveyPoint(screen).colliders;
  std::erase_if(hits, [camera](const Seen<BoxCollider>& hit) { return hit.camera != camera; });
  const auto nearest = std::ranges::max_element(hits, {}, [](const Seen<BoxCollider>& hit) {
    // Tuples compare from left to right, so nearness matters only within equal panels, and
    // sequence only breaks ties.
    return std::tuple(hit.order.panel, hit.order.nearness, hit.order.sequence);
  });
  return nearest == hits.end() ? nullptr : nearest->component;
}

BoxCollider* TopmostCollider(Vec2 screen) {
  const std::vector<Seen<BoxCollider>> hits = SurveyPoint(screen).colliders;
  return hits.empty() ? nullptr : hits.back().component;
}

}  // namespace engine
