// What the phone says of its connection. A request may still fail when it says yes.
#pragma once

#include "engine/io/settings.h"

namespace device {

inline bool IsNetworkReachable() { return engine::settings::Flag("device.online"); }

}  // namespace device
