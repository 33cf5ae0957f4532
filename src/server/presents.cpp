/*
 * Keeps each account's presents as rows of one table, where an empty claimed_at means that the
 * present still waits. GivePresent adds rows, the two lists read them, and a claim stamps the time
 * without deleting the row, which then moves from the waiting list to the history. Claiming badges
 * also raises the account's count, and that can put further presents into the same box.
 */
#include "server/presents.h"

#include "server/accounts.h"
#include "server/calendar.h"
#include "server/routes.h"
#include "server/standings.h"

namespace server {
namespace {

using engine::Json;

// Ids are never used again: the game grants each only once.
constexpr char PresentTables[] = R"(
CREATE TABLE IF NOT EXISTS present(
  id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL REFERENCES account ON DELETE CASCADE,
  category INTEGER NOT NULL, item INTEGER NOT NULL, amount INTEGER NOT NULL, message TEXT NOT NULL,
  given_at INTEGER NOT NULL, claimed_at INTEGER);
)";

// Claiming a present of this category adds its amount to the account's badges. For other
// categories the claim only stamps the row.
constexpr int BadgeCategory = 34;
constexpr int HistoryShown = 50;

// The fields bear the names of the table's columns, which the queries below select with *. An
// empty claimed_at stands for NULL.
struct Present {
  int id = 0, user_id = 0, category = 0, item = 0, amount = 0;
  std::string message;
  engine::Ticks given_at = 0;
  std::optional<engine::Ticks> claimed_at;
  RECORD_FIELDS(id, user_id, category, item, amount, message, given_at, claimed_at)
};

// Serves both lists: a waiting present gets an empty presentGetTime. Everything goes out as a
// single page, so page_max stays 1 even for an empty list.
Reply PresentList(const std::vector<Present>& presents) {
  Json rows = Json::Array();
  for (const Present& present : presents) {
    rows.Append(Json::Object({{"id", present.id},
                              {"userId", present.user_id},
                              {"presentType", present.category},
                              {"elementId", present.item},
                              {"elementVolume", present.amount},
                              {"insertDatetime", TimeText(present.given_at)},
                              {"presentGetTime", present.claimed_at ? TimeText(*present.claimed_at) : ""},
                              {"userMessage", present.message}}));
  }
  return Json::Object({{"page_max", 1}, {"present_list", rows}});
}

// Events are settled before the query, so that prizes put into the box by this very request are
// already in its reply.
Reply ListWaiting(Request& request) {
  const Account account = Caller(request);
  SettleEvents(request, account);
  return PresentList(request.db.Query<Present>(
      "SELECT * FROM present WHERE user_id = ? AND claimed_at IS NULL ORDER BY id", account.user_id));
}

// Latest claims come first, and the higher id leads where two were claimed at the same time. Older
// claims beyond the limit stay in the table.
Reply ListClaimed(Request& request) {
  return PresentList(request.db.Query<Present>(
      "SELECT * FROM present WHERE user_id = ? AND claimed_at IS NOT NULL ORDER BY claimed_at DESC, id DESC LIMIT ?",
      Caller(request).user_id, HistoryShown));
}

// Badges are counted here and not in the game. The offer "badge_prizes" says what each count earns, as `to`.
void AddBadges(Request& request, const Account& account, int count) {
  request.db.Execute("UPDATE account SET badges = badges + ? WHERE user_id = ?", count, account.user_id);
  for (const EventPrize& prize : request.Offer<std::vector<EventPrize>>("badge_prizes")) {
    // The account was read before the update, so account.badges is still the old count. With 8
    // badges and 5 more, prizes at 10 and 13 are given, while those at 8 and 14 are not. One claim
    // can thus earn several prizes, and a threshold already reached earns nothing again.
    if (account.badges >= prize.to || account.badges + count < prize.to) continue;
    GivePresent(request, account.user_id, prize.category, prize.item, prize.amount,
                prize.name.For(account.country_code));
  }
}

Reply ClaimPresent(Request& request) {
  const Account account = Caller(request);
  const auto present = request.db.First<Present>("SELECT * FROM present WHERE id = ? AND user_id = ?",
                                                 request.Int("present_id"), account.user_id);
  // The query also matches the user, so another account's present gets the same answer as an id
  // that does not exist.
  if (!present) Refuse(Status::NotFound, "no such present");
  if (present->claimed_at) Refuse(Status::Conflict, "the present has been claimed");
  request.db.Execute("UPDATE present SET claimed_at = ? WHERE id = ?", request.now, present->id);
  if (present->category == BadgeCategory) AddBadges(request, account, present->amount);
  return Done();
}

}  // namespace

// Leaves claimed_at out of the insert, so the new row is NULL there and counts as waiting.
void GivePresent(Request& request, int userId, int category, int item, int amount, const std::string& message) {
  request.db.Execute("INSERT INTO present(user_id, category, item, amount, message, given_at) VALUES(?, ?, ?, ?, ?, ?)",
                     userId, category, item, amount, message, request.now);
}

void AddPresentPaths(Routes& routes) {
  routes.Tables(PresentTables);
  routes.On("/user/requestPresentList", ListWaiting);
  routes.On("/user/requestPresentHistory", ListClaimed);
  routes.On("/user/requestPresentItem", ClaimPresent);
}

}  // namespace server
