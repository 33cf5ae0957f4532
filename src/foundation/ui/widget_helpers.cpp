/*
 * Lets small components act on clicks, messages, validation or frames and adjust other widgets
 * through references, skipping those that are unset. The sizing ones share SizeTo, which measures
 * by DrawingSize, and some of the fitting ones repeat their work in each frame to follow later
 * changes.
 */
#include "foundation/ui/widget_helpers.h"

#include "engine/text/strings.h"
#include "engine/ui/collider.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

namespace Halv {
namespace {

using engine::Vec2;
using WidgetUtility::DrawingSize;

template <class T>
void OwnWhenUnset(engine::Ref<T>& part, const engine::Node& node) {
  if (!part) part = node.Get<T>();
}

// Resizes only when the size is off, and drops fractions: with a rate of 0.5, an origin 101 wide
// gives 50. A rate of 0 on an axis skips the division there.
void SizeTo(engine::Widget* widget, const engine::Widget* origin, Vec2 rate) {
  if (!widget || !origin) return;
  const Vec2 size = DrawingSize(widget);
  const Vec2 gap = Vec2(rate.x != 0 ? size.x / rate.x : 0, rate.y != 0 ? size.y / rate.y : 0) - DrawingSize(origin);
  if (glm::dot(gap, gap) >= 1e-10f) widget->size = glm::trunc(rate * DrawingSize(origin));
}

}  // namespace

Vec2 WidgetUtility::DrawingSize(const engine::Widget* widget) { return widget ? widget->Bounds().size() : Vec2(0); }

void WidgetButton::OnClick() {
  if (clickAction) clickAction();
  if (clickActionInt) clickActionInt(intValue);
  if (clickActionString) clickActionString(stringValue);
  clickCallMethod.Call();
}

void WidgetButton::Switch(bool on) {
  const engine::Color tint = on ? engine::White : engine::Grey;
  if (targetCollider) targetCollider->enabled(on);
  if (background) background->color = tint;
  if (label) label->color = tint;
}

void WidgetButton::Receive(engine::Message& message) { ENGINE_ANSWER(message, On, Off); }

void WidgetSwitchButton::OnClick() {
  if (target) target->enabled(_enabled);
}

void WidgetToggleSprite::OnClick() {
  if (!target || on.empty() || off.empty()) return;
  // A sprite that shows neither picture is left as it is.
  if (target->spriteName() == on) {
    target->spriteName(off);
  } else if (target->spriteName() == off) {
    target->spriteName(on);
  }
}

void WidgetLabelCollider::OnValidate() {
  if (!targetLabel || !targetCollider) return;
  if (fitted && fitted->first == targetLabel->text() && fitted->second == targetLabel->pivot) return;
  fitted.emplace(targetLabel->text(), targetLabel->pivot);
  // Pivots count in rows of three, and the centre moves half a size away from the pivot: for text
  // of 80 by 20, pivot 0 gives (40, -10), 4 gives (0, 0) and 8 gives (-40, 10).
  const int pivot = static_cast<int>(targetLabel->pivot);
  targetCollider->size = targetLabel->PrintedSize();
  targetCollider->center = targetCollider->size * Vec2(1 - pivot % 3, pivot / 3 - 1) / 2.0f;
}

void WidgetSpriteCollider::OnValidate() {
  if (editor || !sprite || !collider) return;
  collider->center = sprite->Bounds().center();
  collider->size = rate * DrawingSize(sprite);
}

void WidgetLabelDimensionsWithSprite::OnValidate() {
  OwnWhenUnset(label, node());
  OwnWhenUnset(sprite, node());
  SizeTo(label, sprite, rate);
}

void WidgetSpriteLinkScale::OnValidate() {
  OwnWhenUnset(target, node());
  SizeTo(target, origin, rate);
}

void WidgetSpriteLinkScale::OnLateFrame() {
  if (!editor) SizeTo(target, origin, rate);
}

// OnEnable passes the shared Country, so a change of it reaches a label at its next enabling.
void WidgetLabelLocalization::Set(CountryCode code) {
  country = code;
  if (label) label->text(engine::ReplaceAll(code == CountryCode::US ? us : jp, "\\n", "\n"));
}

void WidgetRenderFront::OnEnable() { OwnWhenUnset(renderer, node()); }

void WidgetRenderFront::OnFrame() {
  // Written again in each frame, so a depth set elsewhere doesn't last.
  if (renderer) renderer->depth = RenderQueue;
}

}  // namespace Halv
