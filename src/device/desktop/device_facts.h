// The desktop as a phone with its plugin: what it says about itself, and how it opens links.
#pragma once

namespace device::desktop {

// The facts come from the settings under "device".
void ProvideDeviceFacts();
// From now on links go to the desktop's browser and mail app. Scripted runs leave this out.
void UseSystemBrowser();

}  // namespace device::desktop
