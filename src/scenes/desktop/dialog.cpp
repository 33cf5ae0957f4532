#include "scenes/desktop/overlay.h"

#include "engine/core/math.h"
#include "engine/text/utf8.h"

namespace scenes {
namespace {

using device::desktop::Dialog;

constexpr float Width = 420, TextWidth = 348, Margin = 34, Gap = 14, ButtonHeight = 56;
// Between the window and the screen's top and bottom.
constexpr float Air = 10;
constexpr kit::Look LookOfRole[] = {kit::Go, kit::Blue, kit::Cancel};

kit::Text TextOf(const device::desktop::Words& words) { return {words.jp, words.en}; }

// Lays things out from the top down, and knows how far it has come.
class Column {
 public:
  explicit Column(kit::View view) : view(view) {}

  // The centre of the next row.
  kit::Vec2 Row(float height) {
    const float center = -used - height / 2;
    used += height + Gap;
    return {0, center};
  }

  engine::Label& Paragraph(const kit::Text& text, kit::TextStyle style, float width, float padding = 0,
                           float tallest = TallestParagraph) {
    engine::Label& label = view.Label({0, 0}, text, style, {width, 0});
    label.markup = false;
    CutToFit(label, tallest);
    label.size.y = label.PrintedSize().y + 1;
    label.node().localPosition.y = Row(label.size.y + 2 * padding).y;
    return label;
  }

  static constexpr float TallestParagraph = 220;

  kit::View view;
  float used = Margin;

 private:
  // More than the tallest paragraph holds at any size, so that a long text is never laid out whole.
  static constexpr size_t MostLetters = 4000;

  // A text too long for the window keeps its size and is cut, at a letter, where the box is full; "…" says so. The
  // whole of it is what a button copies.
  static void CutToFit(engine::Label& label, float tallest) {
    std::u32string whole = engine::utf8::Decode(label.text());
    // Breaks and spaces at the end show nothing, and go before any letter does.
    while (!whole.empty() && (whole.back() == U'\n' || whole.back() == U' ')) whole.pop_back();
    label.text(engine::utf8::Encode(whole));
    if (whole.size() <= MostLetters && label.PrintedSize().y <= tallest) return;
    const auto fits = [&](size_t letters) {
      label.text(engine::utf8::Encode(std::u32string_view(whole).substr(0, letters)) + "…");
      return label.PrintedSize().y <= tallest;
    };
    size_t shown = 0, tooMany = std::min(whole.size(), MostLetters);
    while (tooMany - shown > 1) {
      const size_t middle = (shown + tooMany) / 2;
      (fits(middle) ? shown : tooMany) = middle;
    }
    fits(shown);
  }
};

// What is there to be copied may take what the screen has left above the buttons, so that a mail shows whole.
void AddQuotation(Column& column, const std::string& text, float belowIt) {
  constexpr float padding = 14;
  engine::Sprite& well = column.view.Sprite("panel_inset");
  const float room = engine::ScreenHeight - 2 * Air - column.used - 2 * padding - Gap - belowIt;
  // Lines of a mail, or a link broken where it must be, read from the left.
  engine::Label& label = column.Paragraph(text, kit::Body.Size(15).Left(), TextWidth - 2 * padding, padding,
                                          std::max(room, Column::TallestParagraph));
  well.size = label.size + 2 * padding;
  well.node().localPosition = label.node().localPosition;
  label.node().localPosition.x = -label.size.x / 2;
}

// Two sit side by side, the positive one on the right; any other number is stacked.
void AddButtons(Column& column, const std::vector<Dialog::Button>& buttons, Overlay& overlay) {
  const bool pair = buttons.size() == 2;
  kit::Vec2 at = pair ? column.Row(ButtonHeight) + kit::Vec2(90, 0) : kit::Vec2();
  const kit::Vec2 size{buttons.size() > 2 ? 280 : 164, ButtonHeight};
  for (const auto& [caption, role, action, done] : buttons) {
    if (!pair) at = column.Row(ButtonHeight);
    const kit::ButtonView button = column.view.Button(LookOfRole[static_cast<int>(role)], at, TextOf(caption), size);
    if (done.en.empty()) {
      button.Does(overlay.Closing(action));
    } else {
      button.Does(
          [action, label = engine::Ref(button.label()), done = TextOf(done), node = engine::Ref(button.node())] {
            if (action) action();
            kit::Localize(*label, done, true);
            engine::tween::ScaleFrom(node, engine::Vec3(1.15f), {.time = 0.25f, .unscaledTime = true});
          });
    }
    at.x = -at.x;
  }
}

}  // namespace

engine::Node& BuildDeviceDialog(const Dialog& dialog) {
  const engine::BuildScope scope;
  Overlay& overlay = Overlay::Open("DeviceDialog", 0.6f);
  if (!dialog.busy) overlay.onBack = overlay.Closing();

  const kit::View window = kit::View(overlay.node()).Group("Window");
  engine::Sprite& frame = window.Sprite("panel");
  Column column(window.Group("Content"));
  if (dialog.busy) kit::Spin(column.view.Icon("spinner", column.Row(64), 64).node(), 1);
  if (!dialog.icon.empty()) column.view.Icon(dialog.icon, column.Row(64), 64);
  if (!dialog.title.en.empty()) column.Paragraph(TextOf(dialog.title), kit::Heading, TextWidth);
  if (!dialog.message.en.empty()) column.Paragraph(TextOf(dialog.message), kit::Body.Size(17), TextWidth);
  // The gap before the buttons, their rows, and the margin under them.
  const size_t buttonRows = dialog.buttons.size() == 2 ? 1 : dialog.buttons.size();
  const float belowQuotation = Gap / 2 + buttonRows * (ButtonHeight + Gap) - Gap + Margin;
  if (!dialog.quotation.empty()) AddQuotation(column, dialog.quotation, belowQuotation);
  column.Row(-Gap / 2);
  AddButtons(column, dialog.buttons, overlay);

  frame.size = {Width, column.used - Gap + Margin};
  column.view.node().localPosition.y = frame.size.y / 2;
  engine::tween::ScaleFrom(window, engine::Vec3(0.8f),
                           {.time = 0.2f, .ease = engine::Ease::OutBack, .unscaledTime = true});
  return overlay.node();
}

}  // namespace scenes
