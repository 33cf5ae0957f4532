#include "foundation/net/url.h"

#include "core/global.h"
#include "engine/io/settings.h"

std::string URL::AWSMain() {
  // Only the host is taken from the setting: the scheme goes by the phone's age.
  std::string host = engine::settings::Text("server.url");
  if (const size_t scheme = host.find("://"); scheme != std::string::npos) host.erase(0, scheme + 3);
  if (host.ends_with('/')) host.pop_back();
  return (AndroidApiLevel::IsOlder() ? "http://" : "https://") + host;
}
