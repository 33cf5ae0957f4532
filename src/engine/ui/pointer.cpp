/*
 * Turns the pointer's state in each frame into one gesture that lasts from press to release. The
 * press surveys what lies under the pointer and fixes the collider, its listeners and the scroll
 * views; later movement goes to those same ones, wherever the pointer has got to. A drag or a
 * caught glide cancels the click. The wheel stands apart from the gesture and is surveyed afresh
 * when it turns.
 */
#include "engine/ui/pointer.h"

#include <optional>
#include <ranges>

#include "engine/core/fault.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/ui/collider.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/survey.h"
#include "engine/ui/text_field.h"

namespace engine {
namespace {

// Measured from the press. Until it is reached the last position stays put, so no distance is
// lost: moves of 5 and then 8 the same way arrive as one drag of 13.
constexpr float DragThreshold = 12;

// Those around the topmost collider, innermost first; or a view whose bare background lies in front of it.
Refs<ScrollView> ScrollViewsIn(const Touchables& under) {
  const Seen<BoxCollider>* top = under.colliders.empty() ? nullptr : &under.colliders.back();
  Refs<ScrollView> views;
  for (const Seen<ScrollView>& view : std::views::reverse(under.scrollViews)) {
    const bool around = top && top->component->node().IsInside(view.component->node());
    // The second case can only supply the first entry. With no collider at all, that leaves one
    // view.
    if (around || (views.empty() && (!top || view.order > top->order))) views.emplace_back(view.component);
  }
  return views;
}

// One touch, from its press to its release.
class Gesture {
 public:
  explicit Gesture(Vec2 position) : last_(position) {
    const Touchables under = SurveyPoint(position);
    views_ = ScrollViewsIn(under);
    // Written with &= so that each view is grabbed, even after one has already ruled out the
    // click.
    for (ScrollView* view : views_) clicks_ &= !view->Grab();
    if (!under.colliders.empty()) collider_ = under.colliders.back().component;

    TextField* field = TextField::Selected();
    if (field && (!collider_ || &collider_->node() != &field->node())) Guard([field] { field->selected(false); });
    if (!collider_) return;
    for (const auto& component : collider_->node().components()) {
      if (component->running() && dynamic_cast<PointerListener*>(component.get())) listeners_.emplace_back(*component);
    }
    Tell([](PointerListener& listener) { listener.OnPress(true); });
  }

  void MoveTo(Vec2 position) {
    const Vec2 delta = position - last_;
    if (delta == Vec2(0) || (!dragging_ && glm::length(delta) < DragThreshold)) return;
    dragging_ = true;
    clicks_ = false;
    last_ = position;
    Tell([delta](PointerListener& listener) { listener.OnDrag(delta); });
    for (ScrollView* view : views_) {
      if (view && view->running()) view->Drag(delta);
    }
  }

  void End(Vec2 position) {
    for (ScrollView* view : views_) {
      if (view) view->Release();
    }
    // Whoever heard the press hears its end, even if it has been hidden since.
    for (const Ref<Component>& listener : listeners_) {
      if (listener) Guard([&] { dynamic_cast<PointerListener&>(*listener).OnPress(false); });
    }
    // A click needs the same collider on top at release, so sliding off it or covering it in the
    // meantime cancels the click.
    if (clicks_ && collider_ && TopmostCollider(position) == collider_.get()) {
      Tell([](PointerListener& listener) { listener.OnClick(); });
    }
  }

 private:
  template <class Function>
  void Tell(Function function) {
    for (const Ref<Component>& listener : listeners_) {
      // Asked again before each call, since an earlier listener may have stopped this one.
      if (listener && listener->running()) Guard([&] { function(dynamic_cast<PointerListener&>(*listener)); });
    }
  }

  Ref<BoxCollider> collider_;
  Refs<Component> listeners_;
  Refs<ScrollView> views_;
  Vec2 last_;
  bool dragging_ = false;
  bool clicks_ = true;
};

}  // namespace

void RoutePointer() {
  static std::optional<Gesture> gesture;
  const Vec2 position = input::PointerPosition();
  if (input::PointerDown()) gesture.emplace(position);
  if (gesture) gesture->MoveTo(position);
  // Comes after the press and the move, so a tap that goes down and up within one frame still gets
  // its press, release and click.
  if (gesture && input::PointerUp()) {
    gesture->End(position);
    gesture.reset();
  }
  if (input::Wheel() == 0) return;
  const Refs<ScrollView> views = ScrollViewsIn(SurveyPoint(position));
  if (!views.empty()) views.front()->TurnWheel(input::Wheel());
}

}  // namespace engine
