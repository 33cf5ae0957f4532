#include "device/browser.h"
#include "device/desktop/stand_ins.h"
#include "device/plugin.h"
#include "engine/scene/world.h"
#include "engine/text/strings.h"

namespace device::desktop {
namespace {

using Role = Dialog::Button::Role;

// Whichever stock icon is asked for, the game has one picture for it.
constexpr char DialogIcon[] = "icon_info";
constexpr Role RolesInOrder[] = {Role::Positive, Role::Neutral, Role::Negative};

engine::Refs<engine::Node> openDialogs;
engine::Ref<engine::Node> progress;

void AddButton(Dialog& dialog, const std::string& caption, Role role, engine::Action action) {
  if (!caption.empty()) dialog.buttons.push_back({caption, role, std::move(action)});
}

engine::Action Answering(std::string object, std::string method, std::string text) {
  return [=] { plugin::Answer(object, method, text); };
}

// The icon, the title and the message, then for each button its text, object, method and value.
Dialog Alert(const PluginArgs& args) {
  Dialog dialog{TextAt(args, 1), TextAt(args, 2), std::get<int>(args.at(0)) != 0 ? DialogIcon : ""};
  size_t at = 3;
  for (const Role role : RolesInOrder) {
    AddButton(dialog, TextAt(args, at), role,
              Answering(TextAt(args, at + 1), TextAt(args, at + 2), TextAt(args, at + 3)));
    at += 4;
  }
  return dialog;
}

// The title and the text, then for each button its text, object and method, then the icon and the one parameter.
Dialog Simple(const PluginArgs& args) {
  Dialog dialog{TextAt(args, 0), TextAt(args, 1), TextAt(args, 11) != "0" ? DialogIcon : ""};
  size_t at = 2;
  for (const Role role : RolesInOrder) {
    AddButton(dialog, TextAt(args, at), role, Answering(TextAt(args, at + 1), TextAt(args, at + 2), TextAt(args, 12)));
    at += 3;
  }
  return dialog;
}

// The id; the positive button's text, object, method and parameter; the other two texts; the neutral button's link.
Dialog Exit(const PluginArgs& args) {
  Dialog dialog{{"終了しますか？", "Exit the app?"}, {}};
  AddButton(dialog, TextAt(args, 1), Role::Positive, Answering(TextAt(args, 2), TextAt(args, 3), TextAt(args, 4)));
  AddButton(dialog, TextAt(args, 5), Role::Neutral, [url = TextAt(args, 7)] { OpenUrl(url); });
  AddButton(dialog, TextAt(args, 6), Role::Negative, {});
  return dialog;
}

// Four packed lists (texts, icons, objects, methods) and their separator.
Dialog Menu(const PluginArgs& args) {
  const auto list = [&](size_t index) { return engine::Split(TextAt(args, index), TextAt(args, 4)); };
  const auto texts = list(0), objects = list(2), methods = list(3);
  Dialog dialog{{"メニュー", "Menu"}, {}};
  for (size_t i = 0; i < texts.size(); ++i) {
    AddButton(dialog, texts[i], Role::Neutral, Answering(objects.at(i), methods.at(i), ""));
  }
  dialog.buttons.push_back({{"とじる", "Close"}, Role::Negative});
  return dialog;
}

// Takes down the one that was opened last; false when none is open.
bool CloseNewest() {
  std::erase_if(openDialogs, [](const auto& dialog) { return !dialog; });
  if (openDialogs.empty()) return false;
  openDialogs.back()->Destroy();
  openDialogs.pop_back();
  return true;
}

void CloseAll() {
  while (CloseNewest()) continue;
}

void CloseProgress() {
  if (progress) progress->Destroy();
}

PluginClass::Method Doing(engine::Action action) {
  return [action](const PluginArgs&) {
    if (action) action();
    return PluginValue();
  };
}

}  // namespace

void ProvideDialogs(Screens& screens) {
  const auto showing = [&screens](Dialog (*describe)(const PluginArgs&)) -> PluginClass::Method {
    return [&screens, describe](const PluginArgs& args) {
      std::erase_if(openDialogs, [](const auto& dialog) { return !dialog; });
      openDialogs.emplace_back(screens.ShowDialog(describe(args)));
      return PluginValue();
    };
  };
  const auto showProgress = [&screens](const PluginArgs& args) {
    CloseProgress();
    progress = screens.ShowDialog({.title = TextAt(args, 1), .message = TextAt(args, 2), .busy = true});
    return PluginValue();
  };
  const auto quit = Doing(engine::world::RequestQuit), nothing = Doing({});

  plugin::Provide("com.halvenor.utility.Dialog", {{{"show", showing(Alert)}}});
  plugin::Provide("com.halvenor.utility.ProgressDialog", {{{"show", showProgress}, {"close", Doing(CloseProgress)}}});
  plugin::Provide("com.halvenor.utility.MenuActivity", {{{"Show", showing(Menu)}}});
  plugin::Provide(
      "com.halvenor.nativebridge.DialogManager",
      {{{"openDialog", showing(Simple)}, {"closeDialog", Doing(CloseNewest)}, {"closeAllDialog", Doing(CloseAll)}}});
  plugin::Provide("com.halvenor.nativebridge.AppExitDialog", {{{"Create", nothing}, {"Open", showing(Exit)}}});
  plugin::Provide("com.halvenor.nativebridge.AndroidCommandManager",
                  {{{"Exit", quit}, {"KillProcess", quit}, {"OnDestroy", quit}, {"OnPause", nothing}}});
}

}  // namespace device::desktop
