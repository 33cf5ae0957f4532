// What the game may say about the system that it runs on.
#pragma once

#include <string>

namespace device {

// Its name and release: "Linux 6.1.0".
std::string OperatingSystem();

}  // namespace device
