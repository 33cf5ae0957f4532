#include "online/account_removal_controller.h"

#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/global.h"
#include "core/loading.h"
#include "core/message_window.h"
#include "engine/input/input.h"
#include "engine/io/preferences.h"
#include "engine/io/settings.h"
#include "engine/scene/world.h"
#include "foundation/net/json_manager.h"
#include "foundation/net/post.h"
#include "foundation/net/url.h"
#include "services/analytics/firebase_manager.h"

namespace {

std::string ApplyFlagKey() { return engine::settings::Text("account.removal_flag_key"); }

}  // namespace

bool AccountRemovalController::ApplyFlag() { return engine::Prefs().GetInt(ApplyFlagKey()) == 1; }

void AccountRemovalController::ApplyFlag(bool value) {
  engine::Prefs().SetInt(ApplyFlagKey(), value ? 1 : 0);
  engine::Prefs().Save();
}

void AccountRemovalController::DeleteAllData() {
  // The flag goes last, so that a wipe that is cut short is done again at the next start.
  UserItems().DeleteAll();
  FirebaseManager::ResetAnalyticsData();
  engine::Prefs().DeleteAll();
  engine::Prefs().Save();
  Removed = true;
}

void AccountRemovalController::OpenConfirm() {
  time = 0;
  confirmWindow->Open();
}

void AccountRemovalController::RemoveAccount() {
  if (time < filterOffTime) return;
  time = 0;
  applyWindow->Close();
  confirmWindow->Close();
  Loading::Open(JsonOperation::TimeLimit);
  ApplyFlag(true);

  // The outcome counts whether or not this window is still there to show it.
  const engine::Ref<AccountRemovalController> self = this;
  const auto removed = [self](JsonOperation&) {
    if (self) self->removedWindow->Open();
    DeleteAllData();
  };
  const auto refused = [self](JsonOperation&) {
    if (self) self->failWindow->Open();
    ApplyFlag(false);
  };
  JsonManager::Send(URL::RemoveAccount, {Post::DeviceID, Global::deviceId}, removed, refused,
                    [](JsonOperation&) { Loading::Close(); });
}

void AccountRemovalController::Quit() { engine::world::RequestQuit(); }

void AccountRemovalController::OnFrame() {
  if (confirmWindow->openFlag()) time += engine::clock::Delta();
  // The key would otherwise lead back into a game that has no account.
  if (removedWindow->openFlag() && engine::input::KeyDown(engine::Key::Back)) Quit();
}

void AccountRemovalController::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, OpenConfirm, RemoveAccount, Quit);
}
