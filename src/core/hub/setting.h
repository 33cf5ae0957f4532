// The settings window. It keeps nothing itself: each switch writes the save record or a preference, and the check marks
// are redrawn from those every frame.
#pragma once

#include <vector>

#include "engine/engine.h"

class MessageWindow;
class NameInputWindow;
namespace engine {
class Label;
class Slider;
class Sprite;
}  // namespace engine

class Setting : public engine::Component {
 public:
  // One row. Rows that do not apply are hidden, and those below close the gap.
  struct Contents {
    engine::Ref<engine::Node> col;
    bool catOnly = false;
    bool delete_ = false;
  };

  // The cats' names are shown.
  static bool SettingNameDispFlag();
  static void SettingNameDispFlag(bool value);

  void Open();
  void Close();
  void ToggleMute();
  void ToggleMuteSE();
  void ToggleNotification();
  void ToggleBabyNotification();
  void TogglePushNotification();
  void ToggleNameDisp();
  void SetJpLanguage() { SetLanguage(false, true); }
  void SetEnLanguage() { SetLanguage(false, false); }
  void SetJpButtonLanguage() { SetLanguage(true, true); }
  void SetEnButtonLanguage() { SetLanguage(true, false); }
  void SetBGMVolume();
  void SetSEVolume();
  void OpenNameInputWindow();
  void OpenPlivacyPolicy();
  void InitLanguage();
  void InitButtonLanguage();

  void OnStart() override;
  void OnFrame() override;
  void Receive(engine::Message& message) override;

  std::vector<Contents> contentsList;
  engine::Ref<MessageWindow> window;
  engine::Ref<NameInputWindow> nameInputWindow;
  engine::Ref<engine::Sprite> lifeNotificationLabel, babyNotificationLabel, pushNotificationLabel, languageLabel;
  engine::Ref<engine::Sprite> buttonLanguageLabel, nameInputLabel, catNameLabel, helpLabel;
  engine::Ref<engine::Label> nameInputButtonLabel, deviceChangeCodeTitleLabel, deviceChangeCodeDesLabel, desLabel;
  engine::Ref<engine::Label> contactIDLabel, contactButtonLabel, accountRemovalLabel;
  engine::Ref<engine::Node> SoundCheckSprite, SECheckSprite, nameDispCheckSprite;
  engine::Ref<engine::Node> lifeNotificationCheckSprite, babyNotificationCheckSprite, pushNotificationCheckSprite;
  engine::Ref<engine::Node> LanguageJpCheckSprite, LanguageEnCheckSprite;
  engine::Ref<engine::Node> ButtonLanguageJpCheckSprite, ButtonLanguageEnCheckSprite;
  engine::Ref<engine::Slider> bgmVolume, seVolume;  // may be unset
  bool settingLogoFade = false;                     // freezes the check marks

 private:
  void InitSetting();
  void LayOutRows();
  void DrawCheckMarks();
  void Check(engine::Node* mark, bool on) const;
  void Toggle(bool& flag);
  void SetLanguage(bool buttons, bool japanese);
};
