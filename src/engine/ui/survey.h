// Walks the scene to find where things appear on the screen and in what order. Drawing, hit tests and scripted runs
// all go by this, so they cannot disagree.
#pragma once

#include <compare>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class BoxCollider;
class Camera;
class Node;
class ScrollView;
class Widget;

// Greater is nearer.
struct DrawOrder {
  int camera = 0, panel = 0, widget = 0;
  float nearness = 0;
  int sequence = 0;

  auto operator<=>(const DrawOrder&) const = default;
};

// Screen positions are touch positions: units from the bottom left.
template <class T>
struct Seen {
  T* component;
  const Camera* camera;
  Affine toScreen;  // from its node's own units
  Rect clip;
  float alpha;
  DrawOrder order;
};

// The running widgets that are not fully transparent, back to front.
std::vector<Seen<Widget>> SurveyWidgets();
// The part of a widget's bounds that shows; empty (see HasArea) if none does.
Rect ShownBounds(const Seen<Widget>& seen);

// The running colliders, back to front: one walk that serves for many points.
std::vector<Seen<BoxCollider>> SurveyColliders();
bool Covers(const Seen<BoxCollider>& seen, Vec2 screen);

// What lies under a screen point, back to front.
struct Touchables {
  std::vector<Seen<BoxCollider>> colliders;
  std::vector<Seen<ScrollView>> scrollViews;
};
Touchables SurveyPoint(Vec2 screen);

// From a node's own units to the screen, through the camera that sees it.
Affine NodeToScreen(const Node& node);

// The upright rectangle around a placed one.
Rect Enclose(const Affine& placement, const Rect& rect);
inline bool HasArea(const Rect& rect) { return rect.max.x > rect.min.x && rect.max.y > rect.min.y; }

}  // namespace engine
