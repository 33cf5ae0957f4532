// The support form: the player picks a category and gives a Gmail address, and the mail app opens with a prepared mail.
#pragma once

#include <string>

#include "engine/engine.h"

class MessageWindow;
namespace engine {
class BoxCollider;
class DropDown;
class Label;
class TextField;
class WidgetTween;
}  // namespace engine

class ContactManager : public engine::Component {
 public:
  // The server has named a support address.
  static inline bool ContactFlag = false;
  // Until then it is the setting "contact.address".
  static std::string MAIL_ADRESS();
  static void MAIL_ADRESS(std::string address);

  // Shows the form, with its texts in the present languages.
  void OpenForm();
  void OpenMailer();
  // What OpenMailer opens for that sender.
  std::string MailLink(const std::string& sender) const;

  void OnFrame() override;
  void Receive(engine::Message& message) override;

  engine::Ref<MessageWindow> window;
  engine::Ref<engine::DropDown> popupList;
  engine::Ref<engine::TextField> gmailInput;
  engine::Ref<engine::Label> gmailLabel;  // the example, shown while the field is empty
  engine::Ref<engine::Label> desLabel, errorLabel;
  engine::Ref<engine::WidgetTween> errorTween;
  engine::Ref<engine::BoxCollider> yesCollider;
  engine::Ref<engine::Node> contactButton;

 private:
  void ShowError();
};
