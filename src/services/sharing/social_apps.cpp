/*
 * Keeps what differs between the two apps as constant data and lets the same methods find, open
 * and report for both. Report gives its request back to the caller after starting it.
 */
#include "services/sharing/social_apps.h"

#include "engine/io/settings.h"
#include "foundation/android/url_scheme.h"
#include "foundation/android/user_data.h"
#include "foundation/net/halv_json_manager.h"
#include "foundation/net/post.h"
#include "foundation/net/url.h"

namespace Halv {

// The values fill the fields in their declared order: scheme, package name, application name,
// report path.
const SocialApp Android::TwitterManager{"twitter://post?message=", "com.twitter.android", "twitter", URL::Tweet.path};
const SocialApp Android::LineManager{"line://msg/text/", "jp.naver.line.android", "line", URL::SendMessage.path};

// Joined with &, so the link in the settings must already contain a query. The escaped equals sign
// keeps "utm_source=17" together as the single value of referrer.
std::string StorePageLink() { return engine::settings::Text("links.store_page") + "&referrer=utm_source%3D17"; }

std::string SocialApp::DeviceId() {
  const std::string id = Android::UserData::DeviceId();
  return id.empty() ? Android::UserData::MacAddress() : id;
}

bool SocialApp::IsExistApplication() const {
  // Either match is enough, and the name is tried only when the package is not found.
  return Android::UserData::IsExistApplicationFromPackageName(packageName) ||
         Android::UserData::IsExistApplicationFromApplicationName(applicationName);
}

void SocialApp::Open(const std::string& text, engine::Target target, const std::string& method) const {
  Android::UrlScheme::Open(scheme, text, target, method);
}

std::shared_ptr<JsonOperation> SocialApp::Report(const std::string& deviceId, int type, ReplyHandler success,
                                                 ReplyHandler failure, ReplyHandler finally) const {
  auto request = JsonManager::Create(URL::Endpoint{reportPath}, std::move(success), std::move(failure),
                                     std::move(finally), {Post::DeviceID, deviceId, "type", type});
  // Create may return null; nothing is started then, and the caller receives the null.
  if (request) request->Start();
  return request;
}

}  // namespace Halv
