/*
 * Intercepts HTTP requests, lets an in-process service handle them and spoils the replies on the
 * way back. StartHostileServer binds the server's Answer to the interceptor; that binding owns the
 * server, while `latest` only watches it for HostileTally. The counts kept per path are also the
 * state of the InTurn mode: they choose the next damage and the member it hits. The Random mode
 * draws from the seeded source instead, so the order of draws is part of what a seed replays.
 */
#include "drive/hostile_server.h"

#include <climits>
#include <nlohmann/json.hpp>
#include <numeric>

#include "engine/core/random.h"
#include "engine/io/http.h"
#include "engine/io/log.h"
#include "server/service.h"

namespace drive {
namespace {

using engine::HttpReply;
using Json = nlohmann::json;

// Nothing listens there.
const std::string Origin = "http://127.0.0.1:9";
constexpr int LongText = 20'000, LongList = 500;
constexpr int LongestDelay = 40 * 60;  // In frames; past the game's time limit.

constexpr int KindsOfDamage = static_cast<int>(Damage::Count);
// Past the game's time limit of 30 s.
constexpr int LateFrames = 31 * 60;

// Both modes pick from these; `pick` is a draw or a count.
constexpr int Mistypes = 6;
Json Mistyped(const Json& value, int pick) {
  const Json others[Mistypes] = {nullptr, true, 0.5, "7", Json::array({1}), Json::object()};
  const Json& other = others[pick % Mistypes];
  // A parsed integer is not of the float type, so it can become 0.5. A string with pick 3 meets
  // "7", its own type, and gets the next entry, [1].
  return other.type() == value.type() ? others[(pick + 1) % Mistypes] : other;
}

constexpr int ExtremeNumbers = 7;
Json ExtremeNumber(int pick) {
  const Json numbers[ExtremeNumbers] = {INT_MAX, INT_MIN, 1'000'000, -1, -1000, LLONG_MAX, 1e300};
  return numbers[pick % ExtremeNumbers];
}

class HostileServer {
 public:
  HostileServer(const std::filesystem::path& folder, uint64_t seed, Hostility hostility)
      : service_(folder, seed), random_(seed), hostility_(hostility) {}

  std::optional<HttpReply> Answer(const std::string& url, const std::optional<engine::HttpForm>& form) {
    if (!url.starts_with(Origin)) return HttpReply{.status = 0};
    const size_t query = std::min(url.find('?'), url.size());
    const std::string path = url.substr(Origin.size(), query - Origin.size());
    const std::string fields = form ? engine::EncodeForm(*form) : url.substr(std::min(query + 1, url.size()));
    const server::Reply honest = service_.Handle(path, fields, Origin);

    HttpReply reply{.status = static_cast<int>(honest.status), .body = honest.body};
    auto& met = tally_[path];
    const int count = std::accumulate(met.begin(), met.end(), 0);
    // In turn, a sound reply comes last, so that a path that ends the game meets every damage first.
    const Damage damage = hostility_ == Hostility::InTurn ? static_cast<Damage>((count + 1) % KindsOfDamage) : Drawn();
    ++met[static_cast<size_t>(damage)];
    // Nine replies on a path make a round. Counts 5, 6 and 7 remove, mistype and enlarge the first
    // member; counts 14, 15 and 16 do so to the second, if there is one.
    const int round = count / KindsOfDamage;
    switch (damage) {
      case Damage::None: break;
      case Damage::Dropped: return std::nullopt;
      case Damage::Unanswered: return HttpReply{.status = 0};
      case Damage::Late: reply.framesLate = LateFrames; break;
      case Damage::Refused:
        return HttpReply{.status = 500,
                         .body = hostility_ == Hostility::InTurn || Draw(2) ? "server fault" : honest.body};
      case Damage::CutShort:
        reply.body.resize(hostility_ == Hostility::InTurn ? reply.body.size() / 2 : Draw(reply.body.size()));
        break;
      case Damage::FieldMissing:
      case Damage::FieldMistyped:
      case Damage::FieldHuge:
        reply.body = hostility_ == Hostility::InTurn ? Changed(reply.body, damage, round) : Garbled(reply.body);
        break;
      case Damage::Count: break;
    }
    // Drawn never gives Late, so random delays come from here, on top of a cut or changed body,
    // and the tally leaves them out. Three in sixteen of the replies that get this far draw 0 to
    // 119 frames, one in sixteen up to 2399.
    if (hostility_ == Hostility::Random && Draw(4) == 0) reply.framesLate = Draw(Draw(4) ? 120 : LongestDelay);
    engine::LogInfo("{} answers {} frames late: {:.2000}", path, reply.framesLate, reply.body);
    return reply;
  }

  DamageTally tally() const { return tally_; }

 private:
  int Draw(size_t count) { return random_.Range(0, static_cast<int>(count)); }

  // In the random mode, half of the replies come through as they are.
  Damage Drawn() {
    switch (Draw(20)) {
      case 0: return Damage::Dropped;
      case 1: return Damage::Unanswered;
      case 2: return Damage::Refused;
      case 3: return Damage::CutShort;
      // This kind leads to Garbled, which also erases members and makes them extreme, so the
      // random tally never shows FieldMissing or FieldHuge.
      case 4 ... 9: return Damage::FieldMistyped;
      default: return Damage::None;
    }
  }

  // The member that `round` picks, counted depth first over the whole document, has that done to it.
  std::string Changed(std::string body, Damage damage, int round) {
    Json document = Json::parse(body, nullptr, false);
    // A body that does not parse gives a discarded value, not an exception. Like a scalar or an
    // empty container it has no member to pick, so the whole body is replaced.
    if (!document.is_structured() || document.empty()) {
      if (damage == Damage::FieldMissing) return "";
      if (damage == Damage::FieldMistyped) return "[7]";
      while (!body.empty() && body.size() < LongText) body += body;
      return body.empty() ? std::string(LongText, '9') : body;
    }
    std::vector<Json*> members;
    Gather(document, members);
    // For {"a":1,"b":{"c":2}} the members are a, b and c, so round 4 picks b. The pointers hold
    // only until the document changes, hence one change per reply.
    Json* member = members[round % members.size()];
    if (damage == Damage::FieldMistyped) *member = Mistyped(*member, round);
    if (damage == Damage::FieldHuge) *member = Huge(*member, round);
    if (damage == Damage::FieldMissing) Erase(document, member);
    return document.dump(-1, ' ', false, Json::error_handler_t::replace);
  }

  static void Gather(Json& parent, std::vector<Json*>& members) {
    for (Json& member : parent) {
      members.push_back(&member);
      if (member.is_structured()) Gather(member, members);
    }
  }

  static bool Erase(Json& parent, const Json* member) {
    for (auto child = parent.begin(); child != parent.end(); ++child) {
      // Only the direct parent can erase it, so it is sought by address. The search must end here,
      // as the erase may invalidate the iterators and leaves `member` dangling.
      if (&*child == member) return parent.erase(child), true;
      if (child->is_structured() && Erase(*child, member)) return true;
    }
    return false;
  }

  static Json Huge(const Json& value, int round) {
    if (value.is_number() || value.is_boolean() || value.is_null()) return ExtremeNumber(round);
    if (value.is_string()) {
      std::string text = value.get<std::string>();
      if (text.empty()) text = "9";
      while (text.size() < LongText) text += text;
      return text;
    }
    // A first element of at most 2000 bytes is repeated 500 times, which keeps the result near 1
    // MB at most; other arrays gain one long string.
    if (value.is_array() && !value.empty() && value[0].dump().size() <= LongText / 10)
      return Json(static_cast<size_t>(LongList), value[0]);
    Json larger = value;
    if (value.is_array()) larger.push_back(std::string(LongText, '9'));
    if (value.is_object()) larger["9"] = std::string(LongText, '9');
    return larger;
  }

  std::string Garbled(std::string body) {
    Json document = Json::parse(body, nullptr, false);
    if (!document.is_object()) {
      for (int i = 0; i < 8 && !body.empty(); ++i) body[Draw(body.size())] = static_cast<char>(Draw(256));
      return body;
    }
    // A few changes slip past the game's checks more often than many do.
    Garble(document, 2 << Draw(4));
    return document.dump(-1, ' ', false, Json::error_handler_t::replace);
  }

  // Changes one member in `rarity`, at every depth.
  void Garble(Json& parent, int rarity) {
    for (auto member = parent.begin(); member != parent.end();) {
      // Children go first, since the member may be erased or replaced below; an array that Extreme
      // fills then repeats an already garbled first element.
      if (member->is_structured()) Garble(*member, rarity);
      // Four values of the draw make a change, hence one in `rarity`: at 16, one in 64 erases, one
      // in 64 mistypes and two in 64 go to Extreme, which leaves some values as they are.
      const int change = Draw(4 * rarity);
      if (change == 0) {
        member = parent.erase(member);
        continue;
      }
      if (change == 1) *member = Mistyped(*member, Draw(Mistypes));
      if (change == 2 || change == 3) *member = Extreme(*member);
      ++member;
    }
  }

  Json Extreme(const Json& value) {
    if (value.is_number()) return ExtremeNumber(Draw(ExtremeNumbers));
    if (value.is_string()) return ExtremeText(value.get<std::string>());
    if (!value.is_array() || value.empty() || value[0].dump().size() > LongText / 10) return value;
    return Json(static_cast<size_t>(Draw(2) * LongList), value[0]);
  }

  // Many texts are lists of numbers, or dates.
  std::string ExtremeText(std::string text) {
    const size_t digit = text.find_first_of("0123456789", Draw(text.size()));
    if (digit != std::string::npos && Draw(2)) {
      // Widens the hit to the whole run of digits: in "10,25,3" a hit on the 5 gives start 3 and
      // length 2. Digits that open the text give npos + 1, which is 0.
      const size_t start = text.find_last_not_of("0123456789", digit) + 1;
      const char* numbers[] = {"2147483647", "-2147483648", "99999999999999999999", "9999", "-1", ""};
      return text.replace(start, text.find_first_not_of("0123456789", digit) - start,
                          numbers[Draw(std::size(numbers))]);
    }
    if (text.empty() || Draw(3) == 0) return Draw(2) ? "" : "[ff0000]{0}%s'\"\n../";
    while (text.size() < LongText) text += text;
    return text;
  }

  server::Service service_;
  engine::RandomSource random_;
  Hostility hostility_;
  DamageTally tally_;
};

std::weak_ptr<HostileServer> latest;

}  // namespace

std::string StartHostileServer(const std::filesystem::path& folder, uint64_t seed, Hostility hostility) {
  const auto server = std::make_shared<HostileServer>(folder, seed, hostility);
  latest = server;
  engine::http::Intercept(std::bind_front(&HostileServer::Answer, server));
  return Origin;
}

DamageTally HostileTally() {
  // Fails before the first start, or once the interceptor has dropped the server.
  const auto server = latest.lock();
  return server ? server->tally() : DamageTally{};
}

}  // namespace drive
