// Deletes the account on the server, and then all that the device holds of it.
#pragma once

#include "engine/scene/node.h"

class MessageWindow;

class AccountRemovalController : public engine::Component {
 public:
  // The confirmation takes no answer sooner, so that a double tap cannot remove an account.
  static constexpr float filterOffTime = 1;

  static inline bool Removed = false;

  // A removal was asked for and never answered. The next start then wipes the device.
  static bool ApplyFlag();
  static void ApplyFlag(bool value);
  static void DeleteAllData();

  void OpenConfirm();
  void RemoveAccount();
  void Quit();

  void OnFrame() override;
  void Receive(engine::Message& message) override;

  engine::Ref<MessageWindow> applyWindow, confirmWindow, removedWindow, failWindow;

 private:
  float time = 0;  // for which the confirmation has been open
};
