#include "drive/hostile_server.h"

#include <climits>
#include <nlohmann/json.hpp>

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

class HostileServer {
 public:
  HostileServer(const std::filesystem::path& folder, uint64_t seed) : service_(folder, seed), random_(seed) {}

  std::optional<HttpReply> Answer(const std::string& url, const std::optional<engine::HttpForm>& form) {
    if (!url.starts_with(Origin)) return HttpReply{.status = 0};
    const size_t query = std::min(url.find('?'), url.size());
    const std::string path = url.substr(Origin.size(), query - Origin.size());
    const std::string fields = form ? engine::EncodeForm(*form) : url.substr(std::min(query + 1, url.size()));
    const server::Reply honest = service_.Handle(path, fields, Origin);

    HttpReply reply{.status = static_cast<int>(honest.status), .body = honest.body};
    switch (Draw(20)) {
      case 0: return std::nullopt;
      case 1: return HttpReply{.status = 0};
      case 2: return HttpReply{.status = 500, .body = Draw(2) ? "server fault" : honest.body};
      case 3: reply.body.resize(Draw(reply.body.size())); break;
      case 4 ... 9: reply.body = Garbled(reply.body); break;
    }
    if (Draw(4) == 0) reply.framesLate = Draw(Draw(4) ? 120 : LongestDelay);
    engine::LogInfo("{} answers {} frames late: {:.2000}", path, reply.framesLate, reply.body);
    return reply;
  }

 private:
  int Draw(size_t count) { return random_.Range(0, static_cast<int>(count)); }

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
      if (member->is_structured()) Garble(*member, rarity);
      const int change = Draw(4 * rarity);
      if (change == 0) {
        member = parent.erase(member);
        continue;
      }
      if (change == 1) *member = Mistyped(*member);
      if (change == 2 || change == 3) *member = Extreme(*member);
      ++member;
    }
  }

  Json Mistyped(const Json& value) {
    const Json others[] = {nullptr, true, 0.5, "7", Json::array({1}), Json::object()};
    const Json& other = others[Draw(std::size(others))];
    return other.type() == value.type() ? Json() : other;
  }

  Json Extreme(const Json& value) {
    if (value.is_number()) {
      const Json numbers[] = {INT_MAX, INT_MIN, 1'000'000, -1, -1000, LLONG_MAX, 1e300};
      return numbers[Draw(std::size(numbers))];
    }
    if (value.is_string()) return ExtremeText(value.get<std::string>());
    if (!value.is_array() || value.empty() || value[0].dump().size() > LongText / 10) return value;
    return Json(static_cast<size_t>(Draw(2) * LongList), value[0]);
  }

  // Many texts are lists of numbers, or dates.
  std::string ExtremeText(std::string text) {
    const size_t digit = text.find_first_of("0123456789", Draw(text.size()));
    if (digit != std::string::npos && Draw(2)) {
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
};

}  // namespace

std::string StartHostileServer(const std::filesystem::path& folder, uint64_t seed) {
  engine::http::Intercept(std::bind_front(&HostileServer::Answer, std::make_shared<HostileServer>(folder, seed)));
  return Origin;
}

}  // namespace drive
