#include "core/message_window.h"
#include "scenes/kit/kit.h"

namespace kit {
namespace {

constexpr float OpenSeconds = 0.3f;
constexpr float FrameMargin = 26;

// Sits on the dimmer, which shows exactly while its popup does. It fades the dimmer with the window's animation and
// puts the popup in front of those that are already open.
class Backdrop : public engine::Component {
 public:
  void OnEnable() override {
    sprite->color.a = 0;
    if (keepsDepth) return;
    std::erase_if(open, [](const auto& other) { return !other; });
    panel->depth = open.empty() ? Layer::Popups : open.back()->panel->depth + 10;
    open.emplace_back(this);
  }
  void OnDisable() override {
    std::erase_if(open, [this](const auto& other) { return other == this; });
  }
  void OnLateFrame() override {
    const bool closing = !window->openFlag() && engine::tween::IsRunning(window->window);
    const float step = alpha * engine::clock::UnscaledDelta() / OpenSeconds;
    sprite->color.a = std::clamp(sprite->color.a + (closing ? -step : 2 * step), 0.0f, alpha);
  }

  engine::Ref<MessageWindow> window;
  engine::Ref<engine::Panel> panel;
  engine::Ref<engine::Sprite> sprite;
  float alpha = 0.55f;
  bool keepsDepth = false;

 private:
  static inline engine::Refs<Backdrop> open;
};

Halv::CallMethod Hook(engine::Target receiver, std::string message, std::string text) {
  Bind(receiver, message);
  return {receiver.node, std::move(message), std::move(text)};
}

}  // namespace

Popup::Popup(engine::Node& parent, std::string name, Vec2 size, Text title, Vec2 at)
    : View(parent, size.x - 2 * FrameMargin), size_(size) {
  const View root = Panel(std::move(name), Layer::Popups);
  window_ = &root.Add<MessageWindow>();
  window_->openTweenType = window_->closeTweenType = MessageWindow::TweenType::Scale;
  window_->tweenTime = OpenSeconds;

  const View dimmer = root.Blocker("Fillter", 1).Hidden();
  auto& backdrop = dimmer.Add<Backdrop>();
  backdrop.window = window_;
  backdrop.panel = root.node().Get<engine::Panel>();
  backdrop.sprite = dimmer.node().Get<engine::Sprite>();
  window_->fillter = dimmer;

  node_ = &root.Group("Window", at).Hidden().node();
  window_->window = node_;
  if (size != Vec2(0)) Sprite("panel", {0, 0}, size);
  if (!title.empty()) {
    const Vec2 ribbon{std::min(size.x > 0 ? size.x - 96 : 340, 340.0f), 56};
    window_->titleLabel =
        Plate("ribbon", {0, size.y / 2 - 6}, ribbon).Label({0, 4}, title, Bright, ribbon - Vec2(64, 12));
    window_->titleLabel->wrap = false;
  }
}

engine::Node& Popup::root() const { return window_->node(); }

engine::Label& Popup::Message(Vec2 at, Text text, Vec2 box) const {
  engine::Label& label = Label(at, std::move(text), Body, box);
  window_->textMesh = label;
  return label;
}

ButtonView Popup::CornerButton() const { return PictureButton("button_close", size_ / 2.0f - 16.0f).Named("Close"); }
ButtonView Popup::CloseButton() const { return CornerButton().Sends(window_, "Close"); }

ButtonView Popup::CloseButton(engine::Target receiver, std::string message, std::string text) const {
  return CornerButton().Sends(receiver, std::move(message), std::move(text));
}

const Popup& Popup::WhenOpened(engine::Target receiver, std::string message, std::string text) const {
  window_->openFinishMethodList.push_back(Hook(receiver, std::move(message), std::move(text)));
  return *this;
}

const Popup& Popup::WhenClosed(engine::Target receiver, std::string message, std::string text) const {
  window_->closeFinishMethodList.push_back(Hook(receiver, std::move(message), std::move(text)));
  return *this;
}

const Popup& Popup::Instant() const {
  window_->openTweenType = window_->closeTweenType = MessageWindow::TweenType::None;
  return *this;
}

const Popup& Popup::Depth(int depth) const {
  window_->fillter->Get<Backdrop>()->keepsDepth = true;
  root().Get<engine::Panel>()->depth = depth;
  return *this;
}

const Popup& Popup::Dim(float alpha) const {
  window_->fillter->Get<Backdrop>()->alpha = alpha;
  return *this;
}

}  // namespace kit
