/*
 * Measures the content below the node, turns drags, wheel turns and momentum into one offset along
 * the scrolling axis, and applies it by moving the node and its clip centre in opposite
 * directions. Pointer calls arrive during the frame: a drag moves the content at once and adds to
 * the distance from which the late frame works out the speed. While nothing holds the content, the
 * late frame glides it and springs it back within its limits. The thumb is placed last, from the
 * final offset.
 */
#include "engine/ui/scroll_view.h"

#include "engine/core/clock.h"
#include "engine/scene/node.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "engine/ui/survey.h"

namespace engine {
namespace {

// Rates are per second, as exponents.
constexpr float Friction = 3.5f, EndFriction = 30, SpringRate = 14, WheelRate = 20;
constexpr float StopSpeed = 12, CatchSpeed = 400, TopSpeed = 4000;
constexpr float WheelStep = 80, StretchLength = 60, ShortestThumb = 28;

// The part of a remaining distance covered in this time. Two short frames leave as much as one of
// their joint length, so the motion does not depend on the frame rate. Rate 14 over 1/60 second
// gives about 0.21.
float Share(float rate, float seconds) { return 1 - std::exp(-rate * seconds); }

// A list is measured along its axis only, so only that row of each placement is needed. The arithmetic is Affine's
// and Enclose's, term for term, so the ends come out exactly as from the whole placement, at half the cost.
struct Row {
  float x, y, origin;

  static Row Of(const Affine& placement, int axis) {
    return {placement.x[axis], placement.y[axis], placement.origin[axis]};
  }
  Row operator*(const Affine& inner) const {
    return {x * inner.x.x + y * inner.x.y, x * inner.y.x + y * inner.y.y,
            x * inner.origin.x + y * inner.origin.y + origin};
  }
};

struct Span {
  float low, high;

  void Include(Row placement, const Rect& rect) {
    const Vec2 size = rect.size(), center = rect.center();
    const float middle = placement.x * center.x + placement.y * center.y + placement.origin;
    // Absolute values keep the length right for a rotated or mirrored child.
    const float length = std::abs(placement.x * size.x) + std::abs(placement.y * size.y);
    low = std::min(low, middle - length / 2.0f);
    high = std::max(high, middle + length / 2.0f);
  }
};

// Goes by each node's own activity, so that a list can be measured and scrolled before its window is shown.
void GrowAround(Span& content, const Node& parent, Row parentToView) {
  for (int i = 0; i < parent.ChildCount(); ++i) {
    const Node& child = parent.Child(i);
    if (!child.activeSelf()) continue;
    const Row toView = parentToView * child.LocalToParent();
    const auto include = [&](const Rect& bounds) {
      if (HasArea(bounds)) content.Include(toView, bounds);
    };
    // A clipping panel counts as its window alone. What it hides inside, such as a longer list,
    // must not lengthen this one.
    if (const Panel* panel = child.Get<Panel>(); panel && panel->clips()) {
      include(Rect::Around(panel->clipCenter, panel->clipSize));
      continue;
    }
    // A disabled widget adds nothing itself, but its children are still measured.
    if (const Widget* widget = child.Get<Widget>(); widget && widget->enabled()) include(widget->Bounds());
    GrowAround(content, child, toView);
  }
}

}  // namespace

Panel& ScrollView::panel() const {
  Panel& own = *Ref<Panel>(node().Get<Panel>());
  // Must be noted before the clip centre first moves. The other methods call panel() before they
  // read home_, which is empty until then.
  if (!home_) home_ = own.clipCenter;
  return own;
}

float ScrollView::offset() const {
  const Vec2 center = panel().clipCenter;
  return glm::dot(center - *home_, Forward());
}

void ScrollView::offset(float value) {
  StopSpring();
  MoveTo(Limits().Clamp(value));
}

void ScrollView::ResetPosition() {
  StopSpring();
  MoveTo(Limits().low);
}

void ScrollView::StopSpring() { speed_ = wheelLeft_ = dragged_ = 0; }

ScrollView::Range ScrollView::Limits() const {
  const Vec2 windowSize = panel().clipSize;
  const Rect window = Rect::Around(*home_, windowSize);
  const int axis = horizontal ? 0 : 1;
  // Starts as a point at the window's centre, so an empty list yields the limits 0 and 0.
  Span content{(*home_)[axis], (*home_)[axis]};
  GrowAround(content, node(), Row::Of({}, axis));
  const float before = horizontal ? window.min.x - content.low : content.high - window.max.y;
  const float after = horizontal ? content.high - window.max.x : window.min.y - content.low;
  constexpr float Slack = 0.5f;
  // For a vertical window 200 high around 0 and content from 100 down to -300, before is 0 and
  // after is 200, so with a padding of 4 the range is 0 to 204. An overhang of half a unit or less
  // does not scroll.
  return {before > Slack ? -before - padding : 0, after > Slack ? after + padding : 0};
}

void ScrollView::MoveTo(float value) {
  const Vec2 step = Forward() * (value - offset());
  panel().clipCenter += step;
  // The step is in the node's own units, while localPosition is in its parent's, so it is
  // converted first.
  node().localPosition -= Vec3(node().LocalToParent().Direction(step), 0);
}

bool ScrollView::Grab() {
  // Read before StopSpring, which clears the speed.
  const bool fast = std::abs(speed_) > CatchSpeed;
  StopSpring();
  held_ = true;
  return fast;
}

void ScrollView::Drag(Vec2 delta) {
  const Range limits = Limits();
  if (limits.low == limits.high) return;
  // Negated because the content follows the finger: dragging a vertical list up by 10 raises the
  // offset by 10.
  const float step = -glm::dot(NodeToScreen(node()).Inverse().Direction(delta), Forward());
  // Past an end the content follows less and less. Undo that give, move, and apply it again.
  const float shown = offset() - limits.Clamp(offset());
  const float pulled =
      offset() - shown + std::copysign(std::expm1(std::abs(shown) / StretchLength), shown) * 2 * StretchLength + step;
  const float beyond = pulled - limits.Clamp(pulled);
  // Near the end the content moves half as far as the finger, then ever less: a pull of 120 beyond
  // shows as about 42.
  MoveTo(pulled - beyond + std::copysign(std::log1p(std::abs(beyond) / (2 * StretchLength)), beyond) * StretchLength);
  dragged_ += step;
}

void ScrollView::TurnWheel(float notches) {
  speed_ = 0;
  // The target is clamped, not the step, and counts what earlier notches still owe. From offset 0
  // with limits 0 to 204, three quick notches of -1 aim at 80, 160 and 204.
  wheelLeft_ = Limits().Clamp(offset() + wheelLeft_ - notches * WheelStep) - offset();
}

void ScrollView::Glide(Range limits, float seconds) {
  // The last half unit is taken at once, as a share of the rest would never quite finish.
  const float wheeled = std::abs(wheelLeft_) < 0.5f ? wheelLeft_ : wheelLeft_ * Share(WheelRate, seconds);
  wheelLeft_ -= wheeled;
  float position = offset() + wheeled + speed_ * seconds;
  const float beyond = position - limits.Clamp(position);
  speed_ *= 1 - Share(beyond == 0 ? Friction : EndFriction, seconds);
  if (std::abs(speed_) < StopSpeed) speed_ = 0;
  position -= std::abs(beyond) < 0.5f ? beyond : beyond * Share(SpringRate, seconds);
  // Content that has become short goes straight back to the start.
  MoveTo(limits.low == limits.high ? 0 : position);
}

void ScrollView::OnLateFrame() {
  const float seconds = clock::UnscaledDelta();
  const Range limits = Limits();
  // A finger that rests before letting go feeds in zeros, and each such frame takes off 40% of the
  // speed, so the list is not flung. The second test catches a drag released within the same
  // frame.
  if (seconds > 0 && (held_ || dragged_ != 0)) {
    speed_ = Lerp(speed_, std::clamp(std::exchange(dragged_, 0) / seconds, -TopSpeed, TopSpeed), 0.4f);
  } else {
    Glide(limits, seconds);
  }
  if (thumb) PlaceThumb(limits);
}

void ScrollView::OnDisable() {
  held_ = false;
  StopSpring();
}

void ScrollView::PlaceThumb(Range limits) {
  const float travel = limits.high - limits.low;
  thumb->enabled(travel > 0);
  if (travel <= 0) return;
  const int axis = horizontal ? 0 : 1;
  const float window = panel().clipSize[axis];
  // The thumb is to the window as the window is to the whole: a window of 200 with a travel of 200
  // gives 100.
  const float length = std::max(window * window / (window + travel), ShortestThumb);
  if (thumb->size == Vec2(0)) thumb->UseNaturalSize();
  thumb->size[axis] = std::round(length);

  // Clamped so that the thumb stays on its track while the content is stretched past an end.
  const float share = Clamp01((offset() - limits.low) / travel);
  const Vec2 center = panel().clipCenter + Forward() * (share - 0.5f) * (window - length);
  Node& handle = thumb->node();
  const Affine toParent = handle.parent() ? handle.parent()->LocalToWorld().Inverse() : Affine{};
  handle.localPosition[axis] = (toParent * (node().LocalToWorld() * center) - thumb->Bounds().center())[axis];
}

}  // namespace engine
