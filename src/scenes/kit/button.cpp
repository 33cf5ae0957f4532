/*
 * Makes the kit's buttons and gives them their behaviour. PictureButton is the base of them all: a
 * root node takes the touch and a child, the face, carries the picture, so the face can move while
 * the touch area stays. Button, RoundButton and Tabs add captions and icons to it. The ButtonView
 * methods then fill in the root's TouchMessage or click event and return the view for chaining.
 */
#include "engine/ui/button.h"

#include "foundation/ui/touch_message.h"
#include "scenes/kit/kit.h"

namespace kit {
namespace {

// A button's face is drawn this far above its middle; the rest is its lower edge.
constexpr Vec2 FaceCenter{0, 3};
// A caption keeps this far from the edge of its face: the frame is drawn there, the round ends bend in, and the words
// want some air besides.
constexpr Vec2 FaceClearance{10, 4};

// The names follow the order of Look, so a new look needs its name at the same index; "button"
// with index 3 gives "button_blue".
std::string SpriteFor(std::string_view shape, Look look) {
  constexpr const char* Names[] = {"go", "cancel", "gold", "blue", "plain", "off"};
  return std::string(shape) + "_" + Names[static_cast<int>(look)];
}

// The words shrink until they fit the box, and the outline is drawn around them, so the box leaves room for it.
engine::Label& Caption(const View& face, Vec2 at, Text text, TextStyle style, Vec2 box) {
  engine::Label& label = face.Label(at, {}, style, box);
  // Takes the outline off both sides. The lower bound matters for round buttons, whose caption box
  // has height 0 and would otherwise turn negative.
  label.size = glm::max(box - 2.0f * label.outline, Vec2(0));
  label.wrap = false;
  label.lineSpacing = 1.05f;
  Localize(label, std::move(text), true);
  return label;
}

}  // namespace

ButtonView View::PictureButton(std::string_view sprite, Vec2 at, Vec2 size) const {
  engine::Node& root = node_->AddChild(sprite.empty() ? "Button" : std::string(sprite), at);
  // The view stands on the face, so icons and labels added to it move with the face, while names,
  // visibility and touch go through the root.
  ButtonView button(root, root.AddChild("Face"));
  button.background_ = button.node_->Add<engine::Sprite>(sprite, size);
  // Small pictures still get a touch area of at least SmallestTouch each way.
  root.Add<engine::BoxCollider>(glm::max(button.background_->Bounds().size(), Vec2(SmallestTouch)));
  root.Add<engine::Button>().face = button.node_;
  root.Add<TouchMessage>();
  return button;
}

ButtonView View::Button(Look look, Vec2 at, Text caption, Vec2 size) const {
  ButtonView button = PictureButton(SpriteFor("button", look), at, size);
  // Has to happen before the caption is moved away below.
  if (!caption.en.empty()) button.Named(caption.en);
  // Text is 0.4 of the height, held between 16 and 30: a height of 46 gives 18.4, 36 is raised to
  // 16 and 80 is cut to 30.
  const TextStyle style = (look == Plain ? Body : Bright).Size(std::clamp(size.y * 0.4f, 16.0f, 30.0f));
  // A button of 140 by 46 leaves its words 120 by 38, before the outline.
  button.label_ = Caption(button, FaceCenter, std::move(caption), style, size - 2.0f * FaceClearance);
  return button;
}

ButtonView View::RoundButton(Look look, Vec2 at, std::string_view icon, Text caption, float size) const {
  ButtonView button = PictureButton(SpriteFor("round", look), at, Vec2(size));
  button.Named(caption.en.empty() ? std::string(icon) : caption.en);
  button.icon_ = button.Icon(icon, FaceCenter, size * 0.66f);
  if (!caption.empty()) {
    // Sits on the lower rim and may be 24 wider than the button itself.
    button.label_ = Caption(button, {0, -size / 2 + 3}, std::move(caption), Bright.Size(14), {size + 24, 0});
  }
  return button;
}

std::vector<ButtonView> View::Tabs(Vec2 at, std::vector<Text> captions, Vec2 tabSize) const {
  const View row = Group("Tabs", at);
  std::vector<ButtonView> tabs;
  engine::Refs<engine::Sprite> backgrounds;
  // Centres the row: three tabs of 100 start at -100, 0 and 100. The count becomes a float before
  // 1 is taken off, so an empty list doesn't wrap around.
  Vec2 place{-tabSize.x * (static_cast<float>(captions.size()) - 1) / 2, 0};
  for (Text& caption : captions) {
    ButtonView tab = row.PictureButton(tabs.empty() ? "tab_on" : "tab_off", place, tabSize - Vec2(2, 0));
    tab.Named(caption.en.empty() ? "Tab" + std::to_string(tabs.size()) : caption.en);
    tab.label_ = Caption(tab, {0, 0}, std::move(caption), Body.Size(18), tabSize - Vec2(16, 6));
    backgrounds.push_back(tab.background_);
    tabs.push_back(tab);
    place.x += tabSize.x;
  }
  // A second pass, because each action copies the list of backgrounds, and during the first it
  // would lack the tabs still to come.
  for (const ButtonView& tab : tabs) {
    tab.Does([backgrounds, chosen = tab.background_] {
      for (const auto& background : backgrounds) background->spriteName(background == chosen ? "tab_on" : "tab_off");
    });
  }
  return tabs;
}

ButtonView ButtonView::Sends(engine::Target receiver, std::string message, std::string text) const {
  // Uses the message, so it must come before the move on the next line.
  Bind(receiver, message);
  // Appends, so chained calls reach several receivers with one tap.
  touch().sendObjects.push_back({receiver.node, std::move(message), std::move(text)});
  return *this;
}

ButtonView ButtonView::Loads(std::string scene) const {
  // Only one scene is kept: a later call replaces an earlier one.
  touch().nextSceneName = std::move(scene);
  return *this;
}

ButtonView ButtonView::Reloads() const {
  touch().nextSceneSame = true;
  return *this;
}

ButtonView ButtonView::Does(engine::Action action) const {
  // Added beside the click actions already there, not in place of them.
  root_->Get<engine::Button>()->onClick += std::move(action);
  return *this;
}

ButtonView ButtonView::Silent() const {
  touch().playSound = false;
  return *this;
}

ButtonView ButtonView::Named(std::string name) const {
  root_->name = std::move(name);
  return *this;
}

ButtonView ButtonView::Hidden() const {
  // Switches off the root, and with it the face and the touch area.
  root_->SetActive(false);
  return *this;
}

// Relies on PictureButton having added the component; there is no check for a missing one.
engine::BoxCollider& ButtonView::collider() const { return *root_->Get<engine::BoxCollider>(); }
TouchMessage& ButtonView::touch() const { return *root_->Get<TouchMessage>(); }

}  // namespace kit
