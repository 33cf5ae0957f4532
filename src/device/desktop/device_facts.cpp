#include "device/desktop/device_facts.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "device/browser.h"
#include "device/plugin.h"
#include "engine/io/files.h"
#include "engine/io/log.h"
#include "engine/io/settings.h"

namespace device::desktop {
namespace {

namespace settings = engine::settings;

constexpr int VersionCode = 260;
constexpr int ApiLevelWithoutHttps = 25, CurrentApiLevel = 33;

PluginClass::Method Always(PluginValue value) {
  return [value](const PluginArgs&) { return value; };
}

PluginValue Country(const PluginArgs&) { return settings::Text("device.country"); }

PluginValue IsInstalled(const PluginArgs& args) {
  return std::ranges::count(settings::Texts("device.installed_apps"), TextAt(args, 0)) > 0;
}

// The game speaks plain http only on an old phone, so this is one exactly when its server needs that.
PluginValue ApiLevel(const PluginArgs&) {
  return settings::Text("server.url").starts_with("http://") ? ApiLevelWithoutHttps : CurrentApiLevel;
}

PluginValue GetReferrer(const PluginArgs& args) {
  plugin::Answer(TextAt(args, 0), TextAt(args, 1), engine::settings::Text("device.install_referrer"));
  return {};
}

// No shell sees the link: it is one argument of the program.
bool SpawnOpener(std::string url) {
  std::string program = "xdg-open";
  char* const arguments[] = {program.data(), url.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
    engine::LogWarning("cannot open a link: {} is not installed", program);
    return false;
  }
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return true;
}

}  // namespace

void ProvideDeviceFacts() {
  const auto databases = [](const PluginArgs&) { return (engine::DataFolder() / "DB").string(); };
  // Nothing that could identify the machine is given away.
  plugin::Provide("com.halvenor.utility.UserData", {{
                                                       {"getDeviceId", Always("desktop")},
                                                       {"getMacAddress", Always("")},
                                                       {"getDeviceModel", Always("Linux desktop")},
                                                       {"getPackageName", Always("com.halvenor.felimoor")},
                                                       {"getVersionCode", Always(VersionCode)},
                                                       {"getVersionName", Always("1.0.0")},
                                                       {"getCountryCode", Country},
                                                       {"getCountryCodeSim", Country},
                                                       {"isExistApplicationFromApplicationName", IsInstalled},
                                                       {"isExistApplicationFromPackageName", IsInstalled},
                                                       {"getDatabasesDirectory", databases},
                                                   }});
  plugin::Provide("com.halvenor.installreferrer.InstallReferrer", {{{"getReferrer", GetReferrer}}});
  plugin::Provide("android.os.Build$VERSION", {{{"SDK_INT", ApiLevel}}});
}

void UseSystemBrowser() { SetUrlOpener(SpawnOpener); }

}  // namespace device::desktop
