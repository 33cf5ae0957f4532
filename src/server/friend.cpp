// The houses that a player can visit: those of the other accounts, and samples, so that there is always somewhere to
// go.
#include "server/accounts.h"
#include "server/backup.h"
#include "server/routes.h"

namespace server {
namespace {

using engine::Json;

constexpr int NeighboursListed = 20;
constexpr int FirstSampleHouseId = 1'000'000'001;  // No account's id comes near.
constexpr int Unplaced = -9999;

// A room in the texts that the game uploads.
struct SampleHouse {
  std::string name, cats, house, bowl, trimmer, floor, curtain, food, wall, window, mat, dangle, toy;
  RECORD_FIELDS(name, cats, house, bowl, trimmer, floor, curtain, food, wall, window, mat, dangle, toy)
};

std::vector<SampleHouse> Samples(Request& request) { return request.Offer<std::vector<SampleHouse>>("sample_houses"); }

int FirstNumber(std::string_view text) {
  const auto numbers = Numbers(text);
  return numbers.empty() ? 0 : numbers.front();
}

Json House(int userId, const std::string& name, int catId, int bedId) {
  return Json::Object({{"userId", userId}, {"userName", name}, {"catId", catId}, {"bedId", bedId}});
}

Reply LoadOuchiUserList(Request& request) {
  const auto caller = FindCaller(request);
  Json list = Json::Array();
  for (const Account& account : request.db.Query<Account>(
           "SELECT * FROM account WHERE user_id != ? AND user_id IN (SELECT user_id FROM backup WHERE copy = 'room') "
           "ORDER BY seen_at DESC, user_id LIMIT ?",
           caller ? caller->user_id : 0, NeighboursListed)) {
    const std::string& name = account.user_name.empty() ? account.resistered_id : account.user_name;
    list.Append(House(account.user_id, name, account.icon_id, account.user_level));
  }
  int sampleId = FirstSampleHouseId;
  for (const SampleHouse& sample : Samples(request)) {
    list.Append(House(sampleId++, sample.name, FirstNumber(sample.cats), FirstNumber(sample.house)));
  }
  return Json::Object({{"userList", list}});
}

Fields FindRoom(Request& request, int userId) {
  if (userId < FirstSampleHouseId) return RoomCopy(request, userId);
  const auto samples = Samples(request);
  Fields room;
  if (const int index = userId - FirstSampleHouseId; index < std::ssize(samples)) {
    samples[index].VisitFields([&](std::string_view key, const std::string& text) { room.emplace(key, text); });
    room.erase("name");
  }
  return room;
}

// From pairs of number and size, where a number of -1 is an empty slot.
Json Cats(const std::vector<int>& numbers) {
  Json cats = Json::Array();
  for (size_t i = 0; i + 1 < numbers.size(); i += 2) {
    if (numbers[i] > 0) cats.Append(Json::Object({{"id", numbers[i]}, {"s", numbers[i + 1]}}));
  }
  return cats;
}

// From the item's number and, for a kind that can be moved, its place. Null when nothing of the kind is in use.
Json Item(const std::vector<int>& numbers) {
  if (numbers.empty() || numbers[0] <= 0) return {};
  const bool placed = numbers.size() >= 3;
  return Json::Object(
      {{"id", numbers[0]}, {"x", placed ? numbers[1] : Unplaced}, {"y", placed ? numbers[2] : Unplaced}});
}

Reply LoadUserOuchiInfo(Request& request) {
  const Fields room = FindRoom(request, request.Int("ouchi_user_id"));
  if (room.empty()) Refuse(Status::NotFound, "there is no such house");
  Json reply = Json::Object();
  for (const auto& [field, text] : room) reply.Set(field, field == "cats" ? Cats(Numbers(text)) : Item(Numbers(text)));
  return reply;
}

}  // namespace

void AddFriendPaths(Routes& routes) {
  routes.On("/friend/loadOuchiUserList", LoadOuchiUserList);
  routes.On("/friend/loadUserOuchiInfo", LoadUserOuchiInfo);
}

}  // namespace server
