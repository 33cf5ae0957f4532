#include <algorithm>
#include <tuple>
#include <utility>

#include "core/message_window.h"
#include "engine/ui/button.h"
#include "scenes/kit/kit.h"

namespace kit {
namespace {

constexpr float OpenSeconds = 0.3f;
constexpr float FrameMargin = 26;
// A window's title band and the button in its corner, by whatever code they are drawn.
constexpr std::string_view RibbonSprite = "ribbon", CloseSprite = "button_close";

class Backdrop;

// Panels add their depths to those above them.
int DepthOf(const engine::Node& node) {
  int depth = 0;
  for (const engine::Node* above = &node; above; above = above->parent()) {
    if (const auto* panel = above->Get<engine::Panel>()) depth += panel->depth;
  }
  return depth;
}

// On the ribbon of a window that is no popup, which takes its turn in their stack while it is in sight.
class ScreenRibbon : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  engine::Ref<engine::Panel> panel;

  static inline engine::Refs<ScreenRibbon> shown;
};

// Sits on the popup's root, which stays active, and holds the hooks of its opening until the player can see it: a
// popup that waits its turn plays its opening unseen, and what its hooks show (a tour's finger into it) belongs to
// the moment it comes forward.
class OpenedHooks : public engine::Component {
 public:
  std::vector<Halv::CallMethod> hooks;
  engine::Ref<Backdrop> backdrop;
  bool due = false;  // it has opened, and its hooks have not run yet

  void WindowOpened() {
    due = true;
    CameForward();
  }
  void CameForward();
  void Receive(engine::Message& message) override { ENGINE_ANSWER(message, WindowOpened); }
};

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
// that the window under it is still named. The ribbons and corner buttons are found in the window as it comes
// forward, so that those a window draws for itself take part as the kit's own do.
class Backdrop : public engine::Component {
 public:
  void OnEnable() override {
    sprite->color.a = 0;
    if (!TakesTurns()) {
      FindChrome();
      parts.emplace_back(this);
      Restack();
      return;
    }
    Prune();
    if (MustWait()) {
      Wait(waiting.empty() ? Front() : waiting.back().get());
    } else {
      ComeForward();
      if (opened) opened->CameForward();  // an instant one has opened already
    }
  }
  void OnDisable() override {
    if (opened) opened->due = false;
    if (std::exchange(held, false)) panel->depth = heldDepth;
    panel->alpha = 1;
    const auto self = [this](const auto& other) { return !other || other == this; };
    std::erase_if(shown, self);
    std::erase_if(waiting, self);
    std::erase_if(parts, self);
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
  engine::Refs<engine::Panel> ribbons;  // put away while a ribbon in front of them shows
  engine::Refs<engine::Panel> chrome;   // the corner button, put away while it is covered
  float alpha = 0.55f;
  bool keepsDepth = false;
  engine::Ref<OpenedHooks> opened;

  // Whether the player sees it now, or will as it opens: not while it waits its turn or comes in from it.
  bool InSight() const {
    Prune();
    if (!node().activeInHierarchy()) return !TakesTurns() || !MustWait();
    return !held && !engine::tween::IsRunning(panel->node());
  }

 private:
  static void Prune() {
    std::erase_if(shown, [](const auto& other) { return !other; });
    std::erase_if(waiting, [](const auto& other) { return !other; });
    std::erase_if(parts, [](const auto& other) { return !other; });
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
                               {.time = OpenSeconds,
                                .ease = engine::Ease::OutBack,
                                .unscaledTime = true,
                                .onComplete = [hooks = next.opened] {
                                  if (hooks) hooks->CameForward();
                                }});
    }
  }
  static void Restack() {
    // A cover lies over every popup, so none of them is in front while one shows. Among the windows, the nearest
    // ribbon stays in sight when those before it have none, so that a window covered whole still says what it is.
    // A screen laid out as a window of its own takes part with its ribbon.
    const engine::Component* front = nullptr;
    const engine::Component* named = nullptr;
    int frontDepth = 0, namedDepth = 0;
    const auto consider = [&](const engine::Component* window, int depth, bool titled) {
      if (!front || depth >= frontDepth) std::tie(front, frontDepth) = std::pair(window, depth);
      if (titled && (!named || depth >= namedDepth)) std::tie(named, namedDepth) = std::pair(window, depth);
    };
    std::erase_if(ScreenRibbon::shown, [](const auto& other) { return !other; });
    Prune();
    for (const auto* list : {&shown, &parts}) {
      for (const auto& other : *list) consider(other.get(), DepthOf(other->panel->node()), other->ShowsRibbon());
    }
    for (const auto& screen : ScreenRibbon::shown) consider(screen.get(), DepthOf(screen->node()), true);
    if (Cover::Covering()) front = named = nullptr;

    for (const auto* list : {&shown, &parts}) {
      for (const auto& other : *list) {
        for (const auto& part : other->chrome) {
          if (part) part->alpha = other.get() == front ? 1.0f : 0.0f;
        }
        for (const auto& ribbon : other->ribbons) {
          if (ribbon) ribbon->alpha = other.get() == named ? 1.0f : 0.0f;
        }
      }
    }
    for (const auto& screen : ScreenRibbon::shown) {
      if (screen->panel) screen->panel->alpha = screen.get() == named ? 1.0f : 0.0f;
    }
  }

  bool ShowsRibbon() const {
    return std::ranges::any_of(ribbons,
                               [](const auto& ribbon) { return ribbon && ribbon->node().activeInHierarchy(); });
  }
  // Each gets a panel of its own, to be put away with all that lies on it. Hidden parts are taken too, since a
  // window may show its ribbon later.
  void FindChrome() {
    ribbons.clear();
    chrome.clear();
    if (!window || !window->window) return;
    for (const auto& sprite : window->window->GetAllInChildren<engine::Sprite>(engine::Search::All)) {
      if (InOtherWindow(sprite->node())) continue;
      if (sprite->spriteName() == RibbonSprite) ribbons.emplace_back(&PanelOf(sprite->node()));
      if (sprite->spriteName() == CloseSprite) chrome.emplace_back(&PanelOf(ButtonOf(sprite->node(), *window->window)));
    }
  }
  // A popup built inside this one's window takes its own turn.
  bool InOtherWindow(const engine::Node& node) const {
    for (const engine::Node* above = &node; above && above != window->window.get(); above = above->parent()) {
      if (above->Get<MessageWindow>()) return true;
    }
    return false;
  }
  static engine::Panel& PanelOf(engine::Node& node) {
    auto* panel = node.Get<engine::Panel>();
    return panel ? *panel : node.Add<engine::Panel>();
  }
  // A button's picture lies on its face, which sinks when it is pressed; the button is what holds both.
  static engine::Node& ButtonOf(engine::Node& face, const engine::Node& window) {
    for (engine::Node* above = &face; above && above != &window; above = above->parent()) {
      if (above->Get<engine::Button>()) return *above;
    }
    return face;
  }
  bool TakesTurns() const { return !keepsDepth || panel->depth >= Layer::Popups; }
  // Asked as it is about to show. One that closes by itself would run out unseen, so it never waits.
  bool MustWait() const {
    return window->autoCloseTime <= 0 && (!waiting.empty() || std::ranges::any_of(shown, [](const auto& other) {
             return other && other->keepsDepth && other->Opening();
           }));
  }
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
    FindChrome();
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
  // Popups kept below the others are parts of their screen: they take no turns, yet put their ribbon and corner
  // button away as the others do while a window or a cover lies over them.
  static inline engine::Refs<Backdrop> parts;
  friend Cover;
  friend ScreenRibbon;
};

void ScreenRibbon::OnEnable() {
  shown.emplace_back(this);
  Backdrop::Restack();
}

void ScreenRibbon::OnDisable() {
  std::erase_if(shown, [this](const auto& other) { return !other || other == this; });
  // Back as it was for the next time it shows, since no restack may come first.
  if (panel) panel->alpha = 1;
  Backdrop::Restack();
}

void OpenedHooks::CameForward() {
  if (!due || !backdrop || !backdrop->InSight()) return;
  due = false;
  // By index, since a hook may add to the list.
  for (std::size_t i = 0; i < hooks.size(); ++i) hooks[i].Call();
}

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
  auto& opened = root.Add<OpenedHooks>();
  opened.backdrop = backdrop;
  backdrop.opened = opened;
  window_->openFinishMethodList.emplace_back(root.node(), "WindowOpened");

  node_ = &root.Group("Window", at).Hidden().node();
  window_->window = node_;
  if (size != Vec2(0)) Sprite("panel", {0, 0}, size);
  if (!title.empty()) {
    const Vec2 ribbon{std::min(size.x > 0 ? size.x - 96 : 340, 340.0f), 56};
    const View plate = Plate(RibbonSprite, {0, size.y / 2 - 6}, ribbon);
    window_->titleLabel = plate.Label({0, 4}, title, Bright, ribbon - Vec2(64, 12));
    window_->titleLabel->wrap = false;
  }
}

engine::Node& Popup::root() const { return window_->node(); }

const engine::Sprite* FrameAround(const engine::Node& node) {
  for (const engine::Node* above = &node; above; above = above->parent()) {
    const auto* window = above->Get<MessageWindow>();
    if (!window || !window->fillter || !window->fillter->Get<Backdrop>() || !window->window) continue;
    // The frame is the first thing put in the window.
    const engine::Node& shown = *window->window;
    return shown.ChildCount() > 0 && shown.Child(0).name == "panel" ? shown.Child(0).Get<engine::Sprite>() : nullptr;
  }
  return nullptr;
}

engine::Label& Popup::Message(Vec2 at, Text text, Vec2 box) const {
  engine::Label& label = Label(at, std::move(text), Body, box);
  window_->textMesh = label;
  return label;
}

ButtonView Popup::CornerButton() const { return PictureButton(CloseSprite, size_ / 2.0f - 16.0f).Named("Close"); }
ButtonView Popup::CloseButton() const { return CornerButton().Sends(window_, "Close"); }

ButtonView Popup::CloseButton(engine::Target receiver, std::string message, std::string text) const {
  return CornerButton().Sends(receiver, std::move(message), std::move(text));
}

const Popup& Popup::WhenOpened(engine::Target receiver, std::string message, std::string text) const {
  root().Get<OpenedHooks>()->hooks.push_back(Hook(receiver, std::move(message), std::move(text)));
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

void TakesTurn(View ribbon) {
  auto* panel = ribbon.node().Get<engine::Panel>();
  ribbon.Add<ScreenRibbon>().panel = panel ? panel : &ribbon.Add<engine::Panel>();
}

void Cover::OnEnable() {
  shown_.emplace_back(this);
  Restack();
}

void Cover::OnDisable() {
  std::erase_if(shown_, [this](const auto& other) { return !other || other == this; });
  Restack();
}

bool Cover::Covering() {
  return std::ranges::any_of(shown_, [](const auto& cover) { return static_cast<bool>(cover); });
}

// The last to show is in front.
void Cover::Restack() {
  std::erase_if(shown_, [](const auto& cover) { return !cover; });
  for (const auto& cover : shown_) {
    for (const auto& part : cover->chrome) {
      if (part) part->alpha = cover == shown_.back() ? 1.0f : 0.0f;
    }
  }
  Backdrop::Restack();
}

}  // namespace kit
