/*
 * Connects the settings window to the player's record, the preferences and MainManager. At the
 * start it fills in the texts, closes the gaps between rows, draws the language marks and sets the
 * sliders. Switches flip a stored flag and redraw the marks, while a language change stores the
 * choice, translates the sprites and then writes this window's texts again. The language marks are
 * drawn only at the start and after such a change, not in OnFrame.
 */
#include "core/hub/setting.h"

#include "core/data/player.h"
#include "core/language.h"
#include "core/message_window.h"
#include "core/nodes.h"
#include "device/browser.h"
#include "engine/io/preferences.h"
#include "engine/io/settings.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "online/name_input_window.h"

namespace {

constexpr std::string_view SettingNameDispKey = "SettingNameDispKey";

// Pointers to members let InitSetting set every row title in one loop. The strings are sprite
// names, not texts, and a new title sprite needs an entry here to follow the language.
constexpr struct {
  engine::Ref<engine::Sprite> Setting::*sprite;
  const char *japanese, *english;
} RowTitles[] = {
    {&Setting::lifeNotificationLabel, "tx_setting_5", "tx_setting_3"},
    {&Setting::babyNotificationLabel, "tx_setting_19", "tx_setting_18"},
    {&Setting::pushNotificationLabel, "tx_setting_21", "tx_setting_20"},
    {&Setting::languageLabel, "tx_setting_11", "tx_setting_10"},
    {&Setting::buttonLanguageLabel, "tx_setting_9", "tx_setting_8"},
    {&Setting::nameInputLabel, "tx_setting_13", "tx_setting_12"},
    {&Setting::catNameLabel, "tx_setting_15", "tx_setting_14"},
    {&Setting::helpLabel, "tx_setting_17", "tx_setting_16"},
};

}  // namespace

// A preference never written counts as 1, so names are shown until the player turns them off.
bool Setting::SettingNameDispFlag() { return engine::Prefs().GetInt(SettingNameDispKey, 1) == 1; }

void Setting::SettingNameDispFlag(bool value) { engine::Prefs().SetInt(SettingNameDispKey, value); }

void Setting::Receive(engine::Message& message) {
  ENGINE_ANSWER(message, Open, Close, ToggleMute, ToggleMuteSE, ToggleNotification, ToggleBabyNotification,
                TogglePushNotification, ToggleNameDisp, SetJpLanguage, SetEnLanguage, SetJpButtonLanguage,
                SetEnButtonLanguage, SetBGMVolume, SetSEVolume, OpenNameInputWindow, OpenPlivacyPolicy);
}

void Setting::OnStart() {
  InitSetting();
  LayOutRows();
  InitLanguage();
  InitButtonLanguage();
  if (bgmVolume) bgmVolume->value(MainManager::BGMVolume());
  if (seVolume) seVolume->value(MainManager::SEVolume());
}

void Setting::InitSetting() {
  // Titles and descriptions follow the text language, while the caption of the name button follows
  // the button language, so a change of either setting has to run this again.
  for (const auto& title : RowTitles) (this->*title.sprite)->spriteName(Localized(title.japanese, title.english));
  nameInputButtonLabel->text(LocalizedCaption("確認・変更", "Change"));
  deviceChangeCodeTitleLabel->text(Localized("データ引き継ぎ", "Game data at device change"));
  deviceChangeCodeDesLabel->text(
      Localized("機種変更を行う際に、ゲームデータを引き継いでプレイすることができます。",
                "Game data is preserved. User can continue playing after changing device model!"));
}

// With rows at y 0, -100, -250 and -330 and the second hidden, the third moves by its own step of
// -150 to -150 and the fourth by -80 to -230. This must run once only: a second pass would measure
// its steps from rows already moved.
void Setting::LayOutRows() {
  // Each row keeps its distance from the one before it, so a hidden row lifts the rest by its own.
  engine::Vec3 previous, place;
  bool anyRow = false, anyShown = false;
  for (const Contents& row : contentsList) {
    if (!row.col) continue;
    // Read before the row is moved, because the next row's step is measured between the original
    // positions.
    const engine::Vec3 laid = row.col->localPosition;
    // The first row that has a node fixes the top, even if it is hidden.
    if (!std::exchange(anyRow, true)) place = laid;
    if (row.delete_ || (row.catOnly && !MainManager::instance->catFlag)) {
      row.col->SetActive(false);
    } else {
      // The first shown row takes the top place without a step, so hidden rows above it leave no
      // gap.
      if (std::exchange(anyShown, true)) place += laid - previous;
      row.col->localPosition = place;
    }
    previous = laid;
  }
}

void Setting::OnFrame() {
  DrawCheckMarks();
  contactIDLabel->text(Player().resisteredId);
  // Without an ID the heading keeps whatever text it already has.
  if (!Player().resisteredId.empty()) desLabel->text(Localized("・ お問い合わせID", "・ Contact ID"));
  contactButtonLabel->text(LocalizedCaption("お問い合わせ", "Contact"));
  accountRemovalLabel->text(LocalizedCaption("アカウント削除", "Account Removal"));
}

void Setting::Check(engine::Node* mark, bool on) const {
  // While the fade flag is set, marks are neither shown nor hidden, though the settings behind
  // them can still change. Once it is cleared, OnFrame brings the switches' marks up to date; the
  // language marks wait for their next Init call.
  if (!settingLogoFade) SetActive(mark, on);
}

void Setting::DrawCheckMarks() {
  Check(SoundCheckSprite, !Player().muteFlag);
  Check(SECheckSprite, !Player().muteSEFlag);
  Check(lifeNotificationCheckSprite, !Player().notificationFlag);  // this one flag means "off"
  Check(babyNotificationCheckSprite, Player().babyNotificationFlag);
  Check(pushNotificationCheckSprite, Player().pushNotificationFlag);
  Check(nameDispCheckSprite, SettingNameDispFlag());
}

void Setting::InitLanguage() {
  Check(LanguageJpCheckSprite, MainManager::Japanese());
  Check(LanguageEnCheckSprite, !MainManager::Japanese());
}

void Setting::InitButtonLanguage() {
  Check(ButtonLanguageJpCheckSprite, MainManager::Japanese(true));
  Check(ButtonLanguageEnCheckSprite, !MainManager::Japanese(true));
}

// The reference is to the stored flag itself, so flipping it changes the record directly.
void Setting::Toggle(bool& flag) {
  flag = !flag;
  DrawCheckMarks();
}

void Setting::ToggleMute() {
  Toggle(Player().muteFlag);
  // The flag has already been flipped, so true here means just muted. There may be no current
  // music, hence the null check.
  if (engine::AudioSource* music = MainManager::instance->bgm) Player().muteFlag ? music->Stop() : music->Play();
}

void Setting::ToggleMuteSE() {
  Toggle(Player().muteSEFlag);
  // Muting cuts off sounds already playing; unmuting starts nothing.
  if (Player().muteSEFlag) MainManager::instance->StopSoundAll();
}

void Setting::ToggleNotification() { Toggle(Player().notificationFlag); }

void Setting::ToggleBabyNotification() { Toggle(Player().babyNotificationFlag); }

void Setting::TogglePushNotification() { Toggle(Player().pushNotificationFlag); }

void Setting::ToggleNameDisp() {
  SettingNameDispFlag(!SettingNameDispFlag());
  DrawCheckMarks();
}

void Setting::SetLanguage(bool buttons, bool japanese) {
  // Choosing the current language again skips the preference write and the translation of all
  // sprites.
  if (MainManager::Japanese(buttons) == japanese) return;
  // The choice is stored before the texts and marks are redone, because those steps ask
  // MainManager::Japanese again.
  engine::Prefs().SetInt(buttons ? MainManager::settingButtonLanguageKey : MainManager::settingLanguageKey,
                         japanese ? MainManager::languageJapanese : MainManager::languageEnglish);
  japanese ? MainManager::AllSpriteTranslationJapanese(buttons) : MainManager::AllSpriteTranslationEnglish(buttons);
  InitSetting();
  // InitSetting covers both kinds of text, but only the pair of marks for the changed setting
  // needs redrawing.
  buttons ? InitButtonLanguage() : InitLanguage();
}

void Setting::SetBGMVolume() { MainManager::instance->SetBGMVolume(bgmVolume->value()); }

void Setting::SetSEVolume() { MainManager::instance->SetSEVolume(seVolume->value()); }

void Setting::Open() { window->Open(); }

void Setting::Close() { window->Close(); }

void Setting::OpenNameInputWindow() { nameInputWindow->Open(); }

void Setting::OpenPlivacyPolicy() { device::OpenUrl(engine::settings::Text("links.privacy_policy")); }
