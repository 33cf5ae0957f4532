/*
 * Turns the state of the save into reminders and hands them to the platform's notification
 * service. On pause or quit, SetNotification schedules what Plan lists; on resume,
 * RemoveNotification cancels it. The isSet flag ties the two together, so one round of reminders
 * is scheduled at a time. OnStart asks for permission, registers the channel and clears the
 * reminders of an earlier run.
 */
#include "services/local_notification.h"

#include <fmt/format.h>

#include "core/data/save_data.h"
#include "core/main_manager.h"
#include "device/notifications.h"
#include "engine/io/preferences.h"
#include "engine/io/settings.h"
#include "foundation/debug.h"
#include "online/account_removal_controller.h"

namespace Tilewick::LocalNotification {
namespace {

using device::Notifications;
using Permission = Notifications::Permission;

constexpr char Icon[] = "icon_1";

std::string NotificationPermissionDeniedKey() { return engine::settings::Text("preference_keys.notification_denied"); }

}  // namespace

void LocalNotification::Initialize() {
  // The platform is tested first, so a call without one leaves isInitialized false.
  if (!Notifications::platform || std::exchange(isInitialized, true)) return;
  Notifications::platform->RegisterChannel({.id = ChannelId, .name = " ", .description = " ", .showBadge = true});
}

void LocalNotification::RemoveAll() {
  if (Notifications::platform) Notifications::platform->CancelAll();
}

void LocalNotification::SetNotification(const std::string& title, const std::string& text, int delayTime, int badge,
                                        const std::string& smallIcon, const std::string& largeIcon) {
  const engine::Ticks fireTime = engine::clock::Now() + delayTime * engine::TicksPerSecond;
  Debug::Log(
      fmt::format("<color=#FFD580>LocalNotification.SetNotification</color>\n<color=#FFD580>Title : </color>{0}\n"
                  "<color=#FFD580>Text : </color>{1}\n<color=#FFD580>FireTime : </color>{2}",
                  title, text, engine::DateTime::FromTicks(fireTime).Format()));
  if (Notifications::platform) {
    Notifications::platform->Schedule({title, text, smallIcon, largeIcon, fireTime, badge}, ChannelId);
  }
}

bool LocalNotificationController::NotificationDenied() {
  return engine::Prefs().GetInt(NotificationPermissionDeniedKey()) == 1;
}

void LocalNotificationController::NotificationDenied(bool denied) {
  engine::Prefs().SetInt(NotificationPermissionDeniedKey(), denied);
  engine::Prefs().Save();
}

void LocalNotificationController::OnStart() {
  // The first controller becomes the instance and outlives its scene. A later one leaves the
  // instance alone but still runs the steps below.
  if (!instance) {
    instance = this;
    node().KeepAcrossScenes();
  }
  // The routine waits over several frames for the player's answer, and the two calls below do not
  // wait for it.
  Run(RequestNotificationPermission());
  LocalNotification::Initialize();
  // isSet starts out false in a new controller, so RemoveNotification would not cancel what an
  // earlier run had scheduled.
  LocalNotification::RemoveAll();
}

engine::Routine LocalNotificationController::RequestNotificationPermission() {
  if (NotificationDenied() || !Notifications::platform) co_return;
  Notifications& service = *Notifications::platform;
  service.RequestPermission();
  while (service.permission() == Permission::RequestPending) co_await engine::NextFrame();
  // Only a refusal is remembered; after any other outcome the next start asks again.
  if (service.permission() == Permission::Denied || service.permission() == Permission::DeniedDontAskAgain) {
    NotificationDenied(true);
  }
}

std::vector<LocalNotificationData> LocalNotificationController::Plan() {
  // There is no null check here: the caller, SetNotification, must have made sure that the save
  // exists.
  const SaveData& save = *SaveData::instance;
  const SaveRecord& data = save.data;
  const bool japanese = MainManager::GetLanguageIsJapanese();
  std::vector<LocalNotificationData> plan;
  const auto add = [&](const char* textJp, const char* textEn, int delay) {
    plan.push_back({japanese ? "フェリムーア" : "Felimoor", japanese ? textJp : textEn, delay, Icon, Icon});
  };

  // With addChance 0, chanceMax 5 and chancePoint 3, two lives are missing. If the timer stands at
  // 100 and addChanceTime is 600, the delay is 100 + 1 * 600 = 700 seconds, as the running timer
  // already covers the first life.
  const int missingLives = data.addChance + SaveData::chanceMax - data.chancePoint;
  // This flag works the other way round from the two below: when set, it turns its reminder off.
  if (!data.notificationFlag && missingLives > 0) {
    add("体力が全回復したよ♪今すぐにゃんこと遊ぼう！", "Life was all recovered.",
        engine::Truncate(data.addChanceTimer + (missingLives - 1) * SaveData::addChanceTime));
  }
  if (data.pushNotificationFlag) {
    add("にゃんこが寂しがってるよ。", "Cat is lonely.", PlayNowTime);
    add("にゃんこがとっても寂しがってるよ。", "Cat is extremely alone.", MorePlayNowTime);
  }
  // Truncation means that less than a second left counts as 0, and then no reminder is planned.
  if (const int untilBirth = engine::Truncate(save.CalcCouplingRestTime());
      data.babyNotificationFlag && untilBirth > 0) {
    add("かわいい子猫が生まれたよ！今すぐなでてみよう！", "Kitten was born!", untilBirth);
  }
  // Stable, so reminders with equal delays keep the order in which they were added.
  std::ranges::stable_sort(plan, {}, &LocalNotificationData::delayTime);
  return plan;
}

void LocalNotificationController::SetNotification() {
  // A player who has removed the account has no cats to be reminded of.
  if (!SaveData::instance || AccountRemovalController::Removed || std::exchange(isSet, true)) return;
  // The names bind by position, so they must follow the field order of LocalNotificationData.
  for (const auto& [title, text, delayTime, smallIcon, largeIcon] : Plan()) {
    LocalNotification::SetNotification(title, text, delayTime, 1, smallIcon, largeIcon);
  }
}

void LocalNotificationController::RemoveNotification() {
  if (std::exchange(isSet, false)) LocalNotification::RemoveAll();
}

}  // namespace Tilewick::LocalNotification
