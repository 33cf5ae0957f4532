/*
 * Passes questions about the device on to the Android user data, and adds a stored fallback for
 * the device id and a cached check of the system's API level.
 */
#include "core/global.h"

#include "device/plugin.h"
#include "engine/io/preferences.h"
#include "foundation/android/user_data.h"
#include "foundation/debug.h"

namespace Utility {
namespace {

namespace UserData = Halv::Android::UserData;
constexpr std::string_view DeviceIdKey = "Utility.DeviceIdKey";

}  // namespace

bool Japanese() { return UserData::IsJapanese(); }
std::string CountryCode() { return UserData::CountryCode(); }
std::string CountryCodeSim() { return UserData::CountryCodeSim(); }
std::string CountryCodeSimOrLanguage() { return UserData::CountryCodeSimOrLanguage(); }
std::string DeviceModel() { return UserData::DeviceModel(); }
int VersionCode() { return UserData::VersionCode(); }
std::string VersionName() { return UserData::VersionName(); }
std::string GetDatabasesDirectory(const std::string& dbName) { return UserData::GetDatabasesDirectory(dbName); }

std::string DeviceId() {
  std::string id = UserData::DeviceId();
  if (id.empty()) id = UserData::MacAddress();
  // The stored id is read only when both hardware ids are empty, so storing one does not replace
  // an id the hardware gives.
  return id.empty() ? engine::Prefs().GetString(DeviceIdKey) : id;
}

void DeviceId(const std::string& value) {
  engine::Prefs().SetString(DeviceIdKey, value);
  engine::Prefs().Save();
}

}  // namespace Utility

bool AndroidApiLevel::IsOlder() {
  // The level is read once and kept. A failed read leaves isInitialized false, so the next call
  // tries again; until one succeeds the 999 makes the phone count as new.
  if (!isInitialized) {
    const device::PluginHandle version = device::plugin::Bind("android.os.Build$VERSION");
    if (const auto level = version ? version->TryCall<int>("SDK_INT") : std::nullopt) {
      androidVersion = *level;
      isInitialized = true;
    } else {
      Debug::LogError("android.os.Build$VERSION.SDK_INT cannot be read");
    }
  }
  // 25 is older, 26 is not.
  return androidVersion < 26;
}
