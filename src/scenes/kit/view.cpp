/*
 * Builds the nodes that screens are made of and starts looping tweens on them. The View builders
 * hang children under their own node and hand back either a view to build on or the component to
 * set up, so the larger widgets are put together from the smaller: a slider is a group holding a
 * gauge and a knob. A view's width travels with it and later sizes the labels placed on it.
 * Messages are checked when they are bound, so a receiver needs its components first.
 */
#include <stdexcept>

#include "engine/ui/drop_down.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_field.h"
#include "engine/ui/widget_tween.h"
#include "scenes/kit/figure.h"
#include "scenes/kit/kit.h"

namespace kit {
namespace {

// Leaves both ends of the tween unset; the caller fills in `from` and `to` straight after.
template <class Tween>
Tween& Repeat(engine::Node& node, float seconds) {
  auto& tween = node.Add<Tween>();
  tween.duration = seconds;
  tween.ease = engine::Ease::InOutSine;
  tween.style = engine::WidgetTween::Style::PingPong;
  return tween;
}

}  // namespace

// Throws while the scene is being built, not when the message is sent. The component that answers
// must already be on the receiver's node.
engine::Call Bind(engine::Target receiver, std::string message, std::string text) {
  if (!receiver.node) throw std::logic_error("\"" + message + "\" is bound to nothing");
  if (!receiver.node->Answers(message)) {
    throw std::logic_error("\"" + receiver.node->name + "\" does not answer \"" + message + "\"");
  }
  return {receiver, std::move(message), std::move(text)};
}

// Building can go on under the returned view while its node is inactive.
View View::Hidden() const {
  node_->SetActive(false);
  return *this;
}

View View::Group(std::string name, Vec2 at) const { return node_->AddChild(std::move(name), at); }

View View::Panel(std::string name, int depth) const {
  const View group = Group(std::move(name));
  group.Add<engine::Panel>(depth);
  return group;
}

// The view is 20 narrower than the picture, a margin of 10 on each side. On a plate 320 wide, a
// centred label with no box of its own gets 2 * min(150, 150) = 300.
View View::Plate(std::string_view sprite, Vec2 at, Vec2 size) const {
  return {Sprite(sprite, at, size).node(), size.x - 20};
}

engine::Sprite& View::Sprite(std::string_view name, Vec2 at, Vec2 size) const {
  return Group(name.empty() ? "Sprite" : std::string(name), at).Add<engine::Sprite>(name, size);
}

engine::Sprite& View::Icon(std::string_view name, Vec2 at, Vec2 box) const {
  auto& icon = Group(name.empty() ? "Sprite" : std::string(name), at).Add<Figure>(name, box);
  icon.keepAspect = true;
  return icon;
}

// The frame stays still while the content moves under the clip, so the thumb belongs to the frame
// and the caller's rows to the returned content.
ListView View::List(Vec2 at, Vec2 size, bool horizontal) const {
  const View frame = Group("List", at);
  const View content = frame.Panel("Content", 1);
  content.node().Get<engine::Panel>()->clipSize = size;
  // Lets a drag begin between the rows; the panel clips it to the area.
  content.Add<engine::BoxCollider>(Vec2(1e6f));

  auto& scroll = content.Add<engine::ScrollView>();
  scroll.horizontal = horizontal;
  if (!horizontal) scroll.thumb = frame.Sprite("scroll_thumb", {size.x / 2 + 5, 0}, {7, size.y});
  // Width 0 turns off the automatic label width, as a row that runs sideways has no edge to meet.
  return {content.node(), horizontal ? 0 : size.x};
}

engine::TextField& View::TextField(Vec2 at, Vec2 size, int characterLimit, Text placeholder) const {
  const View plate = Plate("field", at, size);
  plate.node().name = "TextField";
  plate.Add<engine::BoxCollider>(size);

  auto& field = plate.Add<engine::TextField>();
  field.characterLimit = characterLimit;
  field.multiline = size.y > 80;
  const Vec2 box = size - Vec2(28, 14);
  // Several lines start at the box's top left corner: a field of 300 by 100 has a box of 272 by 86
  // and starts at (-136, 43). The placeholder shares box and pivot with the typed text, so both
  // appear in the same place.
  const Vec2 start = field.multiline ? Vec2(-box.x, box.y) / 2.0f : Vec2(0);
  const Pivot pivot = field.multiline ? Pivot::TopLeft : Pivot::Center;
  field.placeholder = plate.Label(start, std::move(placeholder), Note.Size(18).Anchor(pivot), box).node();
  field.label = plate.Label(start, {}, Body.Size(field.multiline ? 18 : 22).Anchor(pivot), box);
  field.label->wrap = field.multiline;
  // Typed characters are shown as they are, not read as markup.
  field.label->markup = false;
  return field;
}

engine::Slider& View::Slider(Vec2 at, float length) const {
  const View group = Group("Slider", at);
  // Reaches half a touch beyond each end, so the knob can still be grabbed at either limit.
  group.Add<engine::BoxCollider>(Vec2(length + SmallestTouch, SmallestTouch));
  auto& slider = group.Add<engine::Slider>();
  slider.length = length;
  // Gauge takes 6 off for its rim, which leaves a fill exactly `length` long.
  slider.bar = group.Gauge({0, 0}, {length + 6, 22});
  // An empty bar matches the knob, which starts at the left end.
  slider.bar->fillAmount = 0;
  slider.knob = group.Sprite("slider_knob", {-length / 2, 0}).node();
  return slider;
}

engine::DropDown& View::DropDown(Vec2 at, Vec2 size) const {
  const View plate = Plate("field", at, size);
  plate.node().name = "DropDown";
  plate.Add<engine::BoxCollider>(size);
  plate.Icon("arrow_down", {size.x / 2 - 24, 0}, 24);

  auto& dropDown = plate.Add<engine::DropDown>();
  // Stops short of the arrow: at a width of 200 the text runs from -86 to 58, and the arrow's box
  // begins at 64.
  dropDown.label = plate.Label({-size.x / 2 + 14, 0}, {}, Body.Size(18).Left(), size - Vec2(56, 8));
  dropDown.label->wrap = false;
  dropDown.listSprite = "panel_card";
  dropDown.highlightSprite = "panel_card_gold";
  return dropDown;
}

// Returns the fill, not the back, so the caller can set `fillAmount` on it.
engine::Sprite& View::Gauge(Vec2 at, Vec2 size, Color color) const {
  engine::Sprite& bar = Plate("gauge_back", at, size).Sprite("gauge_fill", {0, 0}, size - 6.0f);
  bar.color = color;
  bar.fill = engine::Fill::Horizontal;
  return bar;
}

View View::Blocker(std::string name, float alpha) const {
  const View blocker = Group(std::move(name));
  // Larger than the screen, so that it covers it from under a parent that is off centre.
  const Vec2 size = Vec2(engine::ScreenWidth, engine::ScreenHeight) * 3.0f;
  blocker.Add<engine::BoxCollider>(size);
  // With an alpha of 0 there is no sprite, but the collider is still there.
  if (alpha > 0) blocker.Add<engine::Sprite>("white", size).color = Color::Hex(0x24140c, alpha);
  return blocker;
}

engine::ScrollView& ListView::scroll() const { return *node_->Get<engine::ScrollView>(); }
engine::Panel& ListView::panel() const { return *node_->Get<engine::Panel>(); }

// The present scale becomes the resting end, so scale the node before calling this.
void Pulse(engine::Node& node, float scale, float seconds) {
  auto& tween = Repeat<engine::ScaleTween>(node, seconds);
  tween.from = node.localScale;
  tween.to = node.localScale * scale;
}

// Starts from the present position, so place the node first.
void Bob(engine::Node& node, Vec2 by, float seconds) {
  auto& tween = Repeat<engine::PositionTween>(node, seconds);
  tween.from = node.localPosition;
  tween.to = node.localPosition + engine::Vec3(by, 0);
}

// Swings about an angle of zero; a tilt the node already has is not added.
void Sway(engine::Node& node, float degrees, float seconds) {
  auto& tween = Repeat<engine::RotationTween>(node, seconds);
  tween.from = -degrees;
  tween.to = degrees;
}

// Does without Repeat, whose ping-pong would turn the node back instead of round and round.
void Spin(engine::Node& node, float secondsPerTurn) {
  auto& tween = node.Add<engine::RotationTween>();
  tween.duration = secondsPerTurn;
  tween.style = engine::WidgetTween::Style::Loop;
  tween.to = -360;
}

}  // namespace kit
