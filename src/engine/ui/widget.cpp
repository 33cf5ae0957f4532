#include "engine/ui/widget.h"

#include "engine/draw/painter.h"

namespace engine {

Vec2 Widget::PivotShare() const {
  const int index = static_cast<int>(pivot);
  return Vec2(index % 3, 2 - index / 3) / 2.0f;
}

Rect Widget::AroundPivot(Vec2 extent) const { return {-PivotShare() * extent, (1.0f - PivotShare()) * extent}; }
Rect Widget::Bounds() const { return AroundPivot(size); }
void Widget::Paint(Painter&, Brush) const {}

}  // namespace engine
