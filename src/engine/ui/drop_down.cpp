/*
 * Shows a value and, on a click, builds a temporary list of the items under a node of its own.
 * That node holds a camera, a screen-wide button that closes the list, and a frame with clipped,
 * scrolling rows. A click on a row closes the list and sets the value, which reports to onChange.
 * list_ is both the handle to the list and the sign that it is open.
 */
#include "engine/ui/drop_down.h"

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/camera.h"
#include "engine/ui/collider.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "engine/ui/survey.h"

namespace engine {
namespace {

constexpr int ListCameraDepth = 1000;
constexpr float RowHeight = 44, Margin = 8;
constexpr float MostRows = 7.5f;  // the half row shows that there is more

}  // namespace

void DropDown::value(std::string value) {
  const std::string before = std::exchange(value_, std::move(value));
  if (label) label->text(value_);
  // Comes last, so listeners find both the value and the label up to date; setting the same value
  // again reports nothing.
  if (value_ != before) onChange();
}

void DropDown::OnEnable() {
  // While no value is set, the label keeps the text it already has.
  if (label && !value_.empty()) label->text(value_);
}

void DropDown::Close() {
  if (!list_) return;
  list_->SetActive(false);
  // list_ is already null when Destroy is called, so the drop-down counts as closed from then on.
  std::exchange(list_, nullptr)->Destroy();
}

void DropDown::OnClick() {
  const BoxCollider* box = node().Get<BoxCollider>();
  if (list_ || items.empty() || !box) return;
  const Rect anchor = Enclose(NodeToScreen(node()), Rect::Around(box->center, box->size));
  // Three items make a window 132 high; ten are held to 7.5 rows, or 330, and the rest is reached
  // by scrolling.
  const Vec2 window(anchor.size().x - 2 * Margin, std::min<float>(items.size(), MostRows) * RowHeight);
  const Vec2 frame = window + 2 * Margin;
  // The list hangs below the box if its whole frame fits there, and otherwise stands above it. The
  // later min keeps the frame's top edge on the screen.
  const float y = anchor.min.y >= frame.y ? anchor.min.y - frame.y / 2 : anchor.max.y + frame.y / 2;

  const BuildScope building;
  list_ = world::NewNode("Drop-down List");
  Camera& camera = list_->Add<Camera>();
  camera.depth = ListCameraDepth;
  list_->Add<Panel>().camera = camera;
  list_->Add<BoxCollider>(Vec2(ScreenWidth, ScreenHeight));
  list_->Add<Button>().onClick += [self = Ref<DropDown>(this)] { self->Close(); };

  Node& back = list_->AddChild("Frame", ScreenToWorld({anchor.center().x, std::min(y, ScreenHeight - frame.y / 2)}));
  back.Add<Sprite>(listSprite, frame);
  Node& rows = back.AddChild("Rows");
  rows.Add<Panel>().clipSize = window;
  ScrollView& view = rows.Add<ScrollView>();
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Rows are placed by their centres, from the top down: three rows sit at 44, 0 and -44.
    AddRow(rows, items[i], {0, window.y / 2 - (i + 0.5f) * RowHeight}, {window.x, RowHeight});
  }
  const auto chosen = std::ranges::find(items, value_);
  // Brings the chosen row to the middle of the window: index 5 of ten gives 5.5 * 44 - 165 = 77.
  if (chosen != items.end()) view.offset((chosen - items.begin() + 0.5f) * RowHeight - window.y / 2);
}

void DropDown::AddRow(Node& rows, const std::string& item, Vec2 at, Vec2 size) {
  Node& row = rows.AddChild(item, at);
  row.Add<Sprite>(item == value_ ? highlightSprite : "", size);
  row.Add<BoxCollider>(size);
  Node& face = row.AddChild("Label");
  // Copying the label takes over its style; what concerns its place, size and text is then set
  // anew for the row.
  Label& text = label ? face.Add<Label>(*label) : face.Add<Label>();
  text.pivot = Pivot::Center;
  text.depth = 0;
  text.size = {size.x - 2 * Margin, size.y};
  text.text(item);
  Button& button = row.Add<Button>();
  button.face = face;
  // The item is captured as a copy, so the handler does not depend on `items` staying unchanged.
  // Closing first lets onChange listeners find the list closed.
  button.onClick += [self = Ref<DropDown>(this), item] {
    self->Close();
    self->value(item);
  };
}

}  // namespace engine
