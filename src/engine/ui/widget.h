// A widget is a rectangle that is drawn. The order is: camera depth, panel depth, widget depth, z (nearer last), and
// then the order of the tree, so a window built back to front needs no depths at all.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Painter;
struct Brush;

// Which point of the rectangle lies on the node.
enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Widget : public Component {
 public:
  Vec2 size{0, 0};
  Pivot pivot = Pivot::Center;
  int depth = 0;
  // Above 1 the alpha shows fully and below 0 not at all. It does not pass to children; a panel's does.
  Color color;

  // In the node's own units.
  virtual Rect Bounds() const;
  // The brush is placed at the top left of the bounds.
  virtual void Paint(Painter&, Brush) const;

 protected:
  // The pivot as shares of the size, from the bottom left.
  Vec2 PivotShare() const;
  Rect AroundPivot(Vec2 extent) const;
};

}  // namespace engine
