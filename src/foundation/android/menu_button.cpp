#include "foundation/android/menu_button.h"

#include "core/main_manager.h"
#include "engine/core/clock.h"
#include "engine/platform/window.h"
#include "engine/text/strings.h"
#include "foundation/android/back_button.h"
#include "foundation/android/user_data.h"

namespace Halv::Android {

void AndroidButton::OnLateFrame() {
  if (!debounce.Fires(execute || engine::input::KeyDown(keyCode))) return;
  execute = false;
  Execute();
}

void AndroidMenuButton::OnLateFrame() {
  if (debounce.Fires(engine::input::KeyDown(engine::Key::Menu)) && !item.empty()) Run(ShowMenu(item));
}

engine::Routine AndroidMenuButton::ShowMenu(std::vector<Item> items) {
  co_await engine::EndOfFrame();
  std::vector<std::string> texts, icons, targets, methods;
  for (const Item& entry : items) {
    texts.push_back(entry.text);
    icons.push_back(entry.icon == R::drawable::none ? "" : std::to_string(static_cast<int>(entry.icon)));
    targets.push_back(NameOf(entry.target));
    methods.push_back(entry.method);
  }
  using engine::Join;
  CallStatic("Show",
             {Join(texts, Split), Join(icons, Split), Join(targets, Split), Join(methods, Split), std::string(Split)});
}

}  // namespace Halv::Android

namespace Halvenor::Android {

void AndroidMenuButton::Positive() { MainManager::instance->ApplicationQuit(); }

void AndroidMenuButton::OnFrame() {
  SimpleDialog::OnFrame();
  if (!AndroidManager::AndroidButton(engine::Key::Menu) || Halv::Android::AndroidButtonDialogQuit::Asking()) return;
  const bool japanese = Halv::Android::UserData::IsJapanese();
  title = japanese ? "終了しますか？" : "Exit the app?";
  positiveText = japanese ? "はい" : "Yes";
  negativeText = japanese ? "いいえ" : "No";
  Open();
}

void AndroidMenuButton::Receive(engine::Message& message) { ENGINE_ANSWER(message, Positive, Neutral, Negative); }

bool AndroidManager::AndroidButton(engine::Key key) {
  if (waitTime < WaitTime) {
    waitTime += engine::clock::Delta();
    return false;
  }
  if (!device::plugin::IsPresent() || !engine::input::KeyHeld(key)) return false;
  waitTime = 0;
  return true;
}

void AndroidManager::OnStart() { engine::Window::KeepScreenAwake(); }

}  // namespace Halvenor::Android
