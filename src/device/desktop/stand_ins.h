// The desktop's stand-ins for the phone's services. None of them sends anything off the machine. The screens must last
// as long as the game.
#pragma once

#include "device/desktop/screens.h"

namespace device::desktop {

// House ads, drawn in the window.
void ProvideAds(Screens& screens);
// The plugin's dialogs, menu and process commands.
void ProvideDialogs(Screens& screens);
// The share sheet and the social apps save what they are given under "shared" in the data folder.
void ProvideSharing(Screens& screens);
// Analytics calls and planned notifications are written down under "device" in the data folder.
void ProvideRecorders();

}  // namespace device::desktop
