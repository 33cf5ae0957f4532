// The phone's service for notifications that an app plans for later.
#pragma once

#include <memory>
#include <string>

#include "engine/core/clock.h"

namespace device {

class Notifications {
 public:
  enum class Permission { NotRequested, Allowed, Denied, DeniedDontAskAgain, RequestPending, BlockedForApp };

  struct Channel {
    enum class Importance { Low, Default, High };

    std::string id, name, description;
    Importance importance = Importance::Default;
    bool showBadge = false;
  };

  struct Notification {
    std::string title, text, smallIcon, largeIcon;
    engine::Ticks fireTime = 0;
    int number = 0;
  };

  // Null on a platform without one.
  static inline std::unique_ptr<Notifications> platform;

  virtual ~Notifications() = default;

  virtual void RegisterChannel(const Channel& channel) = 0;
  virtual void Schedule(const Notification& notification, const std::string& channelId) = 0;
  virtual void CancelAll() = 0;
  virtual void RequestPermission() = 0;
  virtual Permission permission() const = 0;
};

}  // namespace device
