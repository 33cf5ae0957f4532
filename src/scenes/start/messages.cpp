/*
 * Builds the start scene's two message popups and hands their parts to the MainManager, which
 * keeps them in its fields. Titles and several captions are left blank here for it to write. The
 * buttons answer by sending it named messages, and most also close their window.
 */
#include "core/main_manager.h"
#include "core/message_window.h"
#include "foundation/ui/touch_message.h"
#include "scenes/start/start.h"

namespace scenes {
namespace {

// A popup's ribbon, for a title that a component writes.
engine::Label& Ribbon(const kit::Popup& popup, float y) {
  // The label is narrower than the ribbon, 266 against 330, which keeps a long title off the
  // ribbon's ends.
  engine::Label& title = popup.Plate("ribbon", {0, y}, {330, 56}).Label({0, 4}, {}, kit::Bright, {266, 44});
  title.wrap = false;
  return title;
}

}  // namespace

// Shows the server's messages. For the news its frame grows downward, to take in the box that hides them.
void BuildInformationDialog(engine::Node& parent, MainManager& main) {
  // The popup has no size of its own because the panel below serves as its frame and must be able
  // to change height.
  const kit::Popup popup(parent, "Information", {0, 0});
  main.informationDialog = popup.window();
  main.informationBackground = popup.Sprite("panel", {0, 135}, {420, 250});
  // Hung from its top edge, the panel reaches from 135 down to -115, and added height goes
  // downward. The news box ends at -130, so it needs that.
  main.informationBackground->pivot = kit::Pivot::Top;
  main.informationDialogTitle = Ribbon(popup, 129);
  popup.Message({0, 42}, {}, {364, 104});

  const auto no = popup.Button(kit::Cancel, {-92, -52}, {}).Named("Negative");
  no.Sends(main, "InformationDialogNegative").Sends(popup.window(), "Close");
  main.informationDialogNegativeObject = no;
  main.informationDialogNegativeLabel = no.label();

  const auto yes = popup.Button(kit::Go, {92, -52}, {}).Named("Positive");
  yes.Sends(main, "InformationDialogPositive").Sends(popup.window(), "Close");
  main.informationDialogPositiveObject = yes;
  main.informationDialogPositiveLabel = yes.label();
  main.positiveMessage = yes.touch();
  // The call to update opens its link and stays.
  auto& update = yes.Add<TouchMessage>();
  update.sendObjects = {{main.node(), "InformationDialogPositive", ""}};
  update.enabled(false);
  main.positiveMessageVerCheck = update;

  const auto later = popup.PictureButton("", {0, -108}, {240, 44}).Named("NewsLater").Sends(main, "CheckNewsLater");
  main.informationCheckObject = later;
  // The empty box stays in place and the tick lies on top of it, so the manager needs just the
  // tick to show either state.
  later.Icon("check_off", {-84, 0}, 32);
  main.informationCheckSprite = later.Icon("check_on", {-84, 0}, 32);
  main.informationCheckLabel = later.Label({-60, 0}, {}, kit::Body.Size(18).Left(), {180, 28});
}

void BuildCatFoodMessage(engine::Node& parent, MainManager& main) {
  // The popup sits in a holder that starts hidden, so the manager gets both: the holder must be
  // switched on before the window can be seen.
  const kit::View holder = kit::View(parent).Group("CatFoodMessage").Hidden();
  const kit::Popup popup(holder, "CatFood", {400, 290});
  main.tapJoyMessageObject = holder;
  main.tapJoyMessageWindow = popup.window();
  main.tapJoyMessageWindowTitle = Ribbon(popup, 139);
  kit::Spin(popup.Icon("rays", {-50, 30}, 150).node());
  popup.Icon("icon_diamond", {-50, 30}, 88);
  popup.Message({66, 26}, {}, {130, 56}).fontSize = 38;
  popup.Button(kit::Go, {0, -80}, "OK").Sends(popup.window(), "Close");
  // OK only closes the window; this is how the manager learns that the message is done.
  popup.WhenClosed(main, "FinishTapJoyMessage");
}

}  // namespace scenes
