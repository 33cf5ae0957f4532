// The first visit of a day with its roulette boards, and the gacha's prizes.
#include "server/accounts.h"
#include "server/routes.h"

namespace server {
namespace {

using engine::Json;

struct Prize {
  int id = 0, weight = 0, e_cat = 0, e_id = 0, e_vol = 0;
  std::string name;
  RECORD_FIELDS(id, weight, e_cat, e_id, e_vol, name)
};

struct RouletteSlice : Prize {
  int r_id = 1;
  RECORD_FIELDS_AFTER(Prize, r_id)
};

struct GachaPiece : Prize {
  int gacca_id = 0, piece_id = 0, piece_weight = 0, rare = 0;
  RECORD_FIELDS_AFTER(Prize, gacca_id, piece_id, piece_weight, rare)
};

Reply CheckDailyBonus(Request& request) {
  const int user = Caller(request).user_id;
  const int64_t today = request.Today();
  const auto last = request.db.First<int64_t>("SELECT day FROM daily_bonus WHERE user_id = ?", user);
  const bool first = !last || today > *last;
  if (first) {
    request.db.Execute("INSERT OR REPLACE INTO daily_bonus VALUES(?, ?, ?)", user, today, last == today - 1);
  }
  // Later visits repeat the first one's word on the run of days, since the room's bonus goes by the latest reply.
  return Json::Object(
      {{"bonus_flg", first ? 1 : 0},
       {"is_renzoku", request.db.First<int>("SELECT in_a_row FROM daily_bonus WHERE user_id = ?", user)},
       {"roulette_list", request.Offer<std::vector<RouletteSlice>>("roulette")},
       {"roulette_haba_type", 1},
       {"eof", true}});
}

Reply ListGacha(Request& request) {
  return Json::Object({{"gacca_list", request.Offer<std::vector<GachaPiece>>("gacha")}});
}

}  // namespace

void AddDailyPaths(Routes& routes) {
  routes.Tables(
      "CREATE TABLE IF NOT EXISTS daily_bonus(user_id INTEGER PRIMARY KEY REFERENCES account ON DELETE CASCADE, "
      "day INTEGER, in_a_row INTEGER)");
  routes.On("/user/checkUtil", CheckDailyBonus);
  routes.On("/user/loadGaccaList", ListGacha);
}

}  // namespace server
