// What a path's handler works with: the posted form, the database, the clock, random draws and the offers.
//
// The game takes any JSON object for a success, so the only way to say no is an HTTP error: Refuse. Each request runs
// in a transaction of its own, which a refusal undoes, so a handler may check and write in any order.
#pragma once

#include <climits>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/io/database.h"
#include "engine/io/http.h"
#include "engine/io/json.h"

namespace server {

enum class Status {
  Ok = 200,
  BadRequest = 400,
  Forbidden = 403,
  NotFound = 404,
  Conflict = 409,
  TooLarge = 413,
  Fault = 500,
};

struct Refusal {
  Status status;
  std::string reason;
};

[[noreturn]] void Refuse(Status status, std::string reason);

// What outlasts a request.
struct Context {
  std::filesystem::path folder;
  engine::Database db;
  engine::RandomSource random;
  bool seeded;  // Under the driver even secrets come from the seed, so that a run repeats.
};

class Request {
 public:
  // Refuses a form that is not UTF-8 or names a field twice.
  Request(Context& context, std::string origin, std::string_view encodedForm);

  engine::Database& db;
  engine::RandomSource& random;
  const engine::Ticks now;   // The game's own wall clock when both run in one process.
  const std::string origin;  // "http://127.0.0.1:PORT", for links back to this server.

  // Counted from year 1: what everything daily is keyed by.
  int64_t Today() const { return now / engine::TicksPerDay; }

  // A field that is absent, too long, not a number or out of range refuses the request. The "Or" forms give the
  // fallback for a field that is absent or empty.
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  std::string Text(std::string_view name, size_t maxCharacters = 256) const;
  std::string TextOr(std::string_view name, std::string_view fallback, size_t maxCharacters = 256) const;
  int Int(std::string_view name, int min = INT_MIN, int max = INT_MAX) const;
  int IntOr(std::string_view name, int fallback, int min = INT_MIN, int max = INT_MAX) const;
  // A text that holds none but the given characters.
  std::string TextOf(std::string_view name, std::string_view alphabet, size_t maxCharacters = 256) const;
  const engine::HttpForm& form() const { return form_; }

  // An unguessable text, for keys and codes.
  std::string Secret(size_t length, std::string_view alphabet = "0123456789abcdef");

  // What the server offers: "offers/NAME.json" in its own folder if that is there, else "assets/server/NAME.json".
  // It is read at each call, so an edit shows at once.
  template <class T>
  T Offer(std::string_view name) const {
    auto offer = engine::FromJson<T>(OfferText(name));
    if (!offer) Refuse(Status::Fault, "the offer " + std::string(name) + " is absent or malformed");
    return std::move(*offer);
  }

 private:
  const std::string* Find(std::string_view name) const;
  std::string OfferText(std::string_view name) const;

  Context& context_;
  engine::HttpForm form_;
};

// SHA-256 in hexadecimal: the form in which a secret is stored.
std::string Digest(std::string_view secret);

}  // namespace server
