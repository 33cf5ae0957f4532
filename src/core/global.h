// What every part of the game may ask about the account and the device.
#pragma once

#include <string>

#include "engine/scene/ref.h"

class SceneManager;

struct Global {
  // The account key that the server issued; empty until then.
  static inline std::string deviceId;
  static inline std::string country;
  static inline engine::Ref<SceneManager> scene;
};

namespace Utility {

bool Japanese();
std::string CountryCode();
std::string CountryCodeSim();
std::string CountryCodeSimOrLanguage();
std::string DeviceModel();
int VersionCode();
std::string VersionName();
std::string GetDatabasesDirectory(const std::string& dbName);
// The hardware's own id, else its MAC address, else the one that was stored. Not the account key.
std::string DeviceId();
void DeviceId(const std::string& value);

}  // namespace Utility

class AndroidApiLevel {
 public:
  // Such a phone cannot speak https to the server.
  static bool IsOlder();

 private:
  static inline int androidVersion = 999;
  static inline bool isInitialized = false;
};
