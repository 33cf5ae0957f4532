/*
 * Draws one promo folder and fetches its link and its picture in two routines that run side by
 * side. Each calls SetSuccess when it is done, and once link and picture are both there the next
 * OnFrame puts up the picture. A click opens the promo's link only in that case, and otherwise the
 * fallback page.
 */
#include "services/ads/icon_manager.h"

#include <fmt/format.h>

#include "device/browser.h"
#include "engine/art/image.h"
#include "engine/core/random.h"
#include "engine/io/http.h"
#include "engine/io/settings.h"
#include "engine/text/strings.h"
#include "engine/ui/sprite.h"
#include "foundation/debug.h"
#include "foundation/net/url.h"
#include "foundation/util/textures.h"

namespace {

constexpr int PromoCount = 10;
constexpr std::string_view NoUrl = "urlが設定されていません。";

// A setting that is only a path lies on the game server.
std::string Address(std::string_view setting) {
  const std::string value = engine::settings::Text(setting);
  return value.starts_with('/') ? URL::AWSMain() + value : value;
}

}  // namespace

std::string IconManager::Default() { return Address("links.maker_page"); }

// One draw serves both addresses, so link and picture belong to the same promo: a 7 gives
// Icon_7/url.txt and Icon_7/icon.png.
void IconManager::OnCreate() {
  const std::string folder =
      fmt::format("{}/Icon/Icon_{}", Address("links.promo_folder"), engine::random::Range(1, PromoCount + 1));
  Url = folder + "/url.txt";
  Icon = folder + "/icon.png";
}

void IconManager::Init() {
  if (isInit) {
    // Set before the routines start, so that it cannot overwrite a result of theirs.
    mode = Mode::Connect;
    GetMore();
  }
  material->spriteName(defaultIcon);
}

void IconManager::OnFrame() {
  if (!isInit || mode != Mode::Success) return;
  material->image(icon);
  // Leaving Success keeps the picture from being set again on every frame.
  mode = Mode::Complete;
}

void IconManager::GetMore(UrlHandler SetUrl, IconHandler SetIcon) {
  GetMore(Url, std::move(SetUrl), Icon, std::move(SetIcon));
}

void IconManager::GetMore(const std::string& linkSource, UrlHandler SetUrl, const std::string& iconSource,
                          IconHandler SetIcon) {
  Run(GetUrl(linkSource, std::move(SetUrl)));
  Run(GetIcon(iconSource, std::move(SetIcon)));
}

// The parameters are taken by value because the routine lives on over several frames, when the
// caller's strings may be gone.
engine::Routine IconManager::GetUrl(std::string source, UrlHandler SetUrl) {
  if (source.empty()) co_return Fail(NoUrl);
  const auto request = engine::HttpRequest::Get(source);
  while (!request.isDone()) co_await engine::NextFrame();

  // The text is another server's word, and goes to the URL opener: anything but a web link is no link.
  const std::string_view link = engine::Trim(request.text());
  if (!request.error().empty() || !device::IsWebLink(link)) co_return Fail("URLの取得に失敗しました。");
  url = link;
  SetSuccess();
  if (SetUrl) SetUrl(url);
}

engine::Routine IconManager::GetIcon(std::string source, IconHandler SetIcon) {
  if (source.empty()) co_return Fail("iconが設定されていません。");
  const auto download = Halv::TextureCustom::GetPicture(source);
  while (!download.isDone()) co_await engine::NextFrame();

  if (!download.picture()) co_return Fail("アイコンの取得に失敗しました。");
  icon = download.picture();
  SetSuccess();
  if (SetIcon) SetIcon(*icon);
}

// Leaves the mode alone while one half is missing, so a failure of the other half stays recorded.
void IconManager::SetSuccess() {
  if (icon && !url.empty()) mode = Mode::Success;
}

void IconManager::Fail(std::string_view reason) {
  mode = Mode::Failure;
  Debug::Log(reason);
}

void IconManager::OpenMore(const std::string& fallback) {
  if (fallback.empty()) return Debug::Log(NoUrl);
  // A link whose picture did not arrive is not used, as the player would be looking at the default
  // icon.
  device::OpenUrl(icon && !url.empty() ? url : fallback);
}

void IconManager::OpenUrl(const std::string& page) {
  if (page.empty()) Debug::Log(NoUrl);
  device::OpenUrl(page);
}
