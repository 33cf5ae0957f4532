// The messages of the information dialog, and the ad flags.
#include "server/routes.h"

namespace server {
namespace {

using engine::Json;

// These field names become keys of the reply's rows, because LoadDialogMessages copies them by
// name.
struct Wording {
  std::string title, message, textOk, textNg;
  RECORD_FIELDS(title, message, textOk, textNg)
};

struct DialogMessage {
  int id = 0;
  int activeFlg = 1;
  int dispType = 0;
  int intervalType = 0;
  int intervalVolume = 0;
  int textCode = 0;
  int isOneTimeOnly = 0;
  int incentiveType = 0;
  int incentiveVolume = 0;
  std::string url;
  RECORD_FIELDS(id, activeFlg, dispType, intervalType, intervalVolume, textCode, isOneTimeOnly, incentiveType,
                incentiveVolume, url)
};

// Adds both wordings to the part that is sent as it stands. A row gets only one of them.
struct OfferedMessage : DialogMessage {
  Wording japanese, english;
  RECORD_FIELDS_AFTER(DialogMessage, japanese, english)
};

struct AdFlag {
  int id = 0, appearanceId = 0, percentage = 0;
  int state01 = 0, state02 = 0, state03 = 0, state04 = 0, state05 = 0, state06 = 0;
  std::string string01, string02;
  RECORD_FIELDS(id, appearanceId, percentage, state01, state02, state03, state04, state05, state06, string01, string02)
};

Reply LoadDialogMessages(Request& request) {
  const int displayPoint = request.Int("disp_type");
  // Only the exact text "jp" selects Japanese. A missing code or any other value gives English.
  const bool inJapan = request.TextOr("country_code", "") == "jp";
  Json list = Json::Array();
  for (const auto& offered : request.Offer<std::vector<OfferedMessage>>("dialog_messages")) {
    if (offered.activeFlg != 1 || offered.dispType != displayPoint) continue;
    // The cast keeps the japanese and english objects out of the row. The chosen wording's title,
    // message, textOk and textNg are then set beside id and url, not nested under a key of their
    // own.
    Json row(static_cast<const DialogMessage&>(offered));
    (inJapan ? offered.japanese : offered.english).VisitFields([&](auto key, auto& text) { row.Set(key, text); });
    list.Append(std::move(row));
  }
  return Json::Object({{"incentive_list", list}});
}

// Sends the whole offer unfiltered, unlike the messages above, so rows with a percentage of 0 go
// out too.
Reply LoadAdFlags(Request& request) {
  return Json::Object({{"adList", request.Offer<std::vector<AdFlag>>("ad_flags")}});
}

}  // namespace

void AddNoticePaths(Routes& routes) {
  routes.On("/user/loadIncentiveFlgResource", LoadDialogMessages);
  routes.On("/user/loadAdStatus", LoadAdFlags);
}

}  // namespace server
