#include "foundation/android/back_button.h"

#include "core/main_manager.h"
#include "core/message_window.h"
#include "engine/engine.h"
#include "engine/input/input.h"

namespace Halv::Android {

void AndroidBackButton::OnLateFrame() {
  if (debounce.Fires(engine::input::KeyDown(engine::Key::Back))) Execute();
}

void AndroidButtonDialogQuit::Show() { window->Open(); }

void AndroidButtonDialogQuit::Positive() { MainManager::instance->ApplicationQuit(); }

void AndroidButtonDialogQuit::Receive(engine::Message& message) { ENGINE_ANSWER(message, Show, Positive); }

}  // namespace Halv::Android
