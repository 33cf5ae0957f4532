#include "engine/ui/text_field.h"

#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/text/utf8.h"
#include "engine/ui/label.h"

namespace engine {
namespace {

Ref<TextField> selectedField;

}  // namespace

void TextField::value(std::string_view value) {
  std::u32string characters = utf8::Decode(value);
  std::erase_if(characters, [this](char32_t c) { return (c < U' ' || c == 0x7f) && !(multiline && c == U'\n'); });
  if (characterLimit > 0) characters = characters.substr(0, characterLimit);
  const std::string before = std::exchange(value_, utf8::Encode(characters));
  lastEdit_ = clock::RealTime();
  Show();
  if (value_ != before) onChange();
}

TextField* TextField::Selected() { return selectedField; }
bool TextField::selected() const { return selectedField.get() == this; }

void TextField::selected(bool value) {
  if (value == selected()) return;
  if (value && selectedField) selectedField->selected(false);
  selectedField = value ? this : nullptr;
  lastEdit_ = clock::RealTime();
  Show();
  if (!value) onSubmit();
}

void TextField::OnFrame() {
  if (!selected()) return;
  if (!input::TypedText().empty()) value(value_ + input::TypedText());
  // While the input method is composing, these keys are its own.
  if (input::Composition().empty()) {
    if (input::KeyDown(Key::Backspace)) {
      std::string shorter = value_;
      utf8::RemoveLast(shorter);
      value(shorter);
    }
    if (input::KeyDown(Key::Enter)) multiline ? value(value_ + '\n') : selected(false);
  }
  Show();
}

void TextField::Show() {
  if (placeholder) placeholder->SetActive(value_.empty() && !selected());
  if (!label) return;
  label->markup = false;
  label->text(selected() ? value_ + input::Composition() : value_);
  label->caret = selected() && std::fmod(clock::RealTime() - lastEdit_, 1.0) < 0.6;
}

}  // namespace engine
