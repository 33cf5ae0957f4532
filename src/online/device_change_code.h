// Moves the game to another device. The old one uploads its progress and is given a code; the new one enters that code
// with the invitation code, and restores the progress.
#pragma once

#include <string>

#include "engine/io/record.h"
#include "engine/scene/node.h"

class JsonOperation;
class MessageWindow;
namespace engine {
class Label;
class TextField;
}  // namespace engine

class DeviceChangeCode : public engine::Component {
 public:
  struct ChangeCode {
    std::string newDeviceChangeCode, expirationDatetime;
    RECORD_FIELDS(newDeviceChangeCode, expirationDatetime)
  };
  struct IsComplete {
    bool isComplete = false;
    int errorCode = 0;
    RECORD_FIELDS(isComplete, errorCode)
  };

  void OpenChangeWindow();
  void OpenCodeWindow();
  void DeviceLoadChangeCode();
  void DeviceExecuteDeviceChange();

  void Receive(engine::Message& message) override;

  engine::Ref<MessageWindow> changeWindow, codeWindow, errorWindow;
  engine::Ref<engine::TextField> uiInputInvitationCode, uiInputChangeCode;
  engine::Ref<engine::Label> changeCodeLabel, invitationCodeLabel, expirationDateLabel, errorLabel;

 private:
  void RequestCode(JsonOperation& statusReply);
  void ShowCode(JsonOperation& reply);
  void OnIssueFailure(JsonOperation&) { FailIssuing(); }
  void FailIssuing();
  void ShowError(const char* japanese, const char* english);

  bool load = false;     // a code is being issued
  bool execute = false;  // one is being redeemed
};
