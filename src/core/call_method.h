// A hook: a message that the board, a tutorial or the buy window sends when its moment comes.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"

struct CallMethod {
  CallMethod() = default;
  CallMethod(engine::Target target, std::string methodName, std::string stringParam = {})
      : target(target.node), methodName(std::move(methodName)), stringParam(std::move(stringParam)) {}

  // Without a target these do nothing; no receiver is no error.
  void Send() const { Send(stringParam); }
  void Send(std::string text) const {
    // The name is copied because the receiver may change or drop this record.
    if (target) target->Send(std::string(methodName), std::move(text));
  }

  engine::Ref<engine::Node> target;
  std::string methodName;
  std::string stringParam;
};

// In order and by index, so a hook may add to the list or empty it.
inline void SendAll(const std::vector<CallMethod>& hooks) {
  for (size_t i = 0; i < hooks.size(); ++i) hooks[i].Send();
}
