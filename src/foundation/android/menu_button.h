// The menu key, with either an options menu or a quit dialog on it, and the managers that go with the phone's keys.
#pragma once

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "foundation/android/key_debounce.h"
#include "foundation/android/native_dialogs.h"

namespace Halv::Android {

// Watches any one key.
class AndroidButton : public engine::Component {
 public:
  engine::Key keyCode = engine::Key::Back;

  virtual void Execute() = 0;
  // As if the key went down; it waits for the debounce.
  void ForceExecute() { execute = true; }

  void OnLateFrame() override;
  void OnResume() override { debounce.Reset(); }

 private:
  KeyDebounce debounce;
  bool execute = false;
};

// Shows the plugin's options menu. Picking an item sends its method to its target.
class AndroidMenuButton : public AndroidBase<AndroidMenuButton> {
 public:
  struct Item {
    std::string text;
    R::drawable icon = R::drawable::none;
    engine::Ref<engine::Node> target;
    std::string method;
  };

  std::vector<Item> item;

  std::string ClassName() const override { return "com.halvenor.utility.MenuActivity"; }

  void OnLateFrame() override;
  void OnResume() override { debounce.Reset(); }

 private:
  static engine::Routine ShowMenu(std::vector<Item> items);

  KeyDebounce debounce;
};

}  // namespace Halv::Android

namespace Halvenor::Android {

// Asks whether to quit. Point the dialog's buttons at its own object and its three methods.
class AndroidMenuButton : public Dialog::SimpleDialog {
 public:
  void Positive();
  void Neutral() {}
  void Negative() {}

  void OnFrame() override;
  void Receive(engine::Message& message) override;
};

// Keeps the screen on, and holds the debounce that all its callers share.
class AndroidManager : public DontDestroyAndroidSingleton<AndroidManager> {
 public:
  static constexpr float WaitTime = 1;

  // True once a second while the key is held. The wait runs only while this is being called, once a frame.
  static bool AndroidButton(engine::Key key);

  void OnStart() override;

 private:
  static inline float waitTime = 0;
};

}  // namespace Halvenor::Android

// Forwards commands about the process to the plugin.
class AndroidCommandManager : public DontDestroyAndroidSingleton<AndroidCommandManager> {
 public:
  static void Exit() { Command("Exit"); }
  static void KillProcess() { Command("KillProcess"); }
  // Named apart from the component's own hooks.
  static void SendOnDestroy() { Command("OnDestroy"); }
  static void SendOnPause() { Command("OnPause"); }

 private:
  static void Command(std::string_view name) {
    if (AndroidCommandManager* manager = Instance()) manager->CallStaticAction(name);
  }
};
