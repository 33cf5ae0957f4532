#include <algorithm>

#include "core/message_window.h"
#include "scenes/kit/kit.h"

namespace kit {
namespace {

constexpr float OpenSeconds = 0.3f;
constexpr float FrameMargin = 26;

// Sits on the dimmer, which shows exactly while its popup does, and keeps the popups on the screen in turn.
//
// A popup opened over another comes to the front: those beneath stay dimmed under its backdrop and put away their
// ribbon and corner button, so that one of each is in sight. A notice kept at its own depth above the popups (an
// unlock, a level, a bonus) is read first: a popup asked to open in the same frame, or while the notice is still
// opening, came together with it, and waits unseen, under every popup, until the one before it in line has closed. A
// notice may show its dimmed screen ahead of its window (the bonus's logo fades in on it), and is opening all that
// while. Popups kept below `Layer::Popups` are parts of their screen and take no turns.
//
// A front one with no ribbon, as a notice titled in its own words, leaves the nearest ribbon beneath it in sight, so
// that the window under it is still named.
class Backdrop : public engine::Component {
 public:
  void OnEnable() override {
    sprite->color.a = 0;
    if (!TakesTurns()) return;
    Prune();
    // One that closes by itself would run out unseen, so it never waits.
    const bool together =
        window->autoCloseTime <= 0 && (!waiting.empty() || std::ranges::any_of(shown, [](const auto& other) {
          return other->keepsDepth && other->Opening();
        }));
    if (together) {
      Wait(waiting.empty() ? Front() : waiting.back().get());
    } else {
      ComeForward();
    }
  }
  void OnDisable() override {
    if (std::exchange(held, false)) panel->depth = heldDepth;
    panel->alpha = 1;
    const auto self = [this](const auto& other) { return !other || other == this; };
    std::erase_if(shown, self);
    std::erase_if(waiting, self);
    Prune();
    ReleaseDue();
    Restack();
  }
  void OnLateFrame() override {
    if (held) return;
    const bool closing = !window->openFlag() && engine::tween::IsRunning(window->window);
    const float step = alpha * engine::clock::UnscaledDelta() / OpenSeconds;
    sprite->color.a = std::clamp(sprite->color.a + (closing ? -step : 2 * step), 0.0f, alpha);
  }

  engine::Ref<MessageWindow> window;
  engine::Ref<engine::Panel> panel;
  engine::Ref<engine::Sprite> sprite;
  engine::Ref<engine::Panel> ribbon;   // put away while a ribbon in front of it shows
  engine::Refs<engine::Panel> chrome;  // the corner button, put away while it is covered
  float alpha = 0.55f;
  bool keepsDepth = false;

 private:
  static void Prune() {
    std::erase_if(shown, [](const auto& other) { return !other; });
    std::erase_if(waiting, [](const auto& other) { return !other; });
  }
  // The one whose backdrop is over all the others.
  static Backdrop* Front() {
    Backdrop* front = nullptr;
    for (const auto& other : shown) {
      if (!front || other->panel->depth >= front->panel->depth) front = other.get();
    }
    return front;
  }
  static bool Showing(const engine::Ref<Backdrop>& other) {
    if (!other) return false;
    const auto is = [&other](const auto& entry) { return entry == other; };
    return std::ranges::any_of(shown, is) || std::ranges::any_of(waiting, is);
  }
  static void ReleaseDue() {
    while (!waiting.empty() && !Showing(waiting.front()->after)) {
      Backdrop& next = *waiting.front();
      waiting.erase(waiting.begin());
      next.held = false;
      next.panel->depth = next.heldDepth;
      next.panel->alpha = 1;
      next.ComeForward();
      // The window's own animation played unseen, so its whole turn comes in once more.
      engine::tween::ScaleFrom(next.panel->node(), engine::Vec3(0.8f),
                               {.time = OpenSeconds, .ease = engine::Ease::OutBack, .unscaledTime = true});
    }
  }
  static void Restack() {
    const Backdrop* front = Front();
    const Backdrop* named = nullptr;
    for (const auto& other : shown) {
      if (other->ShowsRibbon() && (!named || other->panel->depth >= named->panel->depth)) named = other.get();
    }
    for (const auto& other : shown) {
      for (const auto& part : other->chrome) {
        if (part) part->alpha = other.get() == front ? 1.0f : 0.0f;
      }
      if (other->ribbon) other->ribbon->alpha = other.get() == named ? 1.0f : 0.0f;
    }
  }

  // Its title's, or one that its window draws for itself.
  bool ShowsRibbon() const {
    if (ribbon) return true;
    if (!window || !window->window) return false;
    return std::ranges::any_of(window->window->GetAllInChildren<engine::Sprite>(),
                               [](const auto& sprite) { return sprite && sprite->spriteName() == "ribbon"; });
  }
  bool TakesTurns() const { return !keepsDepth || panel->depth >= Layer::Popups; }
  bool Opening() const {
    if (!window || !window->window) return false;
    return !window->window->activeSelf() || (window->openFlag() && engine::tween::IsRunning(window->window));
  }
  void Wait(Backdrop* before) {
    held = true;
    after = before;
    heldDepth = panel->depth;
    panel->depth = Layer::Popups - 1;
    panel->alpha = 0;
    waiting.emplace_back(this);
  }
  void ComeForward() {
    cameAt = engine::clock::FrameCount();
    if (keepsDepth) SendBackThoseCameTogether();
    if (!keepsDepth) {
      int top = 0;
      for (const auto& other : shown) {
        if (!other->keepsDepth) top = std::max(top, other->panel->depth);
      }
      panel->depth = top == 0 ? Layer::Popups : top + 10;
    }
    shown.emplace_back(this);
    Restack();
  }

  // Those that came forward in this same frame, before it, go back in line behind it, in the order they came.
  void SendBackThoseCameTogether() {
    Backdrop* before = this;
    for (const auto& other : std::vector(shown.begin(), shown.end())) {
      if (other->keepsDepth || other->cameAt != cameAt || other->window->autoCloseTime > 0) continue;
      std::erase(shown, other);
      other->Wait(before);
      before = other.get();
    }
  }

  bool held = false;
  int heldDepth = 0;
  std::int64_t cameAt = -1;
  engine::Ref<Backdrop> after;  // what a held popup waits for

  static inline engine::Refs<Backdrop> shown, waiting;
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
    const View plate = Plate("ribbon", {0, size.y / 2 - 6}, ribbon);
    backdrop.ribbon = plate.Add<engine::Panel>();
    window_->titleLabel = plate.Label({0, 4}, title, Bright, ribbon - Vec2(64, 12));
    window_->titleLabel->wrap = false;
  }
}

engine::Node& Popup::root() const { return window_->node(); }

engine::Label& Popup::Message(Vec2 at, Text text, Vec2 box) const {
  engine::Label& label = Label(at, std::move(text), Body, box);
  window_->textMesh = label;
  return label;
}

ButtonView Popup::CornerButton() const {
  const ButtonView button = PictureButton("button_close", size_ / 2.0f - 16.0f).Named("Close");
  window_->fillter->Get<Backdrop>()->chrome.emplace_back(&button.Add<engine::Panel>());
  return button;
}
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
