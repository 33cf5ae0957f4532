#include "foundation/android/url_scheme.h"

#include <fmt/format.h>

namespace Halv::Android {
namespace {

// Reserved characters stay, except "#", which would cut the text short.
std::string Escape(std::string_view text) {
  constexpr std::string_view kept =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~:/?[]@!$&'()*+,;=";
  std::string escaped;
  for (const char byte : text) {
    if (kept.find(byte) != std::string_view::npos) {
      escaped += byte;
    } else {
      escaped += fmt::format("%{:02X}", static_cast<unsigned char>(byte));
    }
  }
  return escaped;
}

}  // namespace

void UrlScheme::Open(const std::string& url, std::string_view add, engine::Target sceneNode,
                     const std::string& methodName) {
  if (url.empty()) return;
  CallStatic("open", {url + Escape(add), sceneNode.node ? sceneNode.node->name : std::string(), methodName});
}

}  // namespace Halv::Android
