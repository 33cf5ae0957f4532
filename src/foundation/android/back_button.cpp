#include "foundation/android/back_button.h"

#include <algorithm>

#include "core/main_manager.h"
#include "core/message_window.h"
#include "engine/engine.h"
#include "engine/input/input.h"

namespace Halv::Android {

void AndroidBackButton::OnLateFrame() {
  if (debounce.Fires(engine::input::KeyDown(engine::Key::Back))) Execute();
}

bool AndroidButtonDialogQuit::Asking() {
  return std::ranges::any_of(
      live, [](const auto& quit) { return quit && quit->window && quit->window->GetWindowActiveInHierarchy(); });
}

void AndroidButtonDialogQuit::Show() { window->Open(); }

void AndroidButtonDialogQuit::OnEnable() { live.emplace_back(this); }

void AndroidButtonDialogQuit::OnDisable() {
  std::erase_if(live, [this](const auto& other) { return !other || other == this; });
}

void AndroidButtonDialogQuit::Positive() { MainManager::instance->ApplicationQuit(); }

void AndroidButtonDialogQuit::Receive(engine::Message& message) { ENGINE_ANSWER(message, Show, Positive); }

}  // namespace Halv::Android
