// Facts about the device, from the plugin. Safe anywhere: what cannot be found out is empty or false.
#pragma once

#include <string>

namespace Halv::Android::UserData {

std::string DeviceId();
std::string DeviceModel();
std::string MacAddress();
std::string PackageName();
std::string CountryCode();
std::string CountryCodeSim();
std::string CountryCodeSimOrLanguage();
// 0 when the call fails, -1 without the plugin.
int VersionCode();
std::string VersionName();
bool IsJapanese();
bool IsExistApplicationFromApplicationName(const std::string& applicationName);
bool IsExistApplicationFromPackageName(const std::string& packageName);
std::string GetDatabasesDirectory(const std::string& dbName);

}  // namespace Halv::Android::UserData
