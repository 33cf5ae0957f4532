// A message kept for later, as in a popup's finish lists. The game's own hook record is ::CallMethod.
#pragma once

#include <any>
#include <string>

#include "engine/scene/node.h"

namespace Halv {

struct CallMethod {
  CallMethod() = default;
  CallMethod(engine::Target target, std::string methodName, std::string stringParam = {})
      : target(target.node), methodName(std::move(methodName)), stringParam(std::move(stringParam)) {}

  void Set(engine::Target newTarget, std::string newMethodName, std::string newStringParam = {}) {
    *this = CallMethod(newTarget, std::move(newMethodName), std::move(newStringParam));
  }

  // Without a target or a name these do nothing; no receiver is no error.
  void Call() const { Call(stringParam); }
  void Call(const char* text) const { Call(std::string(text)); }
  void Call(std::any value) const {
    // The name is copied because the receiver may change or drop this record.
    if (target && !methodName.empty()) target->SendValue(std::string(methodName), std::move(value));
  }

  engine::Ref<engine::Node> target;
  std::string methodName;
  std::string stringParam;
};

}  // namespace Halv
