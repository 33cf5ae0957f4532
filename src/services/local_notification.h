// The reminders that the phone shows while the game is away. They are planned at every pause and cancelled on return.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace Tilewick::LocalNotification {

struct LocalNotificationData {
  std::string title, text;
  int delayTime = 0;  // seconds from now
  std::string smallIcon, largeIcon;
};

class LocalNotification {
 public:
  static constexpr char ChannelId[] = "Notice";

  static void Initialize();
  static void RemoveAll();
  static void SetNotification(const std::string& title, const std::string& text, int delayTime, int badge,
                              const std::string& smallIcon, const std::string& largeIcon);

 private:
  static inline bool isInitialized = false;
};

class LocalNotificationController : public engine::Component {
 public:
  static constexpr int PlayNowTime = 3 * 86400, MorePlayNowTime = 7 * 86400;

  static inline engine::Ref<LocalNotificationController> instance;

  // A player who has said no is not asked again.
  static bool NotificationDenied();
  static void NotificationDenied(bool denied);

  void SetNotification();
  void RemoveNotification();
  engine::Routine RequestNotificationPermission();

  void OnStart() override;
  void OnPause() override { SetNotification(); }
  void OnResume() override { RemoveNotification(); }
  void OnQuit() override { SetNotification(); }

 private:
  // The soonest first.
  static std::vector<LocalNotificationData> Plan();

  bool isSet = false;
};

}  // namespace Tilewick::LocalNotification
