// The ad table: for each placement a switch, percentage weights and texts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/io/record.h"

namespace Halv {

struct AdTable {
  // Added to a placement's number, the id of its row for devices outside Japan.
  static constexpr int Abroad = 1000;

  struct Status {
    int id = 0, active = 0;
    int state01 = 0, state02 = 0, state03 = 0, state04 = 0, state05 = 0;
    int state06 = 0, state07 = 0, state08 = 0, state09 = 0, state10 = 0;
    std::string string01, string02, string03, string04, string05;
    RECORD_FIELDS(id, active, state01, state02, state03, state04, state05, state06, state07, state08, state09, state10,
                  string01, string02, string03, string04, string05)
  };

  // The first row with that id, or null.
  const Status* Find(int id) const;

  std::vector<std::optional<Status>> list;
  bool status = false, eof = false;
  RECORD_FIELDS(list, status, eof)
};

// What is used until the server has sent a table.
struct AdTableDefault : AdTable {
  AdTableDefault();
};

// A table as one text for the preferences: twelve fields a row, between commas. Nothing is escaped, so a comma in a
// link shifts what follows; the last five weights are not kept.
namespace AdTableCache {

std::string Write(const AdTable& table);
AdTable Read(const std::string& text);

}  // namespace AdTableCache
}  // namespace Halv
