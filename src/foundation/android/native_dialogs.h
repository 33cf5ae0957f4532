// The phone's own dialogs, in an older family and a newer one. A button names an object and a method, and the plugin
// sends that message when it is pressed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/android/android_base.h"
#include "foundation/android/drawable.h"

namespace Halv::Android {

// As the plugin is told of an object: empty for none.
inline std::string NameOf(const engine::Node* node) { return node ? node->name : std::string(); }

class AlertDialog : public AndroidBase<AlertDialog> {
 public:
  struct Paramater {
    struct Button {
      std::string Text;  // empty: there is no such button
      engine::Ref<engine::Node> SceneNode;
      std::string Method, Value;
    };

    R::drawable Icon = R::drawable::ic_dialog_alert;
    std::string Title, Message;
    Button PositiveButton, NeutralButton, NegativeButton;
    std::vector<std::optional<std::string>> Params;
  };

  std::string ClassName() const override { return "com.halvenor.utility.Dialog"; }

  static void Show(const Paramater& paramater);
};

class ProgressDialog : public AndroidBase<ProgressDialog> {
 public:
  struct Paramater {
    R::drawable Icon = R::drawable::ic_dialog_alert;
    std::string Title, Message;
  };

  static inline bool IsShow = false;

  std::string ClassName() const override { return "com.halvenor.utility.ProgressDialog"; }

  static void Show(const Paramater& paramater) { Show(paramater.Icon, paramater.Title, paramater.Message); }
  static void Show(R::drawable icon, const std::string& title, const std::string& message);
  static void Close();
};

}  // namespace Halv::Android

namespace Halvenor::Android {
namespace Dialog {

class SimpleDialog;

class DialogManager : public DontDestroyAndroidSingleton<DialogManager> {
 public:
  void OpenDialog(const SimpleDialog& dialog);
  void CloseDialog() { CallStaticAction("closeDialog"); }
  void CloseAllDialog() { CallStaticAction("closeAllDialog"); }
};

// A dialog described by its fields.
class SimpleDialog : public engine::Component {
 public:
  // Each acts once and clears itself: the first at the next chance, the second when this is disabled or destroyed.
  bool open = false, autoClose = false;

  std::string title, text;
  std::string positiveText, neutralText, negativeText;
  engine::Ref<engine::Node> positiveSceneNode, neutralSceneNode, negativeSceneNode;
  std::string positiveMethod, neutralMethod, negativeMethod;
  R::drawable icon = R::drawable::none;
  std::string parameter;

  void Open();
  void Close();
  void CloseAll();

  void OnEnable() override { OpenIfAsked(); }
  void OnStart() override { OpenIfAsked(); }
  void OnFrame() override { OpenIfAsked(); }
  void OnDisable() override { CloseIfAsked(); }
  void OnDestroy() override { CloseIfAsked(); }

 private:
  void OpenIfAsked();
  void CloseIfAsked();
};

}  // namespace Dialog

class AppExitDialog : public DontDestroyAndroidSingleton<AppExitDialog> {
 public:
  std::string id;

  void Open(const std::string& positiveText, const std::string& positiveSceneNode, const std::string& positivelMethod,
            const std::string& parameter, const std::string& neutralText, const std::string& negativeText,
            const std::string& neutralURL);

  void OnCreate() override;
};

}  // namespace Halvenor::Android
