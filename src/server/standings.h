// Who stands where in a ranking: the real accounts, among the sample players who keep a new server from being empty.
#pragma once

#include <string>
#include <vector>

#include "server/request.h"

namespace server {

struct Standing {
  int user_id = 0;
  std::string user_name, country_code;
  int icon_id = 0, user_level = 0;  // A cat and a bed.
  int value = 0;                    // What is ranked.
  int second = 0;                   // What is shown beside it.
  engine::Ticks at = 0;
  int rank = 0;  // From 1; 0 for somebody who is not ranked.

  RECORD_FIELDS(user_id, user_name, country_code, icon_id, user_level, value, second, at)
};

struct Standings {
  static constexpr size_t MostListed = 100;

  // Best first, the earlier of equals ahead, and without those whose value is 0.
  explicit Standings(std::vector<Standing> entries);

  Standing Of(int userId) const;
  std::vector<Standing> Listed() const;

  std::vector<Standing> all;
};

// The sample players with values of up to `top`, in multiples of `step`, reached some time before `until`. The same
// `draw` always gives the same order, and another one shuffles those of like skill.
std::vector<Standing> SamplePlayers(const Request& request, int64_t draw, double top, int step, engine::Ticks until);

// As lists show a time.
std::string TimeText(engine::Ticks ticks);

}  // namespace server
