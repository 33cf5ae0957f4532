#include "engine/ui/survey.h"

#include <algorithm>
#include <optional>

#include "engine/scene/world.h"
#include "engine/ui/camera.h"
#include "engine/ui/collider.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"

namespace engine {
namespace {

Affine ScreenView() { return {{1, 0}, {0, 1}, WorldToScreen({0, 0})}; }
Rect WholeScreen() { return {{0, 0}, {ScreenWidth, ScreenHeight}}; }
Rect Overlap(const Rect& a, const Rect& b) { return {glm::max(a.min, b.min), glm::min(a.max, b.max)}; }

int DepthOf(const BoxCollider& box) {
  const Widget* widget = box.node().Get<Widget>();
  return widget ? widget->depth : 0;
}

// What a node inherits from those above it.
struct Context {
  Context() = default;
  Context(const Context& parent, const Node& node)
      : camera(parent.camera),
        clip(parent.clip),
        alpha(parent.alpha),
        order(parent.order),
        visible(parent.visible),
        parent_(&parent),
        node_(&node),
        toScreen_() {
    order.nearness -= node.localPosition.z;
    const Panel* panel = node.Get<Panel>();
    if (!panel || !panel->enabled()) return;
    if (panel->camera && panel->camera.get() != camera) {
      camera = panel->camera;
      toScreen_ = camera->View() * node.LocalToWorld();
      visible = true;
      clip = camera->running() ? Overlap(WholeScreen(), camera->ScreenArea()) : Rect{};
      order.camera = camera->depth;
    }
    order.panel += panel->depth;
    alpha *= Clamp01(panel->alpha);
    if (visible && panel->clips()) {
      clip = Overlap(clip, Enclose(toScreen(), Rect::Around(panel->clipCenter, panel->clipSize)));
    }
  }

  // Worked out when first asked for, since most of the nodes that a hit test passes hold nothing that it tests.
  const Affine& toScreen() const {
    if (!toScreen_) toScreen_ = parent_->toScreen() * node_->LocalToParent();
    return *toScreen_;
  }
  bool Flat() const { return std::abs(toScreen().Determinant()) < 1e-12f; }

  template <class T>
  Seen<T> See(T& component, int depth) const {
    Seen<T> seen{&component, camera, toScreen(), clip, alpha, order};
    seen.order.widget = depth;
    return seen;
  }

  const Camera* camera = nullptr;
  Rect clip = WholeScreen();
  float alpha = 1;
  DrawOrder order;
  // False under a clip that the walk cannot see through: there nothing is placed, nor clipped further, until a panel
  // of another camera starts afresh.
  bool visible = true;

 private:
  const Context* parent_ = nullptr;
  const Node* node_ = nullptr;
  mutable std::optional<Affine> toScreen_ = ScreenView();
};

// What a walk looks for. Sees tells from a clip whether anything seen through it can be taken, and must say no to
// any clip inside one that it says no to. Holds tells whether a node has a component that might be taken; it may say
// yes in doubt. Take is given each running component of a node that is seen and holds.
template <class Sees, class Holds, class Take>
struct Sought {
  Sees sees;
  Holds holds;
  Take take;
};

// Visits a node that is active in the hierarchy. Components passed over are only counted, which keeps the order of
// the rest: a hit test then spares the many that are pictures and words, and the subtrees that are clipped out.
template <class Goal>
void Walk(const Node& node, const Context& above, int& sequence, const Goal& sought) {
  const auto count = [&] { sequence += static_cast<int>(node.components().size()); };
  // A leaf without a panel sees what its parent sees, and nothing below it needs its placing.
  if (node.ChildCount() == 0 && !node.Get<Panel>() && !(above.visible && sought.holds(node))) return count();
  Context context(above, node);
  context.visible = context.visible && sought.sees(context.clip);
  if (context.visible && sought.holds(node)) {
    for (const auto& component : node.components()) {
      context.order.sequence = ++sequence;
      if (component->running()) sought.take(*component, context);
    }
  } else {
    count();
  }
  for (int i = 0; i < node.ChildCount(); ++i) {
    if (const Node& child = node.Child(i); child.activeInHierarchy()) Walk(child, context, sequence, sought);
  }
}

template <class Goal>
void WalkWorld(const Goal& sought) {
  int sequence = 0;
  for (const Node* root : world::Roots()) {
    if (root->activeInHierarchy()) Walk(*root, {}, sequence, sought);
  }
}

template <class... T>
bool HoldsRunning(const Node& node) {
  return std::ranges::any_of(node.components(),
                             [](const auto& component) { return component->running() && (As<T>(*component) || ...); });
}

template <class T>
void SortBackToFront(std::vector<Seen<T>>& all) {
  std::ranges::stable_sort(all, [](const Seen<T>& a, const Seen<T>& b) { return a.order < b.order; });
}

}  // namespace

Rect Enclose(const Affine& placement, const Rect& rect) {
  const Vec2 size = rect.size();
  return Rect::Around(placement * rect.center(), glm::abs(placement.x * size.x) + glm::abs(placement.y * size.y));
}

Affine NodeToScreen(const Node& node) {
  for (const Node* above = &node; above; above = above->parent()) {
    const Panel* panel = above->Get<Panel>();
    if (panel && panel->enabled() && panel->camera) return panel->camera->View() * node.LocalToWorld();
  }
  return ScreenView() * node.LocalToWorld();
}

std::vector<Seen<Widget>> SurveyWidgets() {
  std::vector<Seen<Widget>> widgets;
  const auto sees = [](const Rect& clip) { return HasArea(clip); };
  const auto any = [](const Node&) { return true; };
  const auto take = [&](Component& component, const Context& context) {
    auto* widget = As<Widget>(component);
    if (!widget || widget->color.a <= 0 || context.alpha <= 0 || context.toScreen().Determinant() == 0) return;
    widgets.emplace_back(context.See(*widget, widget->depth)).alpha *= Clamp01(widget->color.a);
  };
  WalkWorld(Sought{sees, any, take});
  SortBackToFront(widgets);
  return widgets;
}

Rect ShownBounds(const Seen<Widget>& seen) {
  return Overlap(seen.clip, Enclose(seen.toScreen, seen.component->Bounds()));
}

std::vector<Seen<BoxCollider>> SurveyColliders() {
  std::vector<Seen<BoxCollider>> colliders;
  const auto take = [&](Component& component, const Context& context) {
    auto* box = As<BoxCollider>(component);
    if (box && !context.Flat()) colliders.push_back(context.See(*box, DepthOf(*box)));
  };
  const auto holds = [](const Node& node) { return HoldsRunning<BoxCollider>(node); };
  const auto sees = [](const Rect& clip) { return HasArea(clip); };
  WalkWorld(Sought{sees, holds, take});
  SortBackToFront(colliders);
  return colliders;
}

bool Covers(const Seen<BoxCollider>& seen, Vec2 screen) {
  const BoxCollider& box = *seen.component;
  return seen.clip.Contains(screen) &&
         Rect::Around(box.center, glm::abs(box.size)).Contains(seen.toScreen.Inverse() * screen);
}

Touchables SurveyPoint(Vec2 screen) {
  Touchables found;
  const auto sees = [screen](const Rect& clip) { return HasArea(clip) && clip.Contains(screen); };
  const auto take = [&](Component& component, const Context& context) {
    if (context.Flat()) return;
    if (auto* view = As<ScrollView>(component)) found.scrollViews.push_back(context.See(*view, 0));
    auto* box = As<BoxCollider>(component);
    if (box && Covers(context.See(*box, 0), screen)) found.colliders.push_back(context.See(*box, DepthOf(*box)));
  };
  const auto holds = [](const Node& node) { return HoldsRunning<BoxCollider, ScrollView>(node); };
  WalkWorld(Sought{sees, holds, take});
  SortBackToFront(found.colliders);
  SortBackToFront(found.scrollViews);
  return found;
}

}  // namespace engine
