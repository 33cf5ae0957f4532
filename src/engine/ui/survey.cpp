#include "engine/ui/survey.h"

#include <array>
#include <cstdint>
#include <typeinfo>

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

// Whether a component is a widget depends on its class alone, and a scene has few classes, so each is cast once and
// its answer kept by the address of its type. Two classes that share a place only cast again.
bool IsWidget(const Component& component) {
  struct Known {
    const std::type_info* type = nullptr;
    bool widget = false;
  };
  static std::array<Known, 64> known;
  const std::type_info* type = &typeid(component);
  Known& slot = known[reinterpret_cast<std::uintptr_t>(type) / sizeof(std::type_info) % known.size()];
  if (slot.type != type) slot = {type, dynamic_cast<const Widget*>(&component) != nullptr};
  return slot.widget;
}

int DepthOf(const BoxCollider& box) {
  const Widget* widget = WidgetOf(box.node());
  return widget ? widget->depth : 0;
}

// What a node inherits from those above it.
struct Context {
  void Enter(const Node& node) {
    toScreen = toScreen * node.LocalToParent();
    order.nearness -= node.localPosition.z;
    const Panel* panel = node.Get<Panel>();
    if (!panel || !panel->enabled()) return;
    if (panel->camera && panel->camera.get() != camera) {
      camera = panel->camera;
      toScreen = camera->View() * node.LocalToWorld();
      clip = camera->running() ? Overlap(WholeScreen(), camera->ScreenArea()) : Rect{};
      order.camera = camera->depth;
    }
    order.panel += panel->depth;
    alpha *= Clamp01(panel->alpha);
    if (panel->clips()) clip = Overlap(clip, Enclose(toScreen, Rect::Around(panel->clipCenter, panel->clipSize)));
  }

  bool Flat() const { return std::abs(toScreen.Determinant()) < 1e-12f; }

  template <class T>
  Seen<T> See(T& component, int depth) const {
    Seen<T> seen{&component, camera, toScreen, clip, alpha, order};
    seen.order.widget = depth;
    return seen;
  }

  const Camera* camera = nullptr;
  Affine toScreen = ScreenView();
  Rect clip = WholeScreen();
  float alpha = 1;
  DrawOrder order;
};

template <class Visitor>
void Walk(const Node& node, Context context, int& sequence, const Visitor& visit) {
  if (!node.activeInHierarchy()) return;
  context.Enter(node);
  if (HasArea(context.clip)) {
    for (const auto& component : node.components()) {
      context.order.sequence = ++sequence;
      if (component->running()) visit(*component, context);
    }
  }
  for (int i = 0; i < node.ChildCount(); ++i) Walk(node.Child(i), context, sequence, visit);
}

template <class Visitor>
void WalkWorld(const Visitor& visit) {
  int sequence = 0;
  for (const Node* root : world::Roots()) Walk(*root, {}, sequence, visit);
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

const Widget* WidgetOf(const Node& node) {
  for (const auto& component : node.components()) {
    if (IsWidget(*component)) return static_cast<const Widget*>(component.get());
  }
  return nullptr;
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
  WalkWorld([&](Component& component, const Context& context) {
    auto* widget = IsWidget(component) ? static_cast<Widget*>(&component) : nullptr;
    if (!widget || widget->color.a <= 0 || context.alpha <= 0 || context.toScreen.Determinant() == 0) return;
    widgets.emplace_back(context.See(*widget, widget->depth)).alpha *= Clamp01(widget->color.a);
  });
  SortBackToFront(widgets);
  return widgets;
}

Rect ShownBounds(const Seen<Widget>& seen) {
  return Overlap(seen.clip, Enclose(seen.toScreen, seen.component->Bounds()));
}

std::vector<Seen<BoxCollider>> SurveyColliders() {
  std::vector<Seen<BoxCollider>> colliders;
  WalkWorld([&](Component& component, const Context& context) {
    auto* box = As<BoxCollider>(component);
    if (box && !context.Flat()) colliders.push_back(context.See(*box, DepthOf(*box)));
  });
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
  WalkWorld([&](Component& component, const Context& context) {
    if (!context.clip.Contains(screen) || context.Flat()) return;
    if (auto* view = As<ScrollView>(component)) found.scrollViews.push_back(context.See(*view, 0));
    auto* box = As<BoxCollider>(component);
    if (box && Covers(context.See(*box, 0), screen)) found.colliders.push_back(context.See(*box, DepthOf(*box)));
  });
  SortBackToFront(found.colliders);
  SortBackToFront(found.scrollViews);
  return found;
}

}  // namespace engine
