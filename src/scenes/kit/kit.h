// Builds screens in the game's look. A View is a node to put things on; what is added later is drawn in front.
//
//   auto popup = kit::Popup(parent, "Continue", {400, 320}, {"コンティニュー", "Continue"});
//   stage.continueLabel = popup.Label({0, 60});
//   popup.Button(kit::Go, {90, -100}, {"続ける", "Continue"}).Sends(stage, "Continue");
//   popup.Button(kit::Cancel, {-90, -100}, {"あきらめる", "Give up"}).Sends(stage, "OpenGameOver");
//   popup.WhenClosed(stage, "GameOverAnimation");
//
// A binding throws when its receiver does not answer the message, so add the receiver before binding to it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/collider.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "scenes/kit/style.h"

class MessageWindow;
class TouchMessage;

namespace engine {
class DropDown;
class ScrollView;
class Slider;
class TextField;
}  // namespace engine

namespace kit {

class ButtonView;
class ListView;

// A checked message, for the hooks that the kit has no word for.
engine::Call Bind(engine::Target receiver, std::string message, std::string text = "");
// Makes a label follow the language of texts, or that of buttons. For labels that no component writes to.
void Localize(engine::Label& label, Text text, bool button = false);

class View {
 public:
  View(engine::Node& node) : node_(&node) {}

  engine::Node& node() const { return *node_; }
  operator engine::Node&() const { return *node_; }
  template <class T>
  operator engine::Ref<T>() const requires std::is_same_v<T, engine::Node> {
    return node_;
  }
  operator engine::Target() const { return node_; }

  template <class T, class... Args>
  T& Add(Args&&... args) const {
    return node_->Add<T>(std::forward<Args>(args)...);
  }
  View Hidden() const;

  View Group(std::string name, Vec2 at = {0, 0}) const;
  // A group with a panel, at one of the Layer depths or relative to the panel above it.
  View Panel(std::string name, int depth) const;
  // A sprite as a group to put things on: a card, a well, a bubble.
  View Plate(std::string_view sprite, Vec2 at, Vec2 size) const;

  // At its natural size, or stretched (or sliced) to the given one.
  engine::Sprite& Sprite(std::string_view name, Vec2 at = {0, 0}, Vec2 size = {0, 0}) const;
  // Fitted inside a box, whichever picture it comes to show.
  engine::Sprite& Icon(std::string_view name, Vec2 at, Vec2 box) const;
  engine::Sprite& Icon(std::string_view name, Vec2 at, float box) const { return Icon(name, at, {box, box}); }
  // It wraps at the box's width and shrinks to its height. Without a box it wraps at this view's width, if it has one.
  engine::Label& Label(Vec2 at, Text text = {}, TextStyle style = Body, Vec2 box = {0, 0}) const;

  // A pill. Its node is named after its English caption, for scripts to find.
  ButtonView Button(Look look, Vec2 at, Text caption, Vec2 size = {164, 56}) const;
  // A disc with a picture on it and, if given, a caption across its foot.
  ButtonView RoundButton(Look look, Vec2 at, std::string_view icon, Text caption = {}, float size = 64) const;
  // Any picture as a button; "" with a size gives a bare touch area.
  ButtonView PictureButton(std::string_view sprite, Vec2 at, Vec2 size = {0, 0}) const;
  // A row of tabs that light up when tapped; the first starts lit.
  std::vector<ButtonView> Tabs(Vec2 at, std::vector<Text> captions, Vec2 tabSize = {110, 46}) const;

  // A clipped, scrolling area. Its content's origin is the area's centre.
  ListView List(Vec2 at, Vec2 size, bool horizontal = false) const;
  engine::TextField& TextField(Vec2 at, Vec2 size, int characterLimit, Text placeholder = {}) const;
  engine::Slider& Slider(Vec2 at, float length) const;
  engine::DropDown& DropDown(Vec2 at, Vec2 size) const;
  // Returns the bar: set its fillAmount.
  engine::Sprite& Gauge(Vec2 at, Vec2 size, Color color = Green) const;
  // Covers the screen and takes every touch; with an alpha it dims too.
  View Blocker(std::string name, float alpha = 0) const;

 protected:
  View(engine::Node& node, float width) : node_(&node), width_(width) {}

  engine::Node* node_;
  float width_ = 0;
};

// What is put on a button sinks with it. A click plays the touch sound.
class ButtonView : public View {
 public:
  // The button itself, to show, hide or move.
  engine::Node& node() const { return *root_; }
  operator engine::Node&() const { return *root_; }
  template <class T>
  operator engine::Ref<T>() const requires std::is_same_v<T, engine::Node> {
    return root_;
  }
  operator engine::Target() const { return root_; }
  template <class T, class... Args>
  T& Add(Args&&... args) const {
    return root_->Add<T>(std::forward<Args>(args)...);
  }

  // Bindings are sent in the order made. A hidden receiver is shown first.
  ButtonView Sends(engine::Target receiver, std::string message, std::string text = "") const;
  ButtonView Loads(std::string scene) const;
  ButtonView Reloads() const;
  // For wiring that is no message; it runs before the bindings. Capture Refs, not references.
  ButtonView Does(engine::Action action) const;
  ButtonView Silent() const;
  ButtonView Named(std::string name) const;
  ButtonView Hidden() const;

  engine::Sprite& background() const { return *background_; }
  // Only for a button that has a caption or an icon.
  engine::Label& label() const { return *label_; }
  engine::Sprite& icon() const { return *icon_; }
  engine::BoxCollider& collider() const;
  TouchMessage& touch() const;

 private:
  friend class View;
  ButtonView(engine::Node& root, engine::Node& face) : View(face), root_(&root) {}

  engine::Node* root_;
  engine::Ref<engine::Sprite> background_, icon_;
  engine::Ref<engine::Label> label_;
};

class ListView : public View {
 public:
  engine::ScrollView& scroll() const;
  engine::Panel& panel() const;

 private:
  friend class View;
  using View::View;
};

// A screen over all the popups, such as a dialog of the device's own, takes its turn in their stack: while it shows,
// the popups beneath put away their ribbon and corner button, as an earlier cover does its `chrome` under a later one.
class Cover : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  static bool Covering();

  engine::Refs<engine::Panel> chrome;

 private:
  static void Restack();

  static inline engine::Refs<Cover> shown_;
};

// A screen laid out as a window of its own, over the others, takes its turn in the popups' stack with this ribbon:
// it is put away while a window with a ribbon lies in front of it, or a cover does.
void TakesTurn(View ribbon);

// A framed window over a dimmed screen, hidden until its MessageWindow is opened. As a View it is the part that is
// shown and animated; `root()` carries the MessageWindow and always stays active, so put controllers there.
class Popup : public View {
 public:
  // The title sits on a ribbon across the top edge. A size of (0, 0) gives no frame.
  Popup(engine::Node& parent, std::string name, Vec2 size, Text title = {}, Vec2 at = {0, 0});

  MessageWindow& window() const { return *window_; }
  engine::Node& root() const;

  // The label that MessageWindow::text writes to.
  engine::Label& Message(Vec2 at, Text text = {}, Vec2 box = {0, 0}) const;
  // The X in the corner. The second form sends a message instead of closing.
  ButtonView CloseButton() const;
  ButtonView CloseButton(engine::Target receiver, std::string message, std::string text = "") const;

  const Popup& WhenOpened(engine::Target receiver, std::string message, std::string text = "") const;
  const Popup& WhenClosed(engine::Target receiver, std::string message, std::string text = "") const;
  // Opens and closes without animation.
  const Popup& Instant() const;
  // Stays at this depth instead of coming to the front of the popups.
  const Popup& Depth(int depth) const;
  // How dark the screen behind it gets; it takes the touches even at 0.
  const Popup& Dim(float alpha) const;

 private:
  ButtonView CornerButton() const;

  MessageWindow* window_;
  Vec2 size_;
};

// The frame of the popup that a node lies in; null outside the kit's popups and in those without a frame.
const engine::Sprite* FrameAround(const engine::Node& node);

// One finger at a time, over the bars: a hint's hand steps back while a lesson's finger is shown.
void LessonFinger(engine::Node& finger);
// One whose hand, a child holding its picture, turns about the place it points at to keep off the controls beside it.
void LessonFinger(engine::Node& finger, engine::Node& hand, engine::Sprite& picture, Vec2 point);
// A hint's hand, like a turning one, waits while a window lies over the place it points at, in the finger's own units.
void HintFinger(engine::Node& hint, engine::Node& hand, Vec2 point);

// Idle motions. Each takes over one property of the node.
void Pulse(engine::Node& node, float scale = 1.06f, float seconds = 0.6f);
void Bob(engine::Node& node, Vec2 by = {0, 6}, float seconds = 0.9f);
void Sway(engine::Node& node, float degrees = 4, float seconds = 1.2f);
void Spin(engine::Node& node, float secondsPerTurn = 12);

}  // namespace kit
