/*
 * Fills and runs the support form, then turns the player's input into a mail link. OpenForm resets
 * the texts and the category list and shows the window. While it is up, OnFrame decides whether
 * the send button takes taps. OpenMailer completes the typed address and opens what MailLink
 * builds, or calls ShowError when no name was typed.
 */
#include "core/hub/contact_manager.h"

#include <fmt/format.h>

#include "core/data/player.h"
#include "core/data/save_data.h"
#include "core/global.h"
#include "core/language.h"
#include "core/message_window.h"
#include "device/browser.h"
#include "device/system.h"
#include "engine/io/settings.h"
#include "engine/text/strings.h"
#include "engine/ui/collider.h"
#include "engine/ui/drop_down.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "engine/ui/widget_tween.h"

namespace settings = engine::settings;

namespace {

struct Category {
  std::string Name() const { return LocalizedCaption(nameJp, nameEn); }

  const char *nameJp, *nameEn;
  const char *promptJp, *promptEn;
};

// The list shows them in this order, and OpenForm preselects the first.
constexpr Category Categories[] = {
    {"未反映商品", "Purchase", "未反映の商品名・個数を入力してください。\n・", "Please enter item name.\n・"},
    {"バグ報告", "Bug report",
     "どのようなバグですか？\n・\n\nどのタイミングで発生しましたか？\n・\n\nその他ご自由に入力してください。\n・",
     "Please enter bug info.\n・\n\nWhat kind occurred in the situation?\n・\n\nPlease enter free text.\n・"},
    {"その他", "Other", "ご自由に入力してください。\n・", "Please enter free text.\n・"},
};

constexpr const char* CAUTION_STATEMENT_JP = "---------以下の内容はそのままで---------\n";
constexpr const char* CAUTION_STATEMENT_EN = "---------Please do not change---------\n";

// Empty until the server's address arrives. An address set to an empty text still counts as set:
// it replaces the setting, and OnFrame then hides the contact button.
std::optional<std::string> serverAddress;

}  // namespace

std::string ContactManager::MAIL_ADRESS() { return serverAddress ? *serverAddress : settings::Text("contact.address"); }

void ContactManager::MAIL_ADRESS(std::string address) { serverAddress = std::move(address); }

void ContactManager::Receive(engine::Message& message) { ENGINE_ANSWER(message, OpenForm, OpenMailer); }

void ContactManager::OpenForm() {
  popupList->items.clear();
  for (const Category& category : Categories) popupList->items.push_back(category.Name());
  // A category is chosen from the start, so MailLink has a name to look up even if the player
  // never opens the list.
  popupList->value(popupList->items.front());
  gmailLabel->text(LocalizedCaption("例：", "e.g.：") + settings::Text("contact.example_sender"));
  desLabel->text(Localized("※未反映商品のお客様は\n購入した商品の再タップをお試しください。", ""));
  desLabel->node().SetActive(true);
  errorLabel->text(Localized("Gmailを入力してね！", "Please enter the Gmail."));
  errorLabel->node().SetActive(false);
  window->Open();
}

void ContactManager::OnFrame() {
  yesCollider->enabled(!popupList->isOpen());  // the tap that closes the list must not send
  contactButton->SetActive(ContactFlag && !MAIL_ADRESS().empty());
}

void ContactManager::OpenMailer() {
  const std::string_view typed = engine::Trim(gmailInput->value());
  // Only the part before the @ is kept: "neko@example" gives "neko". Without an @, find returns
  // npos and substr takes the whole text. Blank input, or one that starts with @, leaves no name
  // and shows the error.
  const std::string name(typed.substr(0, typed.find('@')));
  if (name.empty()) return ShowError();
  // The field may hold fewer letters than the address has.
  const std::string address = name + settings::Text("contact.sender_domain");
  gmailInput->value(address);
  device::OpenUrl(MailLink(address));
}

std::string ContactManager::MailLink(const std::string& sender) const {
  // The choice is known only by its displayed name, so it is compared with the names in the
  // present language. If none matches, the mail is still made, without a prompt.
  const auto category = std::ranges::find(Categories, popupList->value(), &Category::Name);
  const std::string subject = fmt::format("Felimoor 【{}】", popupList->value());
  const std::string body = fmt::format(
      "{}\n\n{}\n"
      "Gmail    : {}\n"
      "ID       : {}\n"
      "Ver      : 3.5.9\n"
      "OS       : {}\n"
      "Device   : {}\n"
      "Language : {}\n",
      category == std::end(Categories) ? "" : Localized(category->promptJp, category->promptEn),
      Localized(CAUTION_STATEMENT_JP, CAUTION_STATEMENT_EN), sender, Player().resisteredId, device::OperatingSystem(),
      Utility::DeviceModel(), Utility::Japanese() ? "Japanese" : "English");
  // The address comes from the server, and must not be able to add fields to the link.
  return device::MailLink(MAIL_ADRESS(), subject, body);
}

void ContactManager::ShowError() {
  // The error takes the place of the description until OpenForm swaps them back. Restarting the
  // tween makes a repeated mistake visible again.
  desLabel->node().SetActive(false);
  errorLabel->node().SetActive(true);
  errorTween->Restart();
}
