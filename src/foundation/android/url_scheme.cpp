#include "foundation/android/url_scheme.h"

#include "engine/text/strings.h"

namespace Halv::Android {
namespace {

// Reserved characters stay, except "#", which would cut the text short.
constexpr std::string_view KeptCharacters = ":/?[]@!$&'()*+,;=";

}  // namespace

void UrlScheme::Open(const std::string& url, std::string_view add, engine::Target sceneNode,
                     const std::string& methodName) {
  if (url.empty()) return;
  CallStatic("open", {url + engine::PercentEncode(add, KeptCharacters),
                      sceneNode.node ? sceneNode.node->name : std::string(), methodName});
}

}  // namespace Halv::Android
