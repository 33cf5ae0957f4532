/*
 * Joins the kernel's name and release, as uname gives them.
 */
#include "device/system.h"

#include <sys/utsname.h>

std::string device::OperatingSystem() {
  utsname system{};
  uname(&system);
  return std::string(system.sysname) + " " + system.release;
}
