#include "device/browser.h"

namespace device {
namespace {

std::function<bool(const std::string&)> urlOpener;

}  // namespace

bool IsWebLink(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

bool OpenUrl(const std::string& url) {
  const bool allowed = IsWebLink(url) || url.starts_with("mailto:");
  return allowed && urlOpener && urlOpener(url);
}

void SetUrlOpener(std::function<bool(const std::string& url)> opener) { urlOpener = std::move(opener); }

}  // namespace device
