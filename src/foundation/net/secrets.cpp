#include "foundation/net/secrets.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view Mask = "***";

// Forms say "device_id" where replies say "deviceId", so names are compared in lower case and without underscores.
bool IsSecret(std::string_view name) {
  constexpr std::string_view secrets[] = {"deviceid", "generateid", "changecode", "invitationcode",
                                          "receipt",  "signature",  "token"};
  std::string plain;
  for (const unsigned char letter : name) {
    if (letter != '_') plain += static_cast<char>(std::tolower(letter));
  }
  return std::ranges::any_of(secrets, [&](std::string_view secret) { return plain.ends_with(secret); });
}

// Just past the quoted text that opens at `start`.
size_t EndOfQuote(std::string_view json, size_t start) {
  for (size_t at = start + 1; at < json.size(); at += json[at] == '\\' ? 2 : 1) {
    if (json[at] == '"') return at + 1;
  }
  return json.size();
}

}  // namespace

std::string MaskField(std::string_view name, std::string_view value) {
  return std::string(!value.empty() && IsSecret(name) ? Mask : value);
}

// Scans rather than parses, because a reply that is cut short can hold a key too.
std::string MaskBody(std::string_view body) {
  constexpr std::string_view blank = " \t\r\n";
  std::string shown;
  size_t copied = 0;
  for (size_t open = body.find('"'); open < body.size();) {
    size_t next = EndOfQuote(body, open);
    const size_t colon = body.find_first_not_of(blank, next);
    if (colon < body.size() && body[colon] == ':' && IsSecret(body.substr(open + 1, next - open - 2))) {
      const size_t value = std::min(body.find_first_not_of(blank, colon + 1), body.size());
      const bool quoted = body.substr(value).starts_with('"');
      next = quoted ? EndOfQuote(body, value) : std::min(body.find_first_of(",}", value), body.size());
      shown.append(body.substr(copied, value - copied)).append(Mask);
      copied = next;
    }
    open = body.find('"', next);
  }
  return shown.append(body.substr(copied));
}
