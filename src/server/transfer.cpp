// Moving an account to another device by code, and removing one.
#include <algorithm>

#include "server/accounts.h"
#include "server/routes.h"
#include "server/standings.h"

namespace server {
namespace {

using engine::Json;

constexpr char TransferTables[] = R"(
CREATE TABLE IF NOT EXISTS transfer_code(
  user_id INTEGER PRIMARY KEY REFERENCES account ON DELETE CASCADE, code_digest TEXT NOT NULL,
  expires_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS transfer_failure(scope TEXT PRIMARY KEY, since INTEGER NOT NULL, count INTEGER NOT NULL);
)";

constexpr size_t CodeLength = 9;
constexpr engine::Ticks Lifetime = 7 * engine::TicksPerDay;

enum class Outcome { Moved, Invalid, Expired };

// Nine digits would fall to guessing within a code's life, so failed tries are counted for an hour from the first:
// by the device, and by the server as a whole, since anyone can have as many keys as they like. Ten leave a player
// room for mistyping; a hundred across the server leave a guesser one chance in 60,000 at a code in its whole life,
// and no honest household comes near them.
constexpr engine::Ticks TryWindow = 3600 * engine::TicksPerSecond;
constexpr int DeviceFailures = 10, ServerFailures = 100;
struct TryLimit {
  std::string scope;
  int failures;
};

struct Code {
  int user_id = 0;
  engine::Ticks expires_at = 0;
  RECORD_FIELDS(user_id, expires_at)
};

// A new code replaces the account's earlier one.
Reply IssueCode(Request& request) {
  const std::string code = request.Secret(CodeLength, "0123456789");
  const engine::Ticks expiry = request.now + Lifetime;
  request.db.Execute("INSERT OR REPLACE INTO transfer_code VALUES(?, ?, ?)", Caller(request).user_id, Digest(code),
                     expiry);
  return Json::Object({{"newDeviceChangeCode", code}, {"expirationDatetime", TimeText(expiry)}, {"eof", true}});
}

Outcome Redeem(Request& request, int former) {
  const auto code = request.db.First<Code>(
      "SELECT * FROM transfer_code JOIN account USING(user_id) WHERE resistered_id = ? AND code_digest = ?",
      request.Text("invitation_code"), Digest(request.Text("change_code")));
  if (!code || code->user_id == former) return Outcome::Invalid;
  if (request.now >= code->expires_at) return Outcome::Expired;

  request.db.Execute("DELETE FROM transfer_code WHERE user_id = ?", code->user_id);
  BindCallerTo(request, code->user_id);
  // An account that neither a key nor a code opens any more would only haunt the rankings.
  request.db.Execute(
      "DELETE FROM account WHERE user_id = ? AND user_id NOT IN "
      "(SELECT user_id FROM device UNION SELECT user_id FROM transfer_code)",
      former);
  return Outcome::Moved;
}

// While a limit holds even the right code fails, so that a guesser learns nothing from the answers.
Reply ExecuteTransfer(Request& request) {
  const int former = Caller(request).user_id;
  const TryLimit limits[] = {{"device " + Digest(request.Text("device_id")), DeviceFailures},
                             {"server", ServerFailures}};
  request.db.Execute("DELETE FROM transfer_failure WHERE since <= ?", request.now - TryWindow);
  const bool held = std::ranges::any_of(limits, [&](const TryLimit& limit) {
    return request.db.First<int>("SELECT count FROM transfer_failure WHERE scope = ?", limit.scope).value_or(0) >=
           limit.failures;
  });
  const Outcome outcome = held ? Outcome::Invalid : Redeem(request, former);
  if (outcome != Outcome::Moved) {
    for (const TryLimit& limit : limits) {
      request.db.Execute("INSERT INTO transfer_failure VALUES(?, ?, 1) ON CONFLICT DO UPDATE SET count = count + 1",
                         limit.scope, request.now);
    }
  }
  return Json::Object({{"isComplete", outcome == Outcome::Moved}, {"errorCode", outcome}, {"eof", true}});
}

// An account that is gone already counts as removed: the answer to the first removal may have been lost.
Reply RemoveAccount(Request& request) {
  if (const auto account = FindCaller(request))
    request.db.Execute("DELETE FROM account WHERE user_id = ?", account->user_id);
  return Done();
}

}  // namespace

void AddTransferPaths(Routes& routes) {
  routes.Tables(TransferTables);
  routes.On("/device/loadChangeCode", IssueCode);
  routes.On("/device/executeDeviceChange", ExecuteTransfer);
  routes.On("/user/RemoveAccount", RemoveAccount);
}

}  // namespace server
