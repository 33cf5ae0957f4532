// The back key: its watcher, and the popup that asks whether to quit.
#pragma once

#include "engine/scene/component.h"
#include "foundation/android/key_debounce.h"

class MessageWindow;

namespace Halv::Android {

// Acts on the back key at most once a second.
class AndroidBackButton : public engine::Component {
 public:
  virtual void Execute() = 0;

  void OnLateFrame() override;
  void OnResume() override { debounce.Reset(); }

 private:
  KeyDebounce debounce;
};

class AndroidButtonDialogQuit : public engine::Component {
 public:
  engine::Ref<MessageWindow> window;

  // Whether one of these is on the screen, so that no second quit question is put over it.
  static bool Asking();

  void Show();
  void Positive();

  void OnEnable() override;
  void OnDisable() override;
  void Receive(engine::Message& message) override;

 private:
  static inline engine::Refs<AndroidButtonDialogQuit> live;
};

class AndroidButtonDialogQuitCustom : public AndroidButtonDialogQuit {};

}  // namespace Halv::Android
