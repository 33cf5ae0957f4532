// Accounts, and the device keys that open them. A request's key is its "device_id"; only a digest of it is stored.
#pragma once

#include <optional>
#include <string>

#include "server/request.h"

namespace server {

// The longest texts of progress that the game sends, and so keeps. A star text holds a digit for each stage of its
// mode: 550 normal, 100 difficult, and 50 in the largest table of the old-map event. The items are 66 numbers, each
// of at most 11 characters, and the one-time rewards, a character for each of the game's 9,999 messages at most.
constexpr size_t NormalStages = 550, DifficultStages = 100, EventStages = 50;
constexpr size_t LongestItems = 66 * 11 + 9'999 + 66;

// A row of the table "account": what the last status upload said.
struct Account {
  int user_id = 0;
  std::string resistered_id;  // Shown to the player as the contact id and invitation code.
  std::string user_name;
  std::string country_code;
  int stages = 0;
  int play_seconds = 0;
  int event_stars = 0;
  int stars = 0;
  int level = 1;
  int diamonds = 0;
  int badges = 0;  // The server's to give; the game learns it from each status reply.
  int icon_id = 0;
  int user_level = 0;  // The number of the bed in the room.
  std::string user_achieve, user_event, user_difficult, user_items;
  engine::Ticks created_at = 0;
  engine::Ticks seen_at = 0;

  RECORD_FIELDS(user_id, resistered_id, user_name, country_code, stages, play_seconds, event_stars, stars, level,
                diamonds, badges, icon_id, user_level, user_achieve, user_event, user_difficult, user_items, created_at,
                seen_at)
};

// Absent for a key that is empty, as in a device's first requests, or unknown.
std::optional<Account> FindCaller(Request& request);
// Refuses instead.
Account Caller(Request& request);
// For the calls that send the key under another name.
std::optional<Account> FindAccount(Request& request, const std::string& key);

// From now on the caller's key opens that account. Until the device has reloaded it, its uploads are not kept.
void BindCallerTo(Request& request, int userId);
bool CallerMustReload(Request& request);

}  // namespace server
