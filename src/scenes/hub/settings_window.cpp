/*
 * Builds the settings window, a scrolling list of rows for sound, language, name, help, records,
 * switches and the account. One Rows object stacks them, so the order of the calls is the order on
 * screen. Controls send messages by name, most of them to Setting, which also holds references to
 * the labels, sliders and check marks it has to update. Windows that a row opens are built on the
 * way, under the same parent, because the button needs its receiver.
 */
#include "core/hub/contact_manager.h"
#include "core/hub/help_manager.h"
#include "core/hub/setting.h"
#include "core/message_window.h"
#include "engine/ui/drop_down.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_field.h"
#include "engine/ui/widget_tween.h"
#include "online/account_removal_controller.h"
#include "online/device_change_code.h"
#include "online/name_input_window.h"
#include "scenes/hub/hub.h"
#include "scenes/online/online.h"

namespace scenes {
namespace {

using kit::Vec2;

// The visible part only: the rows add up to 1176 units, so about half of them are reached by
// scrolling.
constexpr Vec2 SettingsListSize{392, 600};
constexpr Vec2 RowButton{140, 46};
// With a width of 140 the button spans 46 to 186, just inside the row's right edge at 194.
constexpr float RowButtonX = 116;

// Stacks the window's rows from the top down.
class Rows {
 public:
  Rows(kit::View list, Setting& setting) : list_(list), setting_(setting) {}

  // The height is the whole slot, measured down from top_. The first row of 60 is centred at 300 -
  // 30 = 270 and moves top_ to 240; the next of 60 is centred at 210.
  kit::View Add(std::string_view icon, float height = 60, bool catOnly = false) {
    const kit::View row = list_.Plate("panel_card", {0, top_ - height / 2}, {SettingsListSize.x - 4, height - 4});
    // Keeps the icon 30 below the top of the slot whatever the height: y is 0 in a row of 60 and
    // 52 in one of 164, level with that row's title.
    row.Icon(icon, {-166, height / 2 - 30}, 36);
    // Rows enter the list from top to bottom, each with its catOnly mark, so Setting can tell
    // which ones concern cats.
    setting_.contentsList.push_back({row, catOnly});
    // Moves by the full height while the plate is 4 shorter, which makes the gap between rows.
    top_ -= height;
    return row;
  }

  // Returns the check mark.
  engine::Node& CheckBox(kit::View row, Vec2 at, const char* message) const {
    // The box keeps its unchecked picture; the mark is a separate node on top, which can be
    // switched on and off alone. The message doubles as the node's name.
    const auto box = row.PictureButton("check_off", at).Named(message).Sends(setting_, message);
    return box.Sprite("check_on").node();
  }

  engine::Slider& Volume(kit::View row, const char* message) const {
    engine::Slider& slider = row.Slider({40, 0}, 140);
    // A slider has no touch message to fill in, so the named method is bound to its change event
    // directly.
    slider.onChange += kit::Bind(setting_, message);
    return slider;
  }

 private:
  kit::View list_;
  Setting& setting_;
  // The y where the next slot begins, counted from the list's middle, so it starts at 300 and
  // falls.
  float top_ = SettingsListSize.y / 2;
};

// For titles drawn as pictures: the sprite starts empty and its reference goes to Setting.
engine::Sprite& TitlePicture(kit::View row, float y = 0) { return row.Sprite("", {-42, y}); }

// Starts right of the icon. The default width ends at -141 + 180 = 39, short of the row button's
// left edge at 46.
engine::Label& Title(kit::View row, kit::Text text, float y = 0, float width = 180) {
  return row.Label({-141, y}, std::move(text), kit::Body.Left(), {width, 30});
}

void BuildSoundRows(Rows& rows, Setting& setting) {
  const kit::View music = rows.Add("icon_music");
  // The narrow width ends at -53, clear of the slider, which begins at -30.
  Title(music, {"BGM", "Music"}, 0, 88);
  setting.bgmVolume = rows.Volume(music, "SetBGMVolume");
  setting.SoundCheckSprite = rows.CheckBox(music, {162, 0}, "ToggleMute");

  const kit::View effects = rows.Add("icon_sound");
  Title(effects, {"効果音", "Sounds"}, 0, 88);
  setting.seVolume = rows.Volume(effects, "SetSEVolume");
  setting.SECheckSprite = rows.CheckBox(effects, {162, 0}, "ToggleMuteSE");
}

void BuildSwitchRows(Rows& rows, Setting& setting) {
  // The title and mark fields are references to Setting's own members, so assigning them in the
  // loop below fills Setting itself.
  const struct {
    const char *icon, *message;
    engine::Ref<engine::Sprite>& title;
    engine::Ref<engine::Node>& mark;
    bool catOnly;
  } switches[] = {
      {"icon_heart", "ToggleNotification", setting.lifeNotificationLabel, setting.lifeNotificationCheckSprite, false},
      {"icon_kitten", "ToggleBabyNotification", setting.babyNotificationLabel, setting.babyNotificationCheckSprite,
       true},
      {"icon_bell", "TogglePushNotification", setting.pushNotificationLabel, setting.pushNotificationCheckSprite,
       false},
      {"icon_cat", "ToggleNameDisp", setting.catNameLabel, setting.nameDispCheckSprite, true},
  };
  for (const auto& each : switches) {
    const kit::View row = rows.Add(each.icon, 60, each.catOnly);
    each.title = TitlePicture(row);
    each.mark = rows.CheckBox(row, {162, 0}, each.message);
  }
}

// Taller than a plain row: the title takes the upper half and the two choices the lower. Callers
// add the check boxes, 28 to the left of each word.
kit::View LanguageRow(Rows& rows, engine::Ref<engine::Sprite>& title) {
  const kit::View row = rows.Add("icon_language", 100);
  title = TitlePicture(row, 22);
  row.Label({-90, -20}, "日本語", kit::Body.Left());
  row.Label({70, -20}, "English", kit::Body.Left());
  return row;
}

// The language of texts and that of button pictures are chosen apart, so each has its own row,
// messages and pair of marks.
void BuildLanguageRows(Rows& rows, Setting& setting) {
  const kit::View texts = LanguageRow(rows, setting.languageLabel);
  setting.LanguageJpCheckSprite = rows.CheckBox(texts, {-118, -20}, "SetJpLanguage");
  setting.LanguageEnCheckSprite = rows.CheckBox(texts, {42, -20}, "SetEnLanguage");
  const kit::View buttons = LanguageRow(rows, setting.buttonLanguageLabel);
  setting.ButtonLanguageJpCheckSprite = rows.CheckBox(buttons, {-118, -20}, "SetJpButtonLanguage");
  setting.ButtonLanguageEnCheckSprite = rows.CheckBox(buttons, {42, -20}, "SetEnButtonLanguage");
}

// Every such button reads "Open" and would take that as its node name, so the caller gives each
// one its own.
kit::ButtonView OpenButton(kit::View row, std::string name) {
  return row.Button(kit::Blue, {RowButtonX, 0}, {"ひらく", "Open"}, RowButton).Named(std::move(name));
}

ContactManager& BuildContactForm(engine::Node& parent) {
  auto popup = kit::Popup(parent, "ContactForm", {430, 440}, {"お問い合わせ", "Contact"});
  auto& contact = popup.root().Add<ContactManager>();
  contact.window = popup.window();
  popup.Label({-176, 148}, {"種類", "Category"}, kit::Body.Left());
  contact.popupList = popup.DropDown({0, 106}, {360, 50});
  popup.Label({-176, 52}, "Gmail", kit::Body.Left());
  contact.gmailInput = popup.TextField({0, 10}, {360, 50}, 64);
  // The hint inside the empty field, handed over so that its text can be changed.
  contact.gmailLabel = contact.gmailInput->placeholder->Get<engine::Label>();
  // Shares its place with the error label below, so showing both at once would print one over the
  // other.
  contact.desLabel = popup.Label({0, -62}, {}, kit::Note);
  contact.errorLabel = popup.Label({0, -62}, {}, kit::Body.Tint(kit::Pink));

  // Makes the error message start at 1.4 times its size and bounce as it settles over 0.4.
  auto& pop = contact.errorLabel->node().Add<engine::ScaleTween>();
  pop.from = engine::Vec3(1.4f);
  pop.duration = 0.4f;
  pop.ease = engine::Ease::OutBounce;
  contact.errorTween = pop;

  const auto send = popup.Button(kit::Go, {0, -146}, {"メールを書く", "Write mail"}, {220, 60});
  // Keeps the touch box on its own, so taps can be turned off without hiding the button.
  contact.yesCollider = send.Sends(contact, "OpenMailer").collider();
  popup.CloseButton();
  return contact;
}

void BuildAccountRows(Rows& rows, Setting& setting, engine::Node& parent) {
  const kit::View transfer = rows.Add("icon_transfer", 164);
  setting.deviceChangeCodeTitleLabel = Title(transfer, {}, 52, 324);
  // The box ends at -178 + 216 = 38, so long text wraps before it runs under the two buttons.
  setting.deviceChangeCodeDesLabel = transfer.Label({-178, -22}, {}, kit::Note.Size(14).Left(), {216, 96});
  DeviceChangeCode& codes = BuildTransferWindows(parent);
  // Captures by reference, which is fine because it is called only within this function, while the
  // row and codes still exist.
  const auto offer = [&](float y, kit::Text caption, const char* message) {
    transfer.Button(kit::Blue, {RowButtonX, y}, std::move(caption), RowButton).Sends(codes, message);
  };
  // The two buttons stand 50 apart and are 46 tall, which leaves a gap of 4.
  offer(2, {"コード発行", "Issue code"}, "DeviceLoadChangeCode");
  offer(-48, {"コード入力", "Enter code"}, "OpenChangeWindow");

  const kit::View support = rows.Add("icon_mail", 84);
  setting.desLabel = support.Label({-141, 14}, {"サポート", "Support"}, kit::Body.Size(18).Left(), {180, 28});
  setting.contactIDLabel = support.Label({-141, -16}, {}, kit::Note.Size(17).Left(), {180, 26});
  // The ID must show exactly as it is, even if some of its characters look like markup.
  setting.contactIDLabel->markup = false;
  ContactManager& contact = BuildContactForm(parent);
  // A button without an English caption isn't named after it, so it is named here. Its label
  // starts empty and goes to Setting.
  const auto write = support.Button(kit::Blue, {RowButtonX, 0}, {}, RowButton).Named("Contact");
  setting.contactButtonLabel = write.label();
  contact.contactButton = write.Sends(contact, "OpenForm");

  const kit::View privacy = rows.Add("icon_info");
  Title(privacy, {"プライバシーポリシー", "Privacy policy"});
  OpenButton(privacy, "OpenPrivacy").Sends(setting, "OpenPlivacyPolicy");

  const auto removal = rows.Add("icon_trash", 68).Button(kit::Cancel, {0, 0}, {}, {240, 48}).Named("AccountRemoval");
  setting.accountRemovalLabel = removal.label();
  // The removal windows are built first, within this call, and the button opens the one for
  // applying.
  removal.Sends(BuildRemovalWindows(parent).applyWindow, "Open");
}

}  // namespace

Setting& BuildSettingsWindow(engine::Node& parent, HelpManager& help) {
  auto popup = kit::Popup(parent, "SettingsWindow", {450, 680}, {"設定", "Settings"}, {0, -14});
  auto& setting = kit::View(popup.root()).Group("Setting").Add<Setting>();
  setting.window = popup.window();
  // Handed to the builders by reference, since each must go on from where the last one left top_.
  // A copy would stack later rows over earlier ones.
  Rows rows(popup.List({-2, -10}, SettingsListSize), setting);
  BuildSoundRows(rows, setting);
  BuildLanguageRows(rows, setting);

  const kit::View name = rows.Add("icon_pencil");
  setting.nameInputLabel = TitlePicture(name);
  const auto rename = name.Button(kit::Blue, {RowButtonX, 0}, {}, RowButton).Named("ChangeName");
  setting.nameInputButtonLabel = rename.Sends(setting, "OpenNameInputWindow").label();
  setting.nameInputWindow = BuildNameWindow(parent, NameOf::Player);

  const kit::View guide = rows.Add("icon_help");
  setting.helpLabel = TitlePicture(guide);
  OpenButton(guide, "OpenHelp").Sends(help, "OpenHelp");

  const kit::View records = rows.Add("icon_trophy");
  Title(records, {"プレイ記録", "Records"});
  // The records window is built here and returned as the receiver of "Open".
  OpenButton(records, "OpenRecords").Sends(BuildRecordsWindow(parent), "Open");

  BuildSwitchRows(rows, setting);

  const kit::View menu = rows.Add("icon_map");
  Title(menu, {"メニュー", "Menu"});
  // Changes the scene instead of sending a message.
  OpenButton(menu, "OpenMenu").Loads("ModeSelect");

  BuildAccountRows(rows, setting, parent);
  popup.CloseButton();
  return setting;
}

}  // namespace scenes
