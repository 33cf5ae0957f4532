/*
 * Issues a code for moving an account to another device, and redeems one on the new device.
 * Issuing runs in a chain: DeviceLoadChangeCode saves the user's status, RequestCode then asks for
 * the code, and ShowCode displays it. Redeeming is one request whose reply either starts a forced
 * load of the data or shows an error. The flags `load` and `execute` each keep a second request of
 * their kind from starting while one is under way.
 */
#include "online/device_change_code.h"

#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/global.h"
#include "core/language.h"
#include "core/message_window.h"
#include "core/scene_manager2.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "foundation/net/service.h"
#include "online/replies.h"

namespace {

constexpr int ExpiredCode = 2;

}  // namespace

void DeviceChangeCode::OpenChangeWindow() { changeWindow->Open(); }

void DeviceChangeCode::OpenCodeWindow() { codeWindow->Open(); }

void DeviceChangeCode::DeviceLoadChangeCode() {
  // The exchange tests and sets the flag in one step; ShowCode and FailIssuing clear it, so a new
  // path that ends the chain has to clear it too.
  if (std::exchange(load, true)) return;
  // While a restore is pending nothing is uploaded, so no handler would ever run.
  if (MainManager::LoadUserStatusFirst()) return FailIssuing();
  MainManager::instance->SaveUserStatus(online::Handler(this, &DeviceChangeCode::RequestCode),
                                        online::Handler(this, &DeviceChangeCode::OnIssueFailure));
}

void DeviceChangeCode::RequestCode(JsonOperation& statusReply) {
  // The manager gets the reply to its own save before the next request goes out.
  MainManager::instance->SaveUserStatusFinish(statusReply);
  Service::DeviceLoadChangeCode(online::Handler(this, &DeviceChangeCode::ShowCode),
                                online::Handler(this, &DeviceChangeCode::OnIssueFailure), {}, Global::deviceId);
}

void DeviceChangeCode::ShowCode(JsonOperation& reply) {
  const auto code = reply.GetJson<ChangeCode>();
  // A code without its expiry date counts as a failure, as does a reply that cannot be read.
  if (!code || code->newDeviceChangeCode.empty() || code->expirationDatetime.empty()) return FailIssuing();
  load = false;
  changeCodeLabel->text(code->newDeviceChangeCode);
  invitationCodeLabel->text(Player().resisteredId);
  expirationDateLabel->text(code->expirationDatetime);
  OpenCodeWindow();
}

void DeviceChangeCode::FailIssuing() {
  load = false;
  ShowError("引き継ぎコード取得に失敗しました。", "Code acquisition failure.");
}

void DeviceChangeCode::DeviceExecuteDeviceChange() {
  // An empty field ends the call before `execute` is set, so the button still works once both are
  // filled.
  if (execute || uiInputInvitationCode->value().empty() || uiInputChangeCode->value().empty()) return;
  execute = true;

  // The window may be gone when the reply comes, so the handlers hold this reference and test it
  // before they touch a member.
  const engine::Ref<DeviceChangeCode> self = this;
  const auto answered = [self](JsonOperation& reply) {
    const auto result = reply.GetJson<IsComplete>();
    // Both must hold: a reply marked complete with errorCode 2 still shows the expired message,
    // and one with errorCode 3 the invalid one.
    if (result && result->isComplete && result->errorCode <= 0) {
      // The server has moved the account, so the restore goes ahead even if this window is gone. The name here was
      // the old account's: uploaded, it would rename the one that came, whose own name comes with the next reply.
      Player().userName.clear();
      // The cleared name is saved before the forced load starts.
      SaveData::Save();
      MainManager::instance->LoadDataForcing();
      if (engine::world::ActiveSceneName() == "Title") SceneManager2::instance->Load("Title");
    } else if (self && result && result->errorCode == ExpiredCode) {
      self->ShowError("期限の過ぎたコードです。", "The code expired.");
    } else if (self) {
      self->ShowError("無効なコードです。", "Invalid code.");
    }
  };
  const auto finally = [self](JsonOperation&) {
    if (self) self->execute = false;
  };
  Service::DeviceExecuteDeviceChange(answered, {}, finally, Global::deviceId, uiInputInvitationCode->value(),
                                     uiInputChangeCode->value());
}

void DeviceChangeCode::ShowError(const char* japanese, const char* english) {
  errorLabel->text(Localized(japanese, english));
  errorWindow->Open();
}

void DeviceChangeCode::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, OpenChangeWindow, OpenCodeWindow, DeviceLoadChangeCode, DeviceExecuteDeviceChange);
}
