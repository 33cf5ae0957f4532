// What spreads the word: the ad table, the counts of shares, install referrers, and the promo icons of the sample apps.
#include <fmt/core.h>

#include "server/accounts.h"
#include "server/icons.h"
#include "server/routes.h"

namespace server {
namespace {

using engine::Json;

// The key of share leaves out the day, so a user has one row per app and type, and a new day's
// count replaces the old one instead of adding a row. A referrer is kept once per account. Both go
// when the account is deleted.
constexpr char PromotionTables[] = R"(
CREATE TABLE IF NOT EXISTS share(
  user_id INTEGER NOT NULL REFERENCES account ON DELETE CASCADE, app TEXT NOT NULL, type INTEGER NOT NULL,
  day INTEGER NOT NULL, count INTEGER NOT NULL, PRIMARY KEY(user_id, app, type));
CREATE TABLE IF NOT EXISTS referrer(
  user_id INTEGER PRIMARY KEY REFERENCES account ON DELETE CASCADE, referrer TEXT, click TEXT, began TEXT);
)";

constexpr int PromoSlots = 10;
constexpr char PlainText[] = "text/plain; charset=utf-8";

struct AdRow {
  int id = 0, active = 1;
  int state01 = 0, state02 = 0, state03 = 0, state04 = 0, state05 = 0;
  int state06 = 0, state07 = 0, state08 = 0, state09 = 0, state10 = 0;
  std::string string01, string02, string03, string04, string05;
  RECORD_FIELDS(id, active, state01, state02, state03, state04, state05, state06, state07, state08, state09, state10,
                string01, string02, string03, string04, string05)
};

struct Promo {
  std::string name_jp, name_en, icon;
  RECORD_FIELDS(name_jp, name_en, icon)
};

// Rows go out whatever their active field says; nothing is filtered here.
Reply LoadAdTable(Request& request) {
  return Json::Object({{"list", request.Offer<std::vector<AdRow>>("ad_table")}, {"status", true}, {"eof", true}});
}

// The count includes this share, and starts again each day.
Reply CountShare(Request& request, const std::string& app) {
  const int user = Caller(request).user_id;
  const int type = request.Int("type", 0, 99);
  const int64_t today = request.Today();
  // The day is part of the condition, so a row left from an earlier day is not found and counting
  // restarts. With 3 stored for today the reply is 4; on the next day the first share finds
  // nothing and gives 0 + 1 = 1.
  const auto before = request.db.First<int>(
      "SELECT count FROM share WHERE user_id = ? AND app = ? AND type = ? AND day = ?", user, app, type, today);
  const int count = before.value_or(0) + 1;
  // Overwrites the row with the same user, app and type, whichever day it holds. A plain insert
  // would fail on the key from the second share on.
  request.db.Execute("INSERT OR REPLACE INTO share VALUES(?, ?, ?, ?, ?)", user, app, type, today, count);
  return Json::Object({{"count", count}, {"result", true}, {"status", true}, {"eof", true}});
}

// The account is looked up by the generate_id in the request, not through Caller. The first
// referrer stays: a repeat is ignored by the insert but still answered as done.
Reply RegisterReferrer(Request& request) {
  const auto account = FindAccount(request, request.Text("generate_id"));
  if (!account) Refuse(Status::Forbidden, "no such account");
  // The characters handed to TextOf for click and begin: digits and the minus sign. Both values
  // are stored as text.
  constexpr std::string_view number = "-0123456789";
  request.db.Execute("INSERT OR IGNORE INTO referrer VALUES(?, ?, ?, ?)", account->user_id,
                     request.Text("referrer", 1024), request.TextOf("click", number), request.TextOf("begin", number));
  return Done();
}

// Refuses an empty offer, so callers get at least one promo. PromoIcon relies on that, as it
// divides by the size.
std::vector<Promo> Promos(const Request& request) {
  auto promos = request.Offer<std::vector<Promo>>("reward_apps");
  if (promos.empty()) Refuse(Status::NotFound, "nothing to promote");
  return promos;
}

// The apps take the slots in turn.
Reply PromoIcon(const Request& request, int slot) {
  const auto promos = Promos(request);
  // Slots count from 1 and the list from 0. With 3 promos, slots 1, 4, 7 and 10 show the first and
  // slot 5 shows the second.
  return Icon(promos[(slot - 1) % promos.size()].icon);
}

Reply MakerPage(Request& request) {
  std::string page = "ほかのアプリ（サンプル） / Our other apps (samples)\n\n";
  for (const Promo& promo : Promos(request)) page += fmt::format("- {} / {}\n", promo.name_jp, promo.name_en);
  return Reply(PlainText, page);
}

}  // namespace

void AddPromotionPaths(Routes& routes) {
  routes.Tables(PromotionTables);
  routes.On("/ad/loadAdTable", LoadAdTable);
  // The name given here is part of the key in share, so posts and chat messages are counted apart
  // even with the same type.
  routes.On("/twitter/tweet", [](Request& request) { return CountShare(request, "post"); });
  routes.On("/line/sendMessage", [](Request& request) { return CountShare(request, "chat"); });
  routes.On("/InstallReferrer/Register", RegisterReferrer);
  routes.On("/promo/page", MakerPage);
  for (int slot = 1; slot <= PromoSlots; ++slot) {
    const std::string folder = fmt::format("/promo/Icon/Icon_{}", slot);
    // The slot is captured by value, because the handler runs long after this loop's variable is
    // gone.
    routes.On(folder + "/icon.png", [slot](Request& request) { return PromoIcon(request, slot); });
    // Every slot names the same page, built on the origin of the request being answered.
    routes.On(folder + "/url.txt", [](Request& request) { return Reply(PlainText, request.origin + "/promo/page"); });
  }
}

}  // namespace server
