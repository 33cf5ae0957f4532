// Registration and the status upload.
#include "server/accounts.h"

#include "engine/text/number.h"
#include "server/routes.h"

namespace server {
namespace {

// Several devices may point to one account, but a key opens exactly one, since its digest is the
// primary key. Deleting an account takes its devices along by the cascade.
constexpr char AccountTables[] = R"(
CREATE TABLE IF NOT EXISTS account(
  user_id INTEGER PRIMARY KEY AUTOINCREMENT, resistered_id TEXT NOT NULL UNIQUE,
  user_name TEXT NOT NULL DEFAULT '', country_code TEXT NOT NULL DEFAULT '',
  stages INTEGER, play_seconds INTEGER, event_stars INTEGER, stars INTEGER, level INTEGER, diamonds INTEGER,
  badges INTEGER NOT NULL DEFAULT 0, icon_id INTEGER NOT NULL DEFAULT 0, user_level INTEGER NOT NULL DEFAULT 0,
  user_achieve TEXT, user_event TEXT, user_difficult TEXT, user_items TEXT, created_at INTEGER, seen_at INTEGER);
CREATE TABLE IF NOT EXISTS device(
  key_digest TEXT PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES account ON DELETE CASCADE,
  delete_flg INTEGER NOT NULL DEFAULT 0);
)";

// The length both of the keys drawn here and of those accepted from a device.
constexpr size_t KeyLength = 32;
constexpr std::string_view Digits = "0123456789";

std::string CallerDigest(const Request& request) { return Digest(request.TextOr("device_id", "")); }

// The key is found by its digest in "device", and the join leads from there to the account. A key
// without a device row gives no account.
std::optional<Account> FindByKey(Request& request, const std::string& key) {
  return request.db.First<Account>("SELECT * FROM account JOIN device USING(user_id) WHERE key_digest = ?",
                                   Digest(key));
}

// The id follows from the key, so a profile that meets a new server keeps the id its player has been shown.
std::string FreeRegisteredId(Request& request, const std::string& key) {
  // Each round digests the previous digest, so an id that is taken leads to the next candidate in
  // a fixed sequence. The prefix makes the first digest differ from the one stored for the key.
  for (std::string digest = Digest("id " + key);; digest = Digest(digest)) {
    // Fifteen hex digits are 60 bits, which fit the 64 that stoull must return. The sum always has
    // nine digits: 1,234,567,890 leaves 334,567,890 after the modulo and becomes 434,567,890.
    const std::string id = std::to_string(100'000'000 + std::stoull(digest.substr(0, 15), nullptr, 16) % 900'000'000);
    if (!request.db.First<int>("SELECT 1 FROM account WHERE resistered_id = ?", id)) return id;
  }
}

// The key must have no device row yet, or the second insert breaks the primary key.
Account Register(Request& request, const std::string& key) {
  request.db.Execute("INSERT INTO account(resistered_id, created_at) VALUES(?, ?)", FreeRegisteredId(request, key),
                     request.now);
  // No other insert may come between these two statements, as the device takes its user_id from
  // the last inserted row. The account is then read back, so that it carries the defaults of the
  // table.
  request.db.Execute("INSERT INTO device(key_digest, user_id) VALUES(?, ?)", Digest(key), request.db.LastInsertRowId());
  return FindByKey(request, key).value();
}

// The name, the icon and the bed are sent only now and then, and stay as they were in between.
void StoreStatus(Request& request, const Account& account) {
  // The fallbacks come from the account as it was read before this update. The badges and the
  // registered id are left out, so an upload cannot change them.
  request.db.Execute(
      "UPDATE account SET user_name = ?, country_code = ?, stages = ?, play_seconds = ?, event_stars = ?, stars = ?, "
      "level = ?, diamonds = ?, icon_id = ?, user_level = ?, user_achieve = ?, user_event = ?, user_difficult = ?, "
      "user_items = ?, seen_at = ? WHERE user_id = ?",
      request.TextOr("user_name", account.user_name, 64), request.Text("country_code", 8),
      request.Int("user_state01", 0), request.Int("user_state02"), request.Int("user_state03", 0),
      request.Int("user_state04", 0), request.Int("user_state05", 0), request.Int("user_state10"),
      request.IntOr("icon_id", account.icon_id, 1), request.IntOr("user_level", account.user_level, 1),
      request.TextOf("user_achieve", Digits, NormalStages), request.TextOf("user_event", Digits, EventStages),
      request.TextOf("user_difficult", Digits, DifficultStages),
      request.TextOf("user_items", "0123456789-_", LongestItems), request.now, account.user_id);
}

// The key must open an account already, since value() throws otherwise. The account is read again
// here, so that the reply shows what this request has just stored. Sending the key back is how a
// new device learns the one drawn for it.
Reply StatusReply(Request& request, const std::string& key, bool isFirst) {
  using engine::FormatNumber;
  const Account account = FindByKey(request, key).value();
  return engine::Json::Object({{"user_id", account.user_id},
                               {"deviceId", key},
                               {"user_name", account.user_name},
                               {"user_state01", FormatNumber(account.stages)},
                               {"user_state02", FormatNumber(account.play_seconds)},
                               {"user_state03", FormatNumber(account.event_stars)},
                               {"user_state04", FormatNumber(account.stars)},
                               {"user_state05", FormatNumber(account.level)},
                               {"user_state09", account.badges},
                               {"resistered_id", account.resistered_id},
                               {"delete_flg", int{CallerMustReload(request)}},
                               {"isFirst", int{isFirst}},
                               {"isSpAd", 0},
                               {"status", true},
                               {"eof", true}});
}

// The caller is checked first, since the update would pass over an unknown key without a word. The
// range allows only 0, so a device can clear its flag but not set it. No progress is stored on
// this path.
Reply ClearDeleteFlag(Request& request) {
  Caller(request);
  request.db.Execute("UPDATE device SET delete_flg = ? WHERE key_digest = ?", request.Int("delete_flg", 0, 0),
                     CallerDigest(request));
  return StatusReply(request, request.Text("device_id"), false);
}

// An empty key means a new device and draws a key; a known key updates its account; a well-formed
// but unknown key is registered as it is. A request with "delete_flg" only reports that the reload
// is done.
Reply UpdateUserStatus(Request& request) {
  if (request.Has("delete_flg")) return ClearDeleteFlag(request);

  const std::string sent = request.TextOf("device_id", "0123456789abcdef");
  if (!sent.empty() && sent.size() != KeyLength) Refuse(Status::Forbidden, "not a key");
  // The game asks for a key only once. One from another server, or from before this one lost its database, therefore
  // gets a fresh account under the same key; otherwise that profile could never be backed up again.
  std::string key = sent;
  if (sent.empty()) {
    // A seeded server draws the same keys again once a profile has lost its own, so a new key skips those taken.
    do key = request.Secret(KeyLength);
    while (FindByKey(request, key));
  }
  const auto known = FindCaller(request);
  // After BindCallerTo the device still holds its old progress, and storing that would overwrite
  // the account it is about to load. The upload is dropped then, and the reply repeats the flag. A
  // flagged key has a device row, so nothing needs registering in that case.
  if (!CallerMustReload(request)) StoreStatus(request, known ? *known : Register(request, key));
  return StatusReply(request, key, sent.empty());
}

}  // namespace

std::optional<Account> FindCaller(Request& request) { return FindByKey(request, request.TextOr("device_id", "")); }

std::optional<Account> FindAccount(Request& request, const std::string& key) { return FindByKey(request, key); }

// Reading the optional after the check relies on Refuse not returning.
Account Caller(Request& request) {
  auto account = FindCaller(request);
  if (!account) Refuse(Status::Forbidden, "no such account");
  return std::move(*account);
}

// Caller refuses an unknown key, for which the update would change no row. The account and the
// flag change in one statement, so no upload can fall between them and reach the new account.
void BindCallerTo(Request& request, int userId) {
  Caller(request);
  request.db.Execute("UPDATE device SET user_id = ?, delete_flg = 1 WHERE key_digest = ?", userId,
                     CallerDigest(request));
}

bool CallerMustReload(Request& request) {
  // An unknown key yields an empty optional, which is not equal to 1, so a device that is yet to
  // be registered need not reload.
  return request.db.First<int>("SELECT delete_flg FROM device WHERE key_digest = ?", CallerDigest(request)) == 1;
}

void AddAccountPaths(Routes& routes) {
  routes.Tables(AccountTables);
  routes.On("/user/updateUserStatus", UpdateUserStatus);
}

}  // namespace server
