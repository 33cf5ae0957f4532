/*
 * Asks one plugin class for facts about the device and turns a missing plugin or a failed call
 * into a plain value. Nothing is cached, so each question binds the plugin and calls it again.
 */
#include "foundation/android/user_data.h"

#include "device/plugin.h"

namespace Halv::Android::UserData {
namespace {

template <class Result>
Result CallStatic(std::string_view methodName, const device::PluginArgs& args = {}, Result unbound = {}) {
  const device::PluginHandle plugin = device::plugin::Bind("com.halvenor.utility.UserData");
  // Two fallbacks: `unbound` when there is no plugin, an empty Result when the call gives nothing.
  // Only VersionCode tells them apart.
  return plugin ? plugin->TryCall<Result>(methodName, args).value_or(Result{}) : unbound;
}

}  // namespace

std::string DeviceId() { return CallStatic<std::string>("getDeviceId"); }
std::string DeviceModel() { return CallStatic<std::string>("getDeviceModel"); }
std::string MacAddress() { return CallStatic<std::string>("getMacAddress"); }
std::string PackageName() { return CallStatic<std::string>("getPackageName"); }
std::string CountryCode() { return CallStatic<std::string>("getCountryCode"); }
std::string CountryCodeSim() { return CallStatic<std::string>("getCountryCodeSim"); }
int VersionCode() { return CallStatic<int>("getVersionCode", {}, -1); }
std::string VersionName() { return CallStatic<std::string>("getVersionName"); }

std::string CountryCodeSimOrLanguage() {
  const std::string sim = CountryCodeSim();
  // The SIM's country wins, and the second plugin call is made only when that is empty.
  return sim.empty() ? CountryCode() : sim;
}

bool IsJapanese() {
  const std::string code = CountryCode();
  // The length is tested first, which keeps the indexing in range. "JP" and "jp" match; "jpn" and
  // an empty code do not.
  return code.size() == 2 && (code[0] == 'j' || code[0] == 'J') && (code[1] == 'p' || code[1] == 'P');
}

bool IsExistApplicationFromApplicationName(const std::string& applicationName) {
  return CallStatic<bool>("isExistApplicationFromApplicationName", {applicationName});
}

bool IsExistApplicationFromPackageName(const std::string& packageName) {
  return CallStatic<bool>("isExistApplicationFromPackageName", {packageName});
}

std::string GetDatabasesDirectory(const std::string& dbName) {
  return CallStatic<std::string>("getDatabasesDirectory", {dbName});
}

}  // namespace Halv::Android::UserData
