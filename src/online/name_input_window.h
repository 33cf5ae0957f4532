// The dialog that names the player's house, a cat or a newborn kitten. The first kind opens by itself until the player
// has a name.
#pragma once

#include <string>

#include "engine/scene/node.h"

class HelpManager;
class MessageWindow;
namespace engine {
class Label;
class TextField;
}  // namespace engine

class NameInputWindow : public engine::Component {
 public:
  static constexpr char AlreadyNameInputFlag_SaveKey[] = "AlreadyNameInputFlag";

  static bool AlreadyNameInputFlag();

  // The first-run check: asks for a name if the player has none and may be asked now. It runs at the start too.
  void CheckFirstRun();
  void Open();
  void OpenCatName(const std::string& name, int catNo, int identityNo);
  void SaveUserName();
  void ClickRandom();

  void OnStart() override { CheckFirstRun(); }
  void Receive(engine::Message& message) override;

  bool catNameFlag = false, babyCatNameFlag = false;
  engine::Ref<HelpManager> catHelpManager;  // while it is unread, the dialog waits
  engine::Ref<MessageWindow> window;
  engine::Ref<engine::TextField> inputName;
  engine::Ref<engine::Label> titleText, placeholderText, randomText;
  engine::Ref<engine::Node> randomObject, cancelObject;

 private:
  void Show(const std::string& name, bool offerRandom);

  int catNo = -1, identityNo = -1;
  std::string nameWork;  // the name when the dialog opened
};
