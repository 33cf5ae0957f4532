// The calendar of events, from the offer "events". Each series plays its list round and round, one event straight after
// another, so that one of each is always running.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/request.h"

namespace server {

enum class Series { Normal, Weekly, Battle };
// As the game numbers them. A battle counts wins.
enum class Scoring { BestScore, OldMap, Accumulation };

struct Wording {
  const std::string& For(std::string_view country) const { return country == "JP" ? jp : en; }

  std::string jp, en;
  RECORD_FIELDS(jp, en)
};

struct EventPrize {
  int from = 0, to = 0;  // Ranks; on an old map `to` is the stage.
  int category = 0, item = 1, amount = 1;
  Wording name;
  RECORD_FIELDS(from, to, category, item, amount, name)
};

struct EventPlan {
  Wording name, about;
  Scoring scoring = Scoring::BestScore;
  int height = 9, width = 9, seconds = 60, colours = 5;
  int table = 0;  // An old map's stages.
  // The most a sample player has at the end: about the bot's best play on this board, or 14 of its middling ones.
  int top = 0;
  int rival = 0;  // A middling score of one battle.
  std::vector<EventPrize> prizes;
  RECORD_FIELDS(name, about, scoring, height, width, seconds, colours, table, top, rival, prizes)
};

struct Event : EventPlan {
  Series series{};
  int id = 0;  // Counts the series' events from 1.
  engine::Ticks start = 0, end = 0;
  Wording rule, notes;
};

Event CurrentEvent(const Request& request, Series series);
Event EventById(const Request& request, Series series, int id);

}  // namespace server
