// The two apps that a message can be handed to, and the server calls that count what was shared through each.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/message.h"

namespace Halv {

class JsonOperation;

// The link that messages carry, with the referrer that marks an install as coming from one.
std::string StorePageLink();

struct SocialApp {
  using ReplyHandler = std::function<void(JsonOperation&)>;

  // The plugin's id of the device, or its MAC address when it has none.
  static std::string DeviceId();

  bool IsExistApplication() const;
  // When the app returns, its answer is sent to that method of the target.
  void Open(const std::string& text, engine::Target target, const std::string& method) const;
  std::shared_ptr<JsonOperation> Report(const std::string& deviceId, int type, ReplyHandler success,
                                        ReplyHandler failure = {}, ReplyHandler finally = {}) const;

  const char *scheme, *packageName, *applicationName;
  std::string_view reportPath;
};

namespace Android {
extern const SocialApp TwitterManager, LineManager;
}

}  // namespace Halv
