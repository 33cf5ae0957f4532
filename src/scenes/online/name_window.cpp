/*
 * Lays out one popup for naming the house, a cat or a kitten, and hands its nodes to the
 * NameInputWindow that runs it. The choice of `whose` sets two flags on the component, so that the
 * one message from OK, SaveUserName, can serve all three cases.
 */
#include "core/message_window.h"
#include "core/small_components.h"
#include "engine/ui/text_field.h"
#include "online/name_input_window.h"
#include "scenes/online/online.h"

namespace scenes {

NameInputWindow& BuildNameWindow(engine::Node& parent, NameOf whose) {
  const bool player = whose == NameOf::Player;
  const char* name = player ? "HouseName" : whose == NameOf::Cat ? "CatName" : "KittenName";
  const kit::Popup popup(parent, name, {420, 380}, {"なまえ", "Name"}, {0, 30});
  // A node of its own, since it answers "Open" as the popup does.
  auto& dialog = popup.root().AddChild("Dialog").Add<NameInputWindow>();
  dialog.catNameFlag = !player;
  dialog.babyCatNameFlag = whose == NameOf::Kitten;
  dialog.window = popup.window();

  kit::Spin(popup.Sprite("rays", {0, 100}, {116, 116}).node());
  kit::Bob(popup.Icon(player ? "icon_home" : dialog.babyCatNameFlag ? "icon_kitten" : "icon_cat", {0, 98}, 76).node());
  dialog.titleText = popup.Label({0, 34}, {}, kit::Body.Size(22), {360, 32});

  engine::TextField& field = popup.TextField({0, -28}, {350, 56}, player ? 10 : 8);
  field.node().Add<InputCheckIllegal>();
  dialog.inputName = field;
  dialog.placeholderText = field.placeholder->Get<engine::Label>();

  const auto ok = popup.Button(kit::Go, {0, -118}, "OK").Sends(dialog, "SaveUserName");
  if (player) {
    // Random and Cancel lie on the same spot, at x -90, so the component must show at most one of
    // them. OK moves to 90 to make room.
    const auto random = popup.Button(kit::Blue, {-90, -118}, "Random").Sends(dialog, "ClickRandom");
    dialog.randomObject = random;
    dialog.randomText = random.label();
    // The first name cannot be skipped; a change of name can.
    dialog.cancelObject = popup.Button(kit::Cancel, {-90, -118}, {"やめる", "Cancel"}).Sends(popup.window(), "Close");
    ok.node().localPosition.x = 90;
  } else if (whose == NameOf::Cat) {
    // A kitten gets neither Cancel nor this button, which leaves OK as its way out.
    popup.CloseButton();
  }
  return dialog;
}

}  // namespace scenes
