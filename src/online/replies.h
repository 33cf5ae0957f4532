// Requests outlive scenes, so a window hears its replies through a Ref.
#pragma once

#include <optional>

#include "core/main_manager.h"
#include "foundation/net/json_manager.h"

namespace online {

// The method as a callback that does nothing once its component is gone.
template <class T>
JsonOperation::Callback Handler(T* component, void (T::*method)(JsonOperation&)) {
  return [self = engine::Ref<T>(component), method](JsonOperation& reply) {
    if (self) (self.get()->*method)(reply);
  };
}

// For a reply whose keys are known only at run time.
inline std::optional<engine::JsonView> Document(const JsonOperation& reply) {
  return engine::JsonView::Parse(reply.request->text());
}

}  // namespace online
