// The desktop as a phone with its plugin: what it says about itself, and how it opens links.
#pragma once

#include <string>

#include "device/desktop/screens.h"

namespace device::desktop {

// The facts come from the settings under "device".
void ProvideDeviceFacts();
// From now on links go to the desktop's browser and mail app, through `opener`, and where neither can open one, the
// screens say so and show it for copying. Scripted runs leave this out, or name an opener of their own. The screens
// must last as long as the game.
void UseSystemBrowser(Screens& screens, std::string opener = "xdg-open");

}  // namespace device::desktop
