// The join upload, the room upload and the restore.
#include "server/backup.h"

#include <fmt/format.h>

#include "engine/text/number.h"
#include "engine/text/strings.h"
#include "server/accounts.h"
#include "server/routes.h"

namespace server {
namespace {

using engine::Json;

constexpr char BackupTables[] = R"(
CREATE TABLE IF NOT EXISTS backup(
  user_id INTEGER NOT NULL REFERENCES account ON DELETE CASCADE, copy TEXT NOT NULL, field TEXT NOT NULL,
  value TEXT NOT NULL, PRIMARY KEY(user_id, copy, field));
)";

constexpr std::string_view BelongingsCopyName = "belongings";
constexpr std::string_view RoomCopyName = "room";
// The game keeps a row for every cat it has had, sold ones too, and for each round of each sale, so those lists
// have no bound of their own but the form's.
constexpr size_t LongestField = 100'000;
// The other texts are lists of numbers, each of at most 11 characters, joined by '_'. A furniture text holds a use
// value for each item of its kind, 13 at most (the nail trimmers with their event item), after 3 numbers of place;
// a dress text a count for each of a part's 10 designs; the room's cats 15 slots of 2 numbers, as the room holds at
// most 12; and a piece of furniture in the room its number and place.
constexpr size_t LongestFurniture = 3 + 13, LongestDress = 10, LongestRoomCats = 15 * 2, LongestRoomPiece = 3;
constexpr std::string_view NumberCharacters = "-0123456789_";

constexpr size_t LongestList(size_t numbers) { return numbers * 12 - 1; }

struct Furniture {
  std::string_view field;
  std::string_view restorePrefix;
  bool placeable;  // Its text then starts with x, y and f.
  bool shownToVisitors;
};

constexpr Furniture FurnitureKinds[] = {
    {"house", "h1", true, true},   {"bowl", "b1", true, true},      {"trimmer", "t1", true, true},
    {"floor", "f1", false, true},  {"curtain", "ct1", false, true}, {"food", "fd1", false, true},
    {"wall", "w1", false, true},   {"window", "wd1", false, true},  {"mat", "m1", true, true},
    {"dangle", "d1", true, true},  {"toy", "to1", false, true},     {"ball", "ba1", true, false},
    {"stand", "st1", true, false}, {"sofa", "so1", true, false},    {"slider", "sl1", true, false},
};

constexpr std::string_view DressFields[] = {"h", "c", "f", "t"};

struct StoredField {
  std::string field, value;
  RECORD_FIELDS(field, value)
};

Fields Load(Request& request, int userId, std::string_view copy) {
  Fields fields;
  for (auto& row : request.db.Query<StoredField>("SELECT * FROM backup WHERE user_id = ? AND copy = ?", userId, copy)) {
    fields.emplace(std::move(row.field), std::move(row.value));
  }
  return fields;
}

// An upload is the whole copy: what it leaves out, the player no longer has.
void Store(Request& request, int userId, std::string_view copy, const Fields& fields) {
  request.db.Execute("DELETE FROM backup WHERE user_id = ? AND copy = ?", userId, copy);
  for (const auto& [field, value] : fields) {
    request.db.Execute("INSERT INTO backup VALUES(?, ?, ?, ?)", userId, copy, field, value);
  }
}

// Each record is the name and seven numbers.
Json RestoredCats(std::string_view text) {
  constexpr std::string_view Keys[] = {"st01", "st02", "st03", "st04", "st05", "no", "useFlag"};
  Json cats = Json::Array();
  for (const std::string& record : engine::Split(text, "&")) {
    if (record.empty()) continue;
    const size_t nameEnd = record.find('_');
    const auto numbers = nameEnd == std::string::npos ? std::vector<int>() : Numbers(record.substr(nameEnd + 1));
    if (numbers.size() != std::size(Keys)) Refuse(Status::BadRequest, "a cat is malformed");
    Json cat = Json::Object({{"name", record.substr(0, nameEnd)}});
    for (size_t i = 0; i < numbers.size(); ++i) cat.Set(Keys[i], numbers[i]);
    cats.Append(std::move(cat));
  }
  return cats;
}

void RestoreFurniture(Json& reply, const Furniture& kind, std::string_view text) {
  std::vector<int> numbers = Numbers(text);
  const std::string_view position = kind.placeable ? "xyf" : "";
  if (numbers.size() < position.size()) Refuse(Status::BadRequest, "a position is malformed");
  for (size_t i = 0; i < position.size(); ++i)
    reply.Set(fmt::format("{}{}", kind.restorePrefix, position[i]), numbers[i]);
  numbers.erase(numbers.begin(), numbers.begin() + std::ssize(position));
  reply.Set(fmt::format("{}Array", kind.restorePrefix), numbers);
}

// The belongings in the shape of the restore reply; refuses what is malformed.
Json Restored(const Fields& fields) {
  Json reply = Json::Object();
  if (const auto cats = fields.find("cat_state"); cats != fields.end())
    reply.Set("userCats", RestoredCats(cats->second));
  for (const Furniture& kind : FurnitureKinds) {
    if (const auto text = fields.find(kind.field); text != fields.end()) RestoreFurniture(reply, kind, text->second);
  }
  Json dress;
  for (const std::string_view part : DressFields) {
    if (const auto text = fields.find(part); text != fields.end()) {
      Numbers(text->second);
      dress.Set(part, text->second);
    }
  }
  reply.Set("dress", std::move(dress));
  const auto sale = fields.find("sale");
  const std::string sales = sale == fields.end() ? "" : sale->second;
  for (const std::string& record : engine::Split(sales, "&")) Numbers(record);
  reply.Set("sale", sales);
  return reply;
}

Reply UpdateJoinStatus(Request& request) {
  const Account account = Caller(request);
  if (CallerMustReload(request)) Refuse(Status::Conflict, "this device must reload first");
  Fields fields;
  const auto take = [&](std::string_view name, std::optional<size_t> numbers) {
    if (!request.Has(name)) return;
    fields.emplace(name, numbers ? request.TextOf(name, NumberCharacters, LongestList(*numbers))
                                 : request.Text(name, LongestField));
  };
  take("cat_state", std::nullopt);
  take("sale", std::nullopt);
  for (const Furniture& kind : FurnitureKinds) take(kind.field, LongestFurniture);
  for (const std::string_view part : DressFields) take(part, LongestDress);
  if (fields.empty()) Refuse(Status::BadRequest, "nothing was sent");
  Restored(fields);  // Only what can be given back is kept.
  Store(request, account.user_id, BelongingsCopyName, fields);
  request.db.Execute("UPDATE account SET user_achieve = ? WHERE user_id = ?",
                     request.TextOf("user_achieve", "0123456789", NormalStages), account.user_id);
  return Done();
}

Reply UpdateRoom(Request& request) {
  const Account account = Caller(request);
  if (CallerMustReload(request)) Refuse(Status::Conflict, "this device must reload first");
  Fields fields{{"cats", request.TextOf("cats", NumberCharacters, LongestList(LongestRoomCats))}};
  for (const Furniture& kind : FurnitureKinds) {
    if (kind.shownToVisitors)
      fields.emplace(kind.field, request.TextOf(kind.field, NumberCharacters, LongestList(LongestRoomPiece)));
  }
  for (const auto& [field, text] : fields) Numbers(text);
  Store(request, account.user_id, RoomCopyName, fields);
  return Done();
}

Reply LoadUserStatusJoin(Request& request) {
  const auto account = FindCaller(request);
  if (!account) return Json::Object({{"status", false}, {"eof", true}});
  return Restored(Belongings(request, account->user_id))
      .Set("userAchieve", account->user_achieve)
      .Set("userEvent", account->user_event)
      .Set("userDifficult", account->user_difficult)
      .Set("userItems", account->user_items)
      .Set("status", true)
      .Set("eof", true);
}

}  // namespace

Fields Belongings(Request& request, int userId) { return Load(request, userId, BelongingsCopyName); }
Fields RoomCopy(Request& request, int userId) { return Load(request, userId, RoomCopyName); }

std::vector<int> Numbers(std::string_view text) {
  std::vector<int> numbers;
  if (text.empty()) return numbers;
  for (const std::string& piece : engine::Split(text, "_")) {
    const auto number = engine::ParseInt(piece);
    if (!number) Refuse(Status::BadRequest, "a list of numbers is malformed");
    numbers.push_back(*number);
  }
  return numbers;
}

void AddBackupPaths(Routes& routes) {
  routes.Tables(BackupTables);
  routes.On("/user/updateJoinStatus", UpdateJoinStatus);
  routes.On("/friend/updateUserOuchiInfo", UpdateRoom);
  routes.On("/user/loadUserStatusJoin", LoadUserStatusJoin);
}

}  // namespace server
