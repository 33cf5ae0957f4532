// The three series of events: what is running, the scores, the rankings and the prizes.
#include <fmt/format.h>

#include <algorithm>

#include "server/accounts.h"
#include "server/calendar.h"
#include "server/presents.h"
#include "server/routes.h"
#include "server/standings.h"

namespace server {
namespace {

using engine::Json;

// `second` is the best score of a battle, or the stages cleared on an old map.
constexpr char EventTables[] = R"(
CREATE TABLE IF NOT EXISTS event_score(
  user_id INTEGER NOT NULL REFERENCES account ON DELETE CASCADE, series INTEGER NOT NULL, event_id INTEGER NOT NULL,
  value INTEGER NOT NULL DEFAULT 0, second INTEGER NOT NULL DEFAULT 0, at INTEGER NOT NULL DEFAULT 0,
  settled INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(user_id, series, event_id));
)";

// The oldest game that knows the old maps on offer.
constexpr int OldMapVersion = 7;
// How many of the nearest rivals the draw chooses from, so that a player does not keep meeting the
// same one.
constexpr int RivalChoices = 5;

// What differs between the series on the wire: four paths, and the names under which the replies
// carry their values. The handlers are shared and take one of these.
struct SeriesPaths {
  Series series;
  const char *info, *upload, *rewards, *ranking;
  const char *eventKey, *scoreKey, *rewardsKey, *selfKey, *ranksKey;
};

constexpr SeriesPaths AllSeries[] = {
    {Series::Normal, "/battle/LoadCurrentEvent", "/battle/insertEventUserScore", "/battle/LoadEventRewards",
     "/battle/LoadEventUserRank", "EventInfoBean", "eventUserValue01", "EventRewardBeanList", "SelfUserRankDto",
     "EventUserRankDtoList"},
    {Series::Weekly, "/battle_w/loadEventInfo", "/battle_w/insertUserScore", "/battle_w/loadEventRewards",
     "/battle_w/loadEventUserRank", "eventInfoBean", "maxScore", "eventRewardList", "selfRankDto", "eventRankList"},
    {Series::Battle, "/battle_3/loadEventInfo", "/battle_3/insertUserScore", "/battle_3/loadEventRewards",
     "/battle_3/loadEventUserRank", "eventInfoBean", "maxScore", "eventRewardList", "selfRankDto", "eventRankList"},
};

// A player's row in one event. The default one, all zero, stands in for a caller without an
// account.
struct Entry {
  Series series{};
  int event_id = 0, value = 0, second = 0;
  bool settled = false;
  RECORD_FIELDS(series, event_id, value, second, settled)
};

// Their results grow as the event goes on: a best score quickly, a total steadily.
std::vector<Standing> SamplesIn(const Request& request, const Event& event) {
  // Stopping one tick before the end keeps an event that is over at its final results, however
  // late it is asked for.
  const engine::Ticks until = std::clamp(request.now, event.start, event.end - 1);
  const double elapsed = static_cast<double>(until - event.start) / static_cast<double>(event.end - event.start);
  const bool battle = event.series == Series::Battle, oldMap = event.scoring == Scoring::OldMap;
  // The share of the top result reached at the very start. With a top of 1,000, half-way through,
  // a best score stands at 0.7 + 0.3 * 0.5 = 0.85, so 850, and a total at 0.15 + 0.85 * 0.5 =
  // 0.575, so 575. Battles grow like totals, whatever their scoring says.
  const double head = !battle && event.scoring == Scoring::BestScore ? 0.7 : 0.15;
  // The first number differs for each event of each series: event 4 gives 12, 13 and 14 for the
  // three.
  auto samples = SamplePlayers(request, event.id * std::ssize(AllSeries) + static_cast<int>(event.series),
                               event.top * (head + (1 - head) * elapsed), battle || oldMap ? 1 : 10, until);
  for (Standing& sample : samples) {
    sample.at = std::max(sample.at, event.start);
    // A third of the value, rounded up: 7 gives (7 + 2) / 3 = 3 stages, and 0 gives none.
    if (oldMap) sample.second = (sample.value + 2) / 3;
  }
  return samples;
}

// This includes players who have only looked at the event, since Enter makes their row with a
// value of 0.
std::vector<Standing> PlayersIn(Request& request, const Event& event) {
  return request.db.Query<Standing>(
      "SELECT * FROM event_score JOIN account USING(user_id) WHERE series = ? AND event_id = ?", event.series,
      event.id);
}

// Both the ranking and the settlement use this, so the prizes go by the same mix of players and
// samples that the game shows.
Standings StandingsIn(Request& request, const Event& event) {
  auto entries = PlayersIn(request, event);
  std::ranges::move(SamplesIn(request, event), std::back_inserter(entries));
  return Standings(std::move(entries));
}

// One of those whose best score is nearest to the player's.
Standing DrawRival(Request& request, const Event& event, int userId, int best) {
  auto rivals = PlayersIn(request, event);
  // The player and those without a best score are no rivals. A userId of 0, for a caller without
  // an account, matches nobody, as account ids start at 1.
  std::erase_if(rivals, [&](const Standing& rival) { return rival.user_id == userId || rival.second <= 0; });
  for (Standing& sample : SamplePlayers(request, event.id, 2.0 * event.rival, 10, request.now)) {
    // The search below compares `second`, so the samples need their score there too.
    sample.second = sample.value;
    rivals.push_back(std::move(sample));
  }
  if (rivals.empty()) return {};
  // A middling play comes to about this share of the best of several.
  const double aim = 0.7 * (best > 0 ? best : event.rival);
  // A best score of 1,000 aims at 700; without one, the event's middling score takes its place.
  // The sort is stable, so of two that are equally near, a real player stays ahead of a sample.
  std::ranges::stable_sort(rivals, {}, [&](const Standing& rival) { return std::abs(rival.second - aim); });
  // The upper bound counts as exclusive: with three rivals it falls to 3, and the index stays
  // within the list.
  return rivals[request.random.Range(0, std::min(RivalChoices, static_cast<int>(rivals.size())))];
}

// Some keys change their meaning with the kind of event. For a battle the two ranking types carry
// half the rival score and the whole of it, such as 2,500 and 5,000; otherwise they carry the
// scoring and, on an old map, the version the game needs. "eventState01" is a table number on an
// old map and the board's height elsewhere.
Json Describe(const Event& event) {
  const bool battle = event.series == Series::Battle, oldMap = event.scoring == Scoring::OldMap;
  // The end is already the first tick of the next event, so the text shows the tick before it.
  const std::string start = TimeText(event.start), end = TimeText(event.end - 1);
  return Json::Object({{"eventId", event.id},
                       {"eventName", event.name.jp},
                       {"eventNameEn", event.name.en},
                       {"rankingType02", battle ? event.rival / 2 : static_cast<int>(event.scoring)},
                       {"rankingType03", battle   ? event.rival
                                         : oldMap ? OldMapVersion
                                                  : 0},
                       {"eventState01", oldMap ? event.table : event.height},
                       {"eventState02", event.width},
                       {"eventState03", event.seconds},
                       {"eventState04", event.colours},
                       {"ttlStartDatetime", start},
                       {"ttlEndDatetime", end},
                       {"ttlStartDatetimeEn", start},
                       {"ttlEndDatetimeEn", end},
                       {"description01", event.about.jp},
                       {"description02", event.rule.jp},
                       {"description03", event.notes.jp},
                       {"description01En", event.about.en},
                       {"description02En", event.rule.en},
                       {"description03En", event.notes.en},
                       {"activeFlag", 1}});
}

// The insert is ignored if the row exists, so scores are kept and the query below always finds a
// row to dereference.
Entry Enter(Request& request, int userId, const Event& event) {
  request.db.Execute("INSERT OR IGNORE INTO event_score(user_id, series, event_id) VALUES(?, ?, ?)", userId,
                     event.series, event.id);
  return *request.db.First<Entry>("SELECT * FROM event_score WHERE user_id = ? AND series = ? AND event_id = ?", userId,
                                  event.series, event.id);
}

Reply LoadInfo(Request& request, const SeriesPaths& paths) {
  const Event event = CurrentEvent(request, paths.series);
  const auto account = FindCaller(request);
  // Entering a player who has not scored yet matters: the row records which event they were told
  // of, and InsertScore looks for it.
  const Entry own = account ? Enter(request, account->user_id, event) : Entry();
  Json reply = Json::Object({{paths.eventKey, Describe(event)},
                             {paths.scoreKey, own.value},
                             {"isTtlStart", 1},
                             {"isSunday", int{event.end - request.now <= engine::TicksPerDay}}});
  if (paths.series != Series::Battle) return reply;

  // The rival is drawn anew for each request and not stored. Without any rival the fields are
  // those of an empty standing, and the icon and the bed are raised to 1.
  const Standing rival = DrawRival(request, event, account ? account->user_id : 0, own.second);
  return reply.Set("maxScore2", own.second)
      .Set("rivalId", rival.user_id)
      .Set("rivalScore", rival.second)
      .Set("rivalName", rival.user_name)
      .Set("rivalCatId", std::max(rival.icon_id, 1))
      .Set("rivalBedId", std::max(rival.user_level, 1));
}

// An upload names no event. It belongs to the one the player was last told of, even if that ended during the play.
Reply InsertScore(Request& request, const SeriesPaths& paths) {
  const int user = Caller(request).user_id;
  const Event current = CurrentEvent(request, paths.series);
  // The newest row not beyond the current event wins. A player told of event 4 who finishes
  // playing during event 5 still scores in 4, until a new LoadInfo enters them in 5.
  const auto latest = request.db.First<Entry>(
      "SELECT * FROM event_score WHERE user_id = ? AND series = ? AND event_id <= ? ORDER BY event_id DESC", user,
      paths.series, current.id);
  const Entry own = latest ? *latest : Enter(request, user, current);
  // By then the prizes have been given by rank, and a later score would change a ranking already
  // paid out.
  if (own.settled) Refuse(Status::Conflict, "the event is over");

  // The game sends a battle's outcome, but otherwise the whole result so far.
  const int value = paths.series == Series::Battle ? own.value + request.Int("user_value01", 0, 1)
                                                   : std::max(own.value, request.Int("user_value01", 0));
  // SQL evaluates the right-hand sides on the old row, so `at` compares with the value before this
  // update. It therefore moves only when the value rises, and a lost battle or a weaker result
  // keeps the earlier time. `second` may still rise by itself.
  request.db.Execute(
      "UPDATE event_score SET at = iif(?1 > value, ?2, at), value = ?1, second = max(second, ?3) "
      "WHERE user_id = ?4 AND series = ?5 AND event_id = ?6",
      value, request.now, request.Int("user_value02", 0), user, paths.series, own.event_id);
  return Done();
}

// Ids run from 1 to the current event, so the game cannot ask for one that has yet to start.
int AskedId(const Request& request, Series series) {
  return request.Int("event_id", 1, CurrentEvent(request, series).id);
}

Reply LoadRewards(Request& request, const SeriesPaths& paths) {
  Json rows = Json::Array();
  int id = 0;
  for (const EventPrize& prize : EventById(request, paths.series, AskedId(request, paths.series)).prizes) {
    // The ids are positions in the prize list, counted from 1.
    rows.Append(Json::Object({{"id", ++id},
                              {"ptNeededStart", prize.from},
                              {"ptNeededEnd", prize.to},
                              {"presentCatId", prize.category},
                              {"presentId", prize.item},
                              {"presentVolume", prize.amount},
                              {"description", prize.name.jp},
                              {"descriptionEn", prize.name.en}}));
  }
  return Json::Object({{paths.rewardsKey, rows}});
}

// A rank of 0 means that the entry is not ranked, and its time is then left empty.
Json RankRow(const Standing& entry) {
  return Json::Object({{"userRank", entry.rank},
                       {"userName", entry.user_name},
                       {"countryCode", entry.country_code},
                       {"updateDatetime", entry.rank > 0 ? TimeText(entry.at) : ""},
                       {"userValue", entry.value},
                       {"userValue2", entry.second}});
}

Reply LoadRanking(Request& request, const SeriesPaths& paths) {
  // For the normal series "type_id" is not read at all; in the other two, 1 asks for the event
  // before the one named.
  const bool previous = paths.series != Series::Normal && request.Int("type_id", 0, 1) == 1;
  const int id = AskedId(request, paths.series) - (previous ? 1 : 0);
  // The event before the first has id 0, which EventById must not be given, so the ranking is
  // empty instead.
  const Standings standings = id >= 1 ? StandingsIn(request, EventById(request, paths.series, id)) : Standings({});
  Json rows = Json::Array();
  for (const Standing& entry : standings.Listed()) rows.Append(RankRow(entry));
  // A caller without an account is looked up as user 0, an id that no account has.
  const Standing self = standings.Of(FindCaller(request).value_or(Account()).user_id);
  return Json::Object({{paths.selfKey, RankRow(self)}, {paths.ranksKey, rows}});
}

}  // namespace

// Gives the prizes of the events that have ended since the last call, and leaves running ones
// open. The rows are collected before the loop, which updates the same table.
void SettleEvents(Request& request, const Account& account) {
  const auto open =
      request.db.Query<Entry>("SELECT * FROM event_score WHERE user_id = ? AND NOT settled", account.user_id);
  for (const Entry& entry : open) {
    const Event event = EventById(request, entry.series, entry.event_id);
    if (request.now < event.end) continue;
    // Marked before the prizes are given, so that later uploads are refused and the next call no
    // longer finds the row. Entries that earn nothing are closed here as well.
    request.db.Execute("UPDATE event_score SET settled = 1 WHERE user_id = ? AND series = ? AND event_id = ?",
                       account.user_id, entry.series, entry.event_id);
    // An old map has handed out its prizes stage by stage.
    if (event.scoring == Scoring::OldMap || entry.value == 0) continue;

    const int rank = StandingsIn(request, event).Of(account.user_id).rank;
    const Wording place{fmt::format("{}\n{}位", event.name.jp, rank), fmt::format("{}:\nrank {}", event.name.en, rank)};
    // The loop goes on after a match, so ranges that overlap add up: with prizes for ranks 1 to 3
    // and 3 to 10, rank 3 gets both. A rank outside all ranges gets nothing.
    for (const EventPrize& prize : event.prizes) {
      if (rank < prize.from || rank > prize.to) continue;
      GivePresent(request, account.user_id, prize.category, prize.item, prize.amount, place.For(account.country_code));
    }
  }
}

void AddEventPaths(Routes& routes) {
  routes.Tables(EventTables);
  for (const SeriesPaths& paths : AllSeries) {
    // The handlers outlive this loop and keep a reference to their row, which holds because
    // AllSeries is static. A local copy of the row would not do.
    routes.On(paths.info, [&paths](Request& request) { return LoadInfo(request, paths); });
    routes.On(paths.upload, [&paths](Request& request) { return InsertScore(request, paths); });
    routes.On(paths.rewards, [&paths](Request& request) { return LoadRewards(request, paths); });
    routes.On(paths.ranking, [&paths](Request& request) { return LoadRanking(request, paths); });
  }
}

}  // namespace server
