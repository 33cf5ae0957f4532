/*
 * Builds one address per hit from a head that is kept between hits and the details of that hit,
 * and requests it with a GET. The three Log methods each choose a Kind and pass their details to
 * Send, which does the rest. The components call them on being enabled, if their _onEnable is set.
 */
#include "services/analytics/google_analytics.h"

#include <fmt/format.h>

#include "core/global.h"
#include "engine/core/math.h"
#include "engine/io/http.h"
#include "engine/io/settings.h"
#include "engine/text/number.h"
#include "foundation/android/user_data.h"

namespace HV::GoogleAnalytics {
namespace {

using engine::EscapeUrl;
using engine::FormatNumber;
using engine::settings::Text;

// What a kind of hit says after the language, and after the version.
struct Kind {
  // The head takes these in turn: early follows the language, beforeVersion follows the device id,
  // and late ends it after the version.
  std::string_view early, late;
  std::string_view beforeVersion;
  std::string head = {};  // all that never changes, from the first hit on
};

// The three are not const, because Send stores the finished head in them.
Kind event{"&t=event", "&_v=ma1b3&qt=2500&z=185", "&_u=.sB"};
Kind screen{"&t=appview", "&_v=ma1b3&qt=2500&z=185", "&_u=.sB"};
Kind transaction{"", "&t=transaction", ""};

void Send(Kind& kind, std::string_view details) {
  const std::string host = Text("analytics.host"), trackingId = Text("analytics.tracking_id");
  // This comes before the head is built, so a hit sent while a setting is empty leaves no
  // incomplete head behind.
  if (host.empty() || trackingId.empty()) return;
  // Built once per kind and then kept while the process runs, so a later change of language, host
  // or tracking id does not reach it.
  if (kind.head.empty()) {
    kind.head =
        fmt::format("{}://{}/collect?v=1&ul={}{}&an=Felimoor&a=448166238&tid={}&aid={}&cid={}{}&av={}{}",
                    AndroidApiLevel::IsOlder() ? "http" : "https", host, Utility::Japanese() ? "Japanese" : "English",
                    kind.early, trackingId, Halv::Android::UserData::PackageName(), EscapeUrl(Utility::DeviceId()),
                    kind.beforeVersion, Utility::VersionName(), kind.late);
  }
  // The screen size stays out of the head, so each hit carries the size at that moment.
  engine::HttpRequest::Get(fmt::format("{}&sr={}x{}{}", kind.head, engine::ScreenWidth, engine::ScreenHeight, details));
}

}  // namespace

void GoogleAnalyticsManager::LogEvent(const std::string& eventName, const std::string& description) {
  Send(event, "&ec=" + EscapeUrl(eventName) + "&ea=" + EscapeUrl(description));
}

void GoogleAnalyticsManager::LogScreen(const std::string& title) { Send(screen, "&cd=" + EscapeUrl(title)); }

void GoogleAnalyticsManager::LogTransaction(const std::string& transactionId, const std::string& affiliation,
                                            double revenue, double tax, double shipping, const std::string& currency) {
  Send(transaction, fmt::format("&ti={}&ta={}&tr={}&tt={}&ts={}&cu={}", transactionId, affiliation,
                                FormatNumber(revenue), FormatNumber(tax), FormatNumber(shipping), currency));
}

void GoogleAnalyticsEvent::OnEnable() {
  if (_onEnable) GoogleAnalyticsManager::LogEvent(_eventName, _description);
}

void GoogleAnalyticsScreen::OnEnable() {
  if (_onEnable) GoogleAnalyticsManager::LogScreen(_title);
}

void GoogleAnalyticsTransaction::OnEnable() {
  if (_onEnable)
    GoogleAnalyticsManager::LogTransaction(_transactionId, _affiliation, _revenue, _tax, _shipping, _currency);
}

}  // namespace HV::GoogleAnalytics
