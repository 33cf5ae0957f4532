/*
 * Turns a posted form into checked values for the handlers. The constructor decodes and checks the
 * whole form once, and after that the fields are only read. Int and TextOf build on Text, which
 * builds on Find, so a handler either gets a value that fits or is left through the exception that
 * Refuse throws. Secrets, their digests and the text of offers come from here too.
 */
#include "server/request.h"

#include <fmt/format.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>

#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/text/number.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"

namespace server {
namespace {

constexpr size_t MaxFields = 100;

[[noreturn]] void RefuseField(std::string_view name) {
  Refuse(Status::BadRequest, fmt::format("the field {} is absent or malformed", name));
}

// NUL is valid UTF-8, so it needs a check of its own.
bool IsText(std::string_view bytes) {
  return engine::utf8::IsValid(bytes) && bytes.find('\0') == std::string_view::npos;
}

uint64_t SecureDraw() {
  uint64_t draw = 0;
  // RAND_bytes returns 1 only on success. Going on after a failure would build secrets from the
  // initial 0.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(&draw), sizeof draw) != 1) Refuse(Status::Fault, "no random source");
  return draw;
}

}  // namespace

void Refuse(Status status, std::string reason) { throw Refusal{status, std::move(reason)}; }

Request::Request(Context& context, std::string origin, std::string_view encodedForm)
    : db(context.db), random(context.random), now(engine::clock::Now()), origin(std::move(origin)), context_(context) {
  for (const std::string_view pair : engine::Split(encodedForm, "&")) {
    // Lets an empty form through, and a doubled or trailing "&".
    if (pair.empty()) continue;
    const size_t equals = pair.find('=');
    if (equals == std::string_view::npos) Refuse(Status::BadRequest, "the form is malformed");
    // Decoded only after the split, so an escaped separator stays in its value: "a=b%26c" is one
    // field, "b&c". The first "=" divides, so "a=b=c" gives "b=c".
    std::string name = engine::UnescapeUrl(pair.substr(0, equals));
    std::string value = engine::UnescapeUrl(pair.substr(equals + 1));
    if (!IsText(name) || !IsText(value) || Has(name)) Refuse(Status::BadRequest, "the form is malformed");
    // Tested before adding: the hundredth field is taken, the next refused.
    if (form_.size() == MaxFields) Refuse(Status::TooLarge, "the form has too many fields");
    form_.emplace_back(std::move(name), std::move(value));
  }
}

const std::string* Request::Find(std::string_view name) const {
  const auto field = std::ranges::find(form_, name, &engine::HttpForm::value_type::first);
  return field == form_.end() ? nullptr : &field->second;
}

// The limit counts characters, not bytes: "ねこ" counts 2, though it takes 6 bytes. A field that is
// present but empty passes.
std::string Request::Text(std::string_view name, size_t maxCharacters) const {
  const std::string* value = Find(name);
  if (!value || engine::utf8::Length(*value) > maxCharacters) RefuseField(name);
  return *value;
}

// A value that is too long still refuses the request; it does not give the fallback.
std::string Request::TextOr(std::string_view name, std::string_view fallback, size_t maxCharacters) const {
  const std::string* value = Find(name);
  return value && !value->empty() ? Text(name, maxCharacters) : std::string(fallback);
}

std::string Request::TextOf(std::string_view name, std::string_view alphabet, size_t maxCharacters) const {
  const std::string value = Text(name, maxCharacters);
  if (value.find_first_not_of(alphabet) != std::string::npos) RefuseField(name);
  return value;
}

int Request::Int(std::string_view name, int min, int max) const {
  const auto number = engine::ParseInt(Text(name));
  if (!number || *number < min || *number > max) RefuseField(name);
  return *number;
}

// The fallback is not held to min and max, so it may be a value that the field itself could not
// have.
int Request::IntOr(std::string_view name, int fallback, int min, int max) const {
  return TextOr(name, "").empty() ? fallback : Int(name, min, max);
}

std::string Request::Secret(size_t length, std::string_view alphabet) {
  std::string secret(length, ' ');
  // The alphabet must not be empty, since its size is the divisor.
  for (char& character : secret)
    character = alphabet[(context_.seeded ? random.Next() : SecureDraw()) % alphabet.size()];
  return secret;
}

std::string Request::OfferText(std::string_view name) const {
  const std::string file = fmt::format("{}.json", name);
  // One longer than the game takes for a reply could never reach it.
  if (auto own = engine::ReadSmallFile(context_.folder / "offers" / file, engine::HttpRequest::LongestReply).bytes) {
    return std::move(*own);
  }
  return engine::ReadAsset("server/" + file).value_or("");
}

std::string Digest(std::string_view secret) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), digest);
  // Two digits a byte, so 10 becomes "0a" and the text is always 64 characters long. Equal secrets
  // give equal digests, which is how Redeem finds a code.
  return fmt::format("{:02x}", fmt::join(digest, ""));
}

}  // namespace server
