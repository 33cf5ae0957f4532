/*
 * Works out an event of a series by arithmetic on the offer "events", without storing anything.
 * Both public functions go through Find, one with an id and one without. It picks the plan of the
 * series, derives the dates from the first day and fills in the prizes and wording that the event
 * itself lacks.
 */
#include "server/calendar.h"

#include <algorithm>

namespace server {
namespace {

struct SeriesPlan {
  int days = 7;
  std::vector<Wording> rules, notes;  // By Scoring.
  std::vector<EventPrize> prizes;     // For the events that name none of their own.
  std::vector<EventPlan> events;
  RECORD_FIELDS(days, rules, notes, prizes, events)
};

struct Calendar {
  std::string firstDay;
  SeriesPlan normal, weekly, battle;
  RECORD_FIELDS(firstDay, normal, weekly, battle)
};

// Without an id, the one that is running.
Event Find(const Request& request, Series series, std::optional<int> id) {
  const auto calendar = request.Offer<Calendar>("events");
  const SeriesPlan& plan = series == Series::Normal   ? calendar.normal
                           : series == Series::Weekly ? calendar.weekly
                                                      : calendar.battle;
  const auto firstDay = engine::DateTime::Parse(calendar.firstDay);
  if (!firstDay || plan.days < 1 || plan.events.empty()) Refuse(Status::Fault, "the calendar is malformed");
  const engine::Ticks origin = firstDay->ToTicks(), length = plan.days * engine::TicksPerDay;

  Event event;
  event.series = series;
  // With 7 days an event, day 15 after the first gives 1 + 15 / 7 = 3. A time before the first day
  // counts as 0 and gives event 1.
  event.id = id.value_or(1 + static_cast<int>(std::max<engine::Ticks>(request.now - origin, 0) / length));
  // Ids start at 1, and a smaller one must not get here, as the modulo is unsigned. In a list of
  // two, event 3 is the first again.
  static_cast<EventPlan&>(event) = plan.events[(event.id - 1) % plan.events.size()];
  event.start = origin + (event.id - 1) * length;
  event.end = event.start + length;
  if (event.prizes.empty()) event.prizes = plan.prizes;
  const auto scoring = static_cast<size_t>(event.scoring);
  // A scoring beyond the list leaves the wording empty.
  if (scoring < plan.rules.size()) event.rule = plan.rules[scoring];
  if (scoring < plan.notes.size()) event.notes = plan.notes[scoring];
  return event;
}

}  // namespace

Event CurrentEvent(const Request& request, Series series) { return Find(request, series, std::nullopt); }

Event EventById(const Request& request, Series series, int id) { return Find(request, series, id); }

}  // namespace server
