// The app-wide manager. It runs the start-up and the timers that go on in every scene, owns the sound and the two
// language settings, backs the player's progress up and restores it, shows the server's messages, and credits what the
// store has sold. Each of those has a file in core/main_manager/.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/rows.h"
#include "engine/audio/audio.h"
#include "engine/core/event.h"
#include "engine/scene/node.h"
#include "shop/purchase_listener.h"

class BannerAdCheck;
class JsonOperation;
class MessageWindow;

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace Halv {
enum class AdSetting;
}

class MainManager : public engine::Component, public HV::Purchase::IPurchaseListener {
 public:
  enum class BgmType { BgmMap, BgmGame, BgmCage };
  // clang-format off
  enum class SoundType {
    BlockClash, Bomb, Damage, EnemyExplosion, FallFinish, HeatSound, LineRelease, Rainbow, Star, TouchSound,
    BlockSwap, SpecialBlockCreate, RainbowBlockCreate, SpecialMixLine, SpecialMixBomb, ClearBlock, MouseBorn,
    MouseCrush, LockCrush, HinderCrush, TimeBomb, TimeCountDown, StageClear, GameOver, GetNewCat, GetDiamond, BuyItem,
    EatFood, StageOpen, StageLockOpen, TouchToStart, Dialog, BookFlip, GetExp, LevelUp, UseHammer, Stroke,
    RestTouchBonus, Max,
  };
  // clang-format on
  // The points of the game at which the server may show a message.
  enum class IncentiveParamsType { TitleRate, StageStartRate, StageResultRate, TitleVerCheck, TitleNews, Max };

  // The server's replies.
  struct UserStatus;
  struct UserStatusItems;
  struct IncentiveFlag {
    struct Attribute {
      int id = 0, activeFlg = 0;
      IncentiveParamsType dispType{};
      int intervalType = 0;    // a version code for the version check and the news, else a number of stages
      int intervalVolume = 0;  // above 0: only on every so many logins
      int textCode = 0;        // 1 hides the negative button, 2 the positive one
      int isOneTimeOnly = 0;   // -1: until it is answered
      int incentiveType = 0, incentiveVolume = 0;
      std::string title, message, textOk, textNg, url;
      RECORD_FIELDS(id, activeFlg, dispType, intervalType, intervalVolume, textCode, isOneTimeOnly, incentiveType,
                    incentiveVolume, title, message, textOk, textNg, url)
    };
    std::vector<Attribute> incentive_list;
    RECORD_FIELDS(incentive_list)
  };
  struct AdList {
    struct Ad {
      int id = 0, appearanceId = 0, percentage = 0;
      int state01 = 0, state02 = 0, state03 = 0, state04 = 0, state05 = 0, state06 = 0;
      std::string string01, string02;
      RECORD_FIELDS(id, appearanceId, percentage, state01, state02, state03, state04, state05, state06, string01,
                    string02)
    };
    std::vector<Ad> adList;
    RECORD_FIELDS(adList)
  };
  using ReplyHandler = std::function<void(JsonOperation&)>;

  static constexpr float DisplayFillterTime = 3;
  static constexpr char AllBGMVolumeSaveKey[] = "AllBGMVolumeSaveKey", AllSEVolumeSaveKey[] = "AllSEVolumeSaveKey";
  static constexpr char settingLanguageKey[] = "Setting_Language_Key";
  static constexpr char settingButtonLanguageKey[] = "Setting_Language_Button_Key";
  static constexpr int languageJapanese = 0, languageEnglish = 1;
  static constexpr int NewsLaterDayDefault = 3;

  static inline engine::Ref<MainManager> instance;

  MainManager() = default;
  MainManager(const MainManager&) = delete;

  bool catFlag = true;  // the cat room and all that belongs to it
  engine::Ref<BannerAdCheck> bannerAdCheck;
  engine::Ref<engine::Node> displayFillter;
  std::string backButtonNeutralUrl;
  bool updateUserOuchiInfo = false;  // the room has changed since it was last uploaded
  bool appEnd = false;
  double playTimeTotal = 0;
  int startTime = 0;  // real time up to which the play time has been reported

  engine::Ref<engine::Node> tapJoyMessageObject;
  engine::Ref<MessageWindow> tapJoyMessageWindow;
  engine::Ref<engine::Label> tapJoyMessageWindowTitle;

  std::vector<engine::AudioSource> bgmList, soundList;  // by BgmType and SoundType; one without a clip is empty
  engine::AudioSource* bgm = nullptr;                   // one of bgmList

  engine::Ref<MessageWindow> informationDialog;
  engine::Ref<engine::Label> informationDialogTitle, informationDialogPositiveLabel, informationDialogNegativeLabel;
  engine::Ref<engine::Node> informationDialogPositiveObject, informationDialogNegativeObject;
  // The positive button's two click components, of which one is enabled.
  engine::Ref<engine::Component> positiveMessage, positiveMessageVerCheck;
  engine::Ref<engine::Node> informationCheckObject;
  engine::Ref<engine::Sprite> informationCheckSprite, informationBackground;
  engine::Ref<engine::Label> informationCheckLabel;

  std::shared_ptr<const HV::Purchase::ProductJson> productJson;

  // Life and timers (lifecycle.cpp).
  // Blocks every touch, for three seconds at most.
  void DisplayFillter(bool shown);
  void PlaySpecialAd(int index);
  void PlaySpecialAd(Halv::AdSetting adSetting) { PlaySpecialAd(static_cast<int>(adSetting)); }
  void SetBannerAdCheck();
  void ApplicationPause(bool pause);
  void ApplicationQuit();
  void Finish() { ApplicationQuit(); }
  void AndroidBackButtonNeutral();
  void OpenTapJoyMessage(int tapPoints);
  void FinishTapJoyMessage();
  void InitRouletTimer();
  void UpdateRouletTimer();

  // Sound (sound.cpp).
  static float BGMVolume();
  static void BGMVolume(float volume);  // only stores it
  void SetBGMVolume(float volume);
  void SetBGM(BgmType bgmType);
  void SetNormalVolumeBGM();
  void SetHalfVolumeBGM();
  void PauseBGM(bool pause);
  static float SEVolume();
  static void SEVolume(float volume);  // only stores it
  void SetSEVolume(float volume);
  bool CheckSoundExist(int index) const;
  // With checkIsPlay, a sound that is still playing is left alone.
  void PlaySound(SoundType soundType, bool checkIsPlay = false);
  // The pitch stays for later plays.
  void PlayDelaydSound(SoundType soundType, float pitch, float delay);
  void StopSound(SoundType soundType);
  void StopSoundAll();

  // Language (language.cpp). Texts follow one setting, and with the flag, buttons follow the other.
  static bool Japanese(bool buttonCheckFlag = false);
  static bool GetLanguageIsJapanese(bool buttonCheckFlag = false) { return Japanese(buttonCheckFlag); }
  static void SeedLanguageSettings();
  static void AllSpriteTranslationInit();
  static void AllSpriteTranslationJapanese(bool buttonFlag);
  static void AllSpriteTranslationEnglish(bool buttonFlag);
  static std::string GetFacebookButtonLabel();
  static std::string GetTweetButtonLabel();

  // Backup (backup.cpp, restore.cpp). Nothing is uploaded while a restore is pending.
  static bool LoadUserStatusFirst();
  static void LoadUserStatusFirst(bool pending);
  void InitUserStatus();
  void InitData();
  void SaveUserStatus();
  void SaveUserStatus(ReplyHandler success, ReplyHandler failure);
  void SaveUserStatusFinish(JsonOperation& reply);
  void SaveUserStatusFailure(JsonOperation&) {}
  void LoadUserStatus();
  // Replaces the local progress by the server's copy.
  void LoadDataForcing();

  // The server's messages and ad flags (information.cpp).
  void OpenInformationDialog(IncentiveParamsType dispType);
  void InformationDialogPositive();
  void InformationDialogNegative();
  void CheckNewsLater();
  static int NewsLaterDay();
  static void NewsLaterDay(int days);
  // Null until the server has listed that id.
  const AdList::Ad* GetAdFlag(int id) const;

  // The store, and gifts (purchases.cpp).
  void InitPurchase(engine::Action action = {});
  // With init, a store that is not ready yet is started and the purchase tried again.
  void Purchase(const std::string& productId, bool init, engine::Action successAction = {});
  void SetBuySuccessAction(engine::Action action) { buySuccessAction = std::move(action); }
  void BuySuccessStageUnlock();
  int GetIdentityNo(ItemCategory category, int itemNo) const;
  // A new copy, beside any the player has; gives the item number, or -1 when nothing was given.
  int GetCatGift(ItemCategory category, int itemNo, int scale);
  // The highest item number of a kind of cat or furniture.
  static int ItemNumberLimit(ItemCategory category);

  void OnInitializeSeccess(const HV::Purchase::ProductJson& json) override;
  void OnPurchaseSeccess(const HV::Purchase::PurchaseJson& purchaseJson) override;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnPause() override { ApplicationPause(true); }
  void OnResume() override { ApplicationPause(false); }
  void Receive(engine::Message& message) override;

 private:
  // The method as a callback that does nothing once this is gone.
  ReplyHandler Handler(void (MainManager::*method)(JsonOperation&));

  void CatchUp();
  void ReportLogin();
  engine::AudioSource* AudibleSound(SoundType soundType);

  void UploadBelongings();
  void UploadRoom();
  void SaveUserData(const UserStatus& status);
  void LoadUserStatusSuccess(JsonOperation& reply);

  void InitInformationDialog();
  void LoadAdStatus();
  bool CheckLatestVersion(bool verCheck, bool newsCheck);
  void LoadIncentiveFlagSuccess(JsonOperation& reply, IncentiveParamsType asked);
  void LayOutInformation(bool news);
  void ShowInformation(const IncentiveFlag::Attribute& message);
  void ApplyNewsLater(const IncentiveFlag::Attribute& message);

  // Gives the revenue in yen.
  int Credit(const std::string& productId);

  bool initChancePoint = false;
  bool specialAdPlay = false;
  float displayFillterTimer = 0;

  bool overwrite = false;      // the pending restore is a forced reload
  bool registerAgain = false;  // the next status reply names the account afresh

  std::array<bool, static_cast<size_t>(IncentiveParamsType::Max)> incentiveMessageEndFlags{};
  // A copy, because a later reply may arrive while it is on the screen.
  std::optional<IncentiveFlag::Attribute> shownMessage;
  bool newsLater = false;
  engine::Vec3 positivePos, negativePos;
  float informationBackgroundHeight = 0;
  std::shared_ptr<const AdList> adList;

  engine::Action purchaseAction, buySuccessAction;
};
