// Moving the account to another device, and removing it.
#include "core/message_window.h"
#include "engine/ui/text_field.h"
#include "online/account_removal_controller.h"
#include "online/device_change_code.h"
#include "scenes/online/online.h"

namespace scenes {
namespace {

using kit::Text;

// Handed to both input fields as their length; their sample codes have nine digits too.
constexpr int CodeLength = 9;
const Text TransferTitle{"データ引き継ぎ", "Data Transfer"};
const Text InvitationCaption{"招待コード", "Invitation Code"}, CodeCaption{"引き継ぎコード", "Takeover code"};
const Text RemovalTitle{"アカウント削除", "Account Removal"};

// A captioned line of a transfer window; what it holds goes at (0, 0).
kit::View Line(const kit::View& window, float y, const char* name, const char* icon, Text caption) {
  // The group itself stands at y, so the icon and caption are 44 above whatever is added: for y =
  // 160 the content sits at 160 and the caption at 204.
  const kit::View line = window.Group(name, {0, y});
  line.Icon(icon, {-156, 44}, 28);
  line.Label({-136, 44}, std::move(caption), kit::Body.Size(18).Left());
  return line;
}

// Returns an empty label on a card; the caller stores it for the controller to fill in.
engine::Label& Shown(const kit::View& line, float size) {
  engine::Label& label =
      line.Plate("panel_card_gold", {0, 0}, {350, 54}).Label({0, 1}, {}, kit::Body.Size(size), {320, 44});
  // With markup off, the text is shown character for character, even where it could be read as a
  // tag.
  label.markup = false;
  return label;
}

// The lines step down by 98 (160, 62, -36), which a further line would have to follow. Closing the
// window, by either button, tells transfer nothing.
void BuildCodeWindow(DeviceChangeCode& transfer) {
  const kit::Popup popup(transfer.node(), "Code", {420, 540}, TransferTitle);
  transfer.codeWindow = popup.window();
  popup.CloseButton();
  transfer.invitationCodeLabel = Shown(Line(popup, 160, "Invitation", "icon_mail", InvitationCaption), 30);
  transfer.changeCodeLabel = Shown(Line(popup, 62, "Takeover", "icon_key", CodeCaption), 30);
  transfer.expirationDateLabel = Shown(Line(popup, -36, "Expiry", "icon_clock", {"有効期限", "Expiration date"}), 22);
  popup.Label({0, -114},
              {"新しい端末で2つのコードを入力してください。\nコードは1回だけ使えます。\n人には教えないでください。",
               "Enter both codes on your new device.\nThey work once. Keep them to yourself."},
              kit::Note, {360, 76});
  popup.Button(kit::Go, {0, -200}, "OK").Sends(popup.window(), "Close");
}

// The Transfer button sends only a message name, not the typed codes. The two stored fields are
// how transfer gets at them, so both must be set here.
void BuildChangeWindow(DeviceChangeCode& transfer) {
  const kit::Popup popup(transfer.node(), "Change", {420, 460}, TransferTitle, {0, 20});
  transfer.changeWindow = popup.window();
  popup.CloseButton();
  transfer.uiInputInvitationCode = Line(popup, 120, "Invitation", "icon_mail", InvitationCaption)
                                       .TextField({0, 0}, {350, 54}, CodeLength, {"例：987654321", "e.g.：987654321"});
  transfer.uiInputChangeCode = Line(popup, 22, "Takeover", "icon_key", CodeCaption)
                                   .TextField({0, 0}, {350, 54}, CodeLength, {"例：123456789", "e.g.：123456789"});
  popup.Label({0, -66}, {"この端末のデータは上書きされます。", "The progress on this device will be replaced."},
              kit::Body.Size(18).Tint(kit::Pink), {350, 60});
  popup.Button(kit::Go, {0, -156}, {"引き継ぐ", "Transfer"}, {200, 56}).Sends(transfer, "DeviceExecuteDeviceChange");
}

// A picture over a message, with room for a row of buttons at ButtonsY.
constexpr float ButtonsY = -126;
// The picture spans 60 to 144 and the message 45 down to -85, which leaves 41 between the
// message's lower edge and the middle of the buttons at -126. A taller message would run into
// them.
kit::Popup Dialog(engine::Node& parent, const char* name, Text title, const char* picture, Text message) {
  const kit::Popup popup(parent, name, {420, 390}, std::move(title));
  kit::Sway(popup.Icon(picture, {0, 102}, 84).node());
  popup.Message({0, -20}, std::move(message), {356, 130});
  return popup;
}

// The window hangs under parent, so the reference outlives the local popup. Both callers get a
// node named Error, each under a parent of its own.
MessageWindow& Alert(engine::Node& parent, Text title, Text message) {
  const kit::Popup popup = Dialog(parent, "Error", std::move(title), "icon_info", std::move(message));
  popup.Button(kit::Go, {0, ButtonsY}, "OK").Sends(popup.window(), "Close");
  return popup.window();
}

}  // namespace

DeviceChangeCode& BuildTransferWindows(engine::Node& parent) {
  auto& transfer = parent.AddChild("Transfer").Add<DeviceChangeCode>();
  BuildCodeWindow(transfer);
  BuildChangeWindow(transfer);
  transfer.errorWindow = Alert(transfer.node(), TransferTitle, {});
  // Alert was given an empty text, and this label lets transfer write whichever error applies into
  // the one window. It is read from errorWindow, so it must come after that assignment.
  transfer.errorLabel = transfer.errorWindow->textMesh;
  return transfer;
}

// The dialogs form a chain through the controller: Remove sends OpenConfirm, Yes sends
// RemoveAccount, and removal holds one window for success and one for failure. Cancel and No close
// just their own window, so removal hears nothing of a refusal.
AccountRemovalController& BuildRemovalWindows(engine::Node& parent) {
  engine::Node& node = parent.AddChild("Removal");
  auto& removal = node.Add<AccountRemovalController>();

  const kit::Popup apply =
      Dialog(node, "Apply", RemovalTitle, "icon_trash",
             {"アカウントを削除すると、\nねこ・家具・ステージの記録など\nすべてのデータが消えます。",
              "Removing your account erases everything: your cats, your furniture and your stars."});
  apply.Button(kit::Blue, {-90, ButtonsY}, {"やめる", "Cancel"}).Sends(apply.window(), "Close");
  apply.Button(kit::Cancel, {90, ButtonsY}, {"削除する", "Remove"}).Sends(removal, "OpenConfirm");
  removal.applyWindow = apply.window();

  const kit::Popup confirm =
      Dialog(node, "Confirm", RemovalTitle, "cat1_10",
             {"本当に削除しますか？\n元に戻すことはできません。", "Are you sure?\nThis cannot be undone."});
  // Removal stood on the right (90) in the first dialog and stands on the left here, so a second
  // tap on the same spot lands on No.
  confirm.Button(kit::Cancel, {-90, ButtonsY}, {"はい", "Yes"}).Sends(removal, "RemoveAccount");
  confirm.Button(kit::Blue, {90, ButtonsY}, {"いいえ", "No"}).Sends(confirm.window(), "Close");
  removal.confirmWindow = confirm.window();

  const kit::Popup removed = Dialog(node, "Removed", RemovalTitle, "icon_paw",
                                    {"アカウントを削除しました。\n遊んでくれてありがとう！",
                                     "Your account has been removed.\nThank you for playing!"});
  // This dialog gets no CloseButton and no Close message: Quit is the one action it offers.
  removed.Dim(0.9f).Button(kit::Go, {0, ButtonsY}, {"アプリを終了する", "Quit App"}, {250, 56}).Sends(removal, "Quit");
  removal.removedWindow = removed.window();

  removal.failWindow = Alert(node, RemovalTitle,
                             {"削除できませんでした。\n時間をおいてお試しください。",
                              "The account could not be removed.\nPlease try again later."});
  return removal;
}

}  // namespace scenes
