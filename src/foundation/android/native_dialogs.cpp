/*
 * Turns dialog requests into plugin calls, with the data flattened into plain argument lists.
 * AlertDialog and ProgressDialog make their calls directly, while a SimpleDialog looks up the
 * DialogManager and hands itself over to be unpacked. The order of the arguments is the contract
 * with the plugin, so both sides have to change together.
 */
#include "foundation/android/native_dialogs.h"

namespace Halv::Android {

void AlertDialog::Show(const Paramater& paramater) {
  device::PluginArgs args{static_cast<int>(paramater.Icon), paramater.Title, paramater.Message};
  for (const auto& button : {paramater.PositiveButton, paramater.NeutralButton, paramater.NegativeButton}) {
    // A button without text still sends its four strings, so the later arguments keep their
    // places: 3 + 3 * 4 + 1 = 16 in all.
    args.insert(args.end(), {button.Text, NameOf(button.SceneNode), button.Method, button.Value});
  }
  std::string packed;
  for (const auto& value : paramater.Params) {
    // An absent value still takes a place: "a", absent, "b" packs as a, two separators, b.
    if (!value || !packed.empty()) packed += Split;
    packed += value.value_or("");
  }
  args.emplace_back(packed);
  Call("show", args);
}

void ProgressDialog::Show(R::drawable icon, const std::string& title, const std::string& message) {
  if (!Plugin()) return;
  Call("show", {static_cast<int>(icon), title, message});
  // Set only after the plugin was asked, so it stays false on a device without one.
  IsShow = true;
}

void ProgressDialog::Close() {
  if (!Plugin()) return;
  Call("close");
  IsShow = false;
}

}  // namespace Halv::Android

namespace Halvenor::Android {
namespace Dialog {
namespace {

DialogManager* Manager() {
  DialogManager* manager = DialogManager::Instance();
  if (!manager) Debug::Log("Halvenor.Android.Dialog.DialogManager.Instanceが生成されていません。");
  return manager;
}

}  // namespace

void DialogManager::OpenDialog(const SimpleDialog& dialog) {
  using Halv::Android::NameOf;
  // clang-format off
  CallStaticAction("openDialog", {
      dialog.title, dialog.text,
      dialog.positiveText, NameOf(dialog.positiveSceneNode), dialog.positiveMethod,
      dialog.neutralText, NameOf(dialog.neutralSceneNode), dialog.neutralMethod,
      dialog.negativeText, NameOf(dialog.negativeSceneNode), dialog.negativeMethod,
      std::to_string(static_cast<int>(dialog.icon)), dialog.parameter});
  // clang-format on
}

void SimpleDialog::Open() {
  if (DialogManager* manager = Manager()) manager->OpenDialog(*this);
}

void SimpleDialog::Close() {
  if (DialogManager* manager = Manager()) manager->CloseDialog();
}

void SimpleDialog::CloseAll() {
  if (DialogManager* manager = Manager()) manager->CloseAllDialog();
}

void SimpleDialog::OpenIfAsked() {
  // The flag is cleared before the call, so the enable, start and frame hooks open one dialog
  // between them. Without a manager the request is spent, not retried.
  if (std::exchange(open, false)) Open();
}

void SimpleDialog::CloseIfAsked() {
  // Disabling and then destroying closes once, because the second hook finds the flag cleared. It
  // closes every dialog, not just this one.
  if (std::exchange(autoClose, false)) CloseAll();
}

}  // namespace Dialog

void AppExitDialog::OnCreate() {
  DontDestroyAndroidSingleton::OnCreate();
  // The id must be set by now, since Create is told of it here and Open later sends it again.
  CallStaticAction("Create", {id});
}

void AppExitDialog::Open(const std::string& positiveText, const std::string& positiveSceneNode,
                         const std::string& positivelMethod, const std::string& parameter,
                         const std::string& neutralText, const std::string& negativeText,
                         const std::string& neutralURL) {
  CallStaticAction(
      "Open", {id, positiveText, positiveSceneNode, positivelMethod, parameter, neutralText, negativeText, neutralURL});
}

}  // namespace Halvenor::Android
