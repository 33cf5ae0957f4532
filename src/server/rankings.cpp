// The rankings by stars, by badges, and by the strokes and meals of a day.
#include "server/accounts.h"
#include "server/routes.h"
#include "server/standings.h"

namespace server {
namespace {

using engine::Json;
using engine::TicksPerDay;

// The key of account and world gives each account one row a world, and that key is the conflict on
// which UpdateStars turns an insert into an update.
constexpr char RankingTables[] = R"(
CREATE TABLE IF NOT EXISTS star_score(
  user_id INTEGER NOT NULL REFERENCES account ON DELETE CASCADE, world INTEGER NOT NULL,
  value INTEGER NOT NULL, second INTEGER NOT NULL, at INTEGER NOT NULL, PRIMARY KEY(user_id, world));
)";

// Each pair below doubles as the bounds that Int accepts, so its values must stay adjacent. A
// date_type of 0 has no name and means today.
constexpr int DifficultWorld = 1, NormalWorld = 2;
constexpr int StrokeRanking = 1, MealRanking = 2;
constexpr int Yesterday = 1, SevenDays = 2;
constexpr int MostStages = 10'000;

// What the best of the sample players come to.
constexpr double TopNormalStars = 1200, TopDifficultStars = 240, TopBadges = 60;
constexpr double TopStrokesADay = 60, TopMealsADay = 24;
constexpr double StarsAStage = 2.6;

// As the `until` of the samples this holds still all day, so their times and places do not shift
// between two calls.
engine::Ticks Midnight(const Request& request) { return request.Today() * TicksPerDay; }

Reply RankList(Request& request, std::vector<Standing> entries, const std::vector<Standing>& samples) {
  entries.insert(entries.end(), samples.begin(), samples.end());
  const Standings standings(std::move(entries));
  Json rows = Json::Array();
  for (const Standing& entry : standings.Listed()) {
    rows.Append(Json::Object({{"rankNo", entry.rank},
                              {"point", entry.value},
                              {"point2", entry.second},
                              {"userName", entry.user_name},
                              {"countryCode", entry.country_code},
                              {"insertTime", TimeText(entry.at)}}));
  }
  // Looked up among all the standings, not just those listed, so a caller in place 250 still
  // learns it. One who is not ranked gets zeros.
  const Standing self = standings.Of(FindCaller(request).value_or(Account()).user_id);
  return Json::Object(
      {{"rankList", rows}, {"selfRank", self.rank}, {"selfScore", self.value}, {"selfScore2", self.second}});
}

Reply UpdateStars(Request& request) {
  const int user = Caller(request).user_id;
  // Read first because it bounds the stars: 10 stages allow a user_score of 0 to 30, and more
  // refuses the request.
  const int stages = request.Int("user_score2", 0, MostStages);
  // A device that is about to reload still holds the stars of the account it has left.
  if (CallerMustReload(request)) return Done();
  // Only a better score replaces the row. An equal one keeps the earlier time, which decides
  // between equals in Standings.
  request.db.Execute(
      "INSERT INTO star_score VALUES(?, ?, ?, ?, ?) ON CONFLICT DO UPDATE SET value = excluded.value, "
      "second = excluded.second, at = excluded.at WHERE excluded.value > value",
      user, request.Int("category_id", DifficultWorld, NormalWorld), request.Int("user_score", 0, 3 * stages), stages,
      request.now);
  return Done();
}

Reply RankStars(Request& request) {
  const int world = request.Int("category_id", DifficultWorld, NormalWorld);
  auto samples =
      SamplePlayers(request, world, world == NormalWorld ? TopNormalStars : TopDifficultStars, 1, Midnight(request));
  // Gives a sample stages to match its stars: 1200 / 2.6 is 461.5, cut to 461, plus 1 makes 462.
  // The 1 also keeps a sample with few stars from showing 0 stages.
  for (Standing& sample : samples) sample.second = static_cast<int>(sample.value / StarsAStage) + 1;
  return RankList(
      request,
      request.db.Query<Standing>("SELECT * FROM star_score JOIN account USING(user_id) WHERE world = ?", world),
      samples);
}

Reply RankBadges(Request& request) {
  return RankList(request, request.db.Query<Standing>("SELECT *, badges AS value, seen_at AS at FROM account"),
                  SamplePlayers(request, 0, TopBadges, 1, Midnight(request)));
}

Reply RankCare(Request& request) {
  const int care = request.Int("category_id", StrokeRanking, MealRanking);
  const int span = request.Int("date_type", 0, SevenDays);
  // If today is day 100, a date_type of 0 covers day 100 alone, 1 covers day 99 and 2 covers days
  // 94 to 100.
  const int64_t last = request.Today() - (span == Yesterday ? 1 : 0);
  const int64_t first = last - (span == SevenDays ? 6 : 0);
  // Now if the span includes today, else the last tick of yesterday.
  const engine::Ticks end = std::min(request.now, (last + 1) * TicksPerDay - 1);
  // A fraction while today runs: at noon today counts 0.5, so the best sample has at most 30
  // strokes, and seven days count 6.5.
  const double days = static_cast<double>(end - first * TicksPerDay) / TicksPerDay;

  // With care 1 or 2, each pair of first day and care has a draw of its own: day 94 gives 189 and
  // 190, day 95 gives 191 and 192.
  auto samples =
      SamplePlayers(request, 2 * first + care, days * (care == StrokeRanking ? TopStrokesADay : TopMealsADay), 1, end);
  // A sample may date from ten hours before `end`, which early in the day would fall before the
  // span.
  for (Standing& sample : samples) sample.at = std::max(sample.at, first * TicksPerDay);
  // With two arguments SQLite's min is the plain function, not the aggregate. It keeps an account
  // seen today from showing a time after yesterday's end.
  return RankList(
      request,
      request.db.Query<Standing>(
          "SELECT account.*, sum(iif(?, strokes, feedings)) AS value, min(seen_at, ?) AS at FROM daily_play "
          "JOIN account USING(user_id) WHERE day BETWEEN ? AND ? GROUP BY user_id",
          care == StrokeRanking, end, first, last),
      samples);
}

}  // namespace

void AddRankingPaths(Routes& routes) {
  routes.Tables(RankingTables);
  routes.On("/battle/updateUserScore2", UpdateStars);
  routes.On("/battle/loadUserRank2", RankStars);
  routes.On("/battle/loadBadgeRankingList", RankBadges);
  routes.On("/battle/loadNadeEsaRank", RankCare);
}

}  // namespace server
