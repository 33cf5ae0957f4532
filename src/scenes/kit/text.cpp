#include "core/main_manager.h"
#include "scenes/kit/kit.h"

namespace kit {
namespace {

// Writes only when the language changes, so a component may still put its own words in the label.
class Localized : public engine::Component {
 public:
  Localized(engine::Label& label, Text text, bool button) : label_(label), text_(std::move(text)), button_(button) {
    Show();
  }

  void OnEnable() override { OnLateFrame(); }
  void OnLateFrame() override {
    if (japanese_ != MainManager::Japanese(button_) && label_->text() == (japanese_ ? text_.jp : text_.en)) Show();
  }

 private:
  void Show() {
    japanese_ = MainManager::Japanese(button_);
    label_->text(japanese_ ? text_.jp : text_.en);
  }

  engine::Ref<engine::Label> label_;
  Text text_;
  bool button_;
  bool japanese_ = true;
};

}  // namespace

void Localize(engine::Label& label, Text text, bool button) {
  if (auto* earlier = label.node().Get<Localized>()) earlier->DestroyNow();
  if (text.jp == text.en) {
    label.text(text.en);
  } else {
    label.node().Add<Localized>(label, std::move(text), button);
  }
}

engine::Label& View::Label(Vec2 at, Text text, TextStyle style, Vec2 box) const {
  auto& label = node_->AddChild("Label", at).Add<engine::Label>();
  label.fontSize = style.size;
  label.color = style.color;
  label.pivot = style.pivot;
  label.size = box;
  if (box == Vec2(0) && width_ > 0) {
    // As wide as it can be before it meets the view's edge.
    const float toLeft = width_ / 2 + at.x, toRight = width_ / 2 - at.x;
    const float room[] = {toRight, 2 * std::min(toLeft, toRight), toLeft};
    label.size.x = std::max(room[static_cast<int>(style.pivot) % 3], 0.0f);
  }
  if (style.outlined) {
    label.outline = std::clamp(style.size / 8, 2.0f, 5.0f);
    label.outlineColor = Cocoa;
  }
  Localize(label, std::move(text));
  return label;
}

}  // namespace kit
