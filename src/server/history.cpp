// The game's reports of what the player did. They are taken with or without an account.
#include "engine/text/utf8.h"
#include "server/accounts.h"
#include "server/routes.h"

namespace server {
namespace {

constexpr char HistoryTables[] = R"(
CREATE TABLE IF NOT EXISTS history(
  id INTEGER PRIMARY KEY, user_id INTEGER REFERENCES account ON DELETE CASCADE, at INTEGER, path TEXT, form TEXT);
CREATE TABLE IF NOT EXISTS daily_play(
  user_id INTEGER NOT NULL REFERENCES account ON DELETE CASCADE, day INTEGER NOT NULL,
  seconds INTEGER NOT NULL, strokes INTEGER NOT NULL, feedings INTEGER NOT NULL, PRIMARY KEY(user_id, day));
)";

// The database lives on the player's disk, so the history does not grow for ever.
constexpr int ReportsKept = 2000;
// The game reports whole numbers alone. Its longest report, that of a play, has 20 fields with the key: a goal and a
// count for each of the board's 5 colours, and 10 more. Its longest field name is "action_category".
constexpr size_t MostReportFields = 20, LongestReportName = 15, LongestNumber = 11;

Reply Acknowledge(Request&) { return Done(); }

Reply CountPlay(Request& request) {
  const int seconds = request.Int("total_playtime");
  const int strokes = request.Int("user_value01", 0);
  const int feedings = request.Int("user_value02", 0);
  if (const auto account = FindCaller(request)) {
    request.db.Execute(
        "INSERT INTO daily_play VALUES(?, ?, max(?, 0), ?, ?) ON CONFLICT DO UPDATE SET seconds = seconds + "
        "excluded.seconds, strokes = strokes + excluded.strokes, feedings = feedings + excluded.feedings",
        account->user_id, request.Today(), seconds, strokes, feedings);
  }
  return Done();
}

// A cat or a piece of furniture becomes usable only when its three numbers come back.
Reply ConfirmAcquisition(Request& request) {
  engine::Json reply = engine::Json::Object();
  for (const char* name : {"action_state01", "action_state02", "action_state03"}) reply.Set(name, request.Int(name));
  return reply.Set("user_state01", request.IntOr("user_state01", 0));
}

void OnReport(Routes& routes, const std::string& path, Reply (*answer)(Request&)) {
  routes.On(path, [path, answer](Request& request) {
    if (request.form().size() > MostReportFields) Refuse(Status::BadRequest, "the report has too many fields");
    engine::HttpForm kept;
    for (const auto& [name, value] : request.form()) {
      if (name == "device_id") continue;
      if (engine::utf8::Length(name) > LongestReportName) Refuse(Status::BadRequest, "a field name is too long");
      kept.emplace_back(name, request.TextOf(name, "-0123456789", LongestNumber));
    }
    const auto account = FindCaller(request);
    request.db.Execute("INSERT INTO history(user_id, at, path, form) VALUES(?, ?, ?, ?)",
                       account ? std::optional(account->user_id) : std::nullopt, request.now, path,
                       engine::EncodeForm(kept));
    request.db.Execute("DELETE FROM history WHERE id <= ?", request.db.LastInsertRowId() - ReportsKept);
    return answer(request);
  });
}

}  // namespace

void AddHistoryPaths(Routes& routes) {
  routes.Tables(HistoryTables);
  OnReport(routes, "/history/insertUserLogin", CountPlay);
  OnReport(routes, "/history/insertUserAction", Acknowledge);
  OnReport(routes, "/history/insertUserAction2", ConfirmAcquisition);
  OnReport(routes, "/history/insertUserAction2_2", Acknowledge);
  OnReport(routes, "/history/insertUserItems", Acknowledge);
}

}  // namespace server
