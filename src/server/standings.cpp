/*
 * Orders the entries of a ranking and makes up the sample players that fill it. A Standings drops,
 * sorts and numbers its entries once, when it is built, so Of and Listed only read the finished
 * order. SamplePlayers takes names and skills from the "players" offer and its luck from a
 * generator seeded with `draw`.
 */
#include "server/standings.h"

#include <algorithm>

namespace server {
namespace {

// Above every real account's.
constexpr int FirstSampleId = 1'000'000'000;
constexpr int MinutesSinceSeen = 600;

struct SamplePlayer {
  std::string name, country;
  int cat = 1, bed = 1;
  double skill = 0;  // Up to 1.
  RECORD_FIELDS(name, country, cat, bed, skill)
};

}  // namespace

Standings::Standings(std::vector<Standing> entries) : all(std::move(entries)) {
  std::erase_if(all, [](const Standing& entry) { return entry.value <= 0; });
  // Negating puts the highest value first. The user id settles what is left, so the order never
  // depends on that of the input. Equals do not share a rank: 50, 50 and 40 get 1, 2 and 3.
  std::ranges::sort(all, {}, [](const Standing& entry) { return std::tuple(-entry.value, entry.at, entry.user_id); });
  int rank = 0;
  for (Standing& entry : all) {
    entry.rank = ++rank;
    if (entry.user_name.empty()) entry.user_name = entry.country_code == "JP" ? "ななしのお家" : "Newcomer";
  }
}

Standing Standings::Of(int userId) const {
  const auto found = std::ranges::find(all, userId, &Standing::user_id);
  return found == all.end() ? Standing() : *found;
}

std::vector<Standing> Standings::Listed() const {
  return {all.begin(), all.begin() + std::min(all.size(), MostListed)};
}

std::vector<Standing> SamplePlayers(const Request& request, int64_t draw, double top, int step, engine::Ticks until) {
  engine::RandomSource luck(draw);
  std::vector<Standing> entries;
  for (const SamplePlayer& player : request.Offer<std::vector<SamplePlayer>>("players")) {
    // With a top of 1200, a skill of 0.5 gives between 480 and 600.
    const double value = top * player.skill * luck.Range(0.8f, 1.0f);
    // The value is rounded down to a multiple of step: 587 with a step of 10 becomes 580.
    entries.push_back({.user_id = FirstSampleId + static_cast<int>(entries.size()),
                       .user_name = player.name,
                       .country_code = player.country,
                       .icon_id = player.cat,
                       .user_level = player.bed,
                       .value = static_cast<int>(value / step) * step,
                       .at = until - luck.Range(0, MinutesSinceSeen) * 60 * engine::TicksPerSecond});
  }
  return entries;
}

std::string TimeText(engine::Ticks ticks) { return engine::DateTime::FromTicks(ticks).Format("yyyy/MM/dd HH:mm"); }

}  // namespace server
