// Draws what the desktop's stand-ins show in a phone's place.
#pragma once

#include "device/desktop/screens.h"

namespace scenes {

device::desktop::Screens& DesktopScreens();

}  // namespace scenes
