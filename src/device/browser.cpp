#include "device/browser.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/io/http.h"
#include "engine/io/log.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"

namespace device {
namespace {

constexpr std::string_view MailScheme = "mailto:";
// The fields a mail link may carry; others, such as a copy or an attachment, would act behind the player's back.
constexpr std::string_view MailFields[] = {"subject", "body"};

std::function<bool(const std::string&)> urlOpener;

// In a mail link a "+" is itself, where in a form it would be a space.
std::string Decoded(std::string_view text) { return engine::UnescapeUrl(engine::ReplaceAll(text, "+", "%2B")); }

// One plain address: anything that could name a second one, or break out of the field, refuses the link.
bool IsOneAddress(std::string_view address) {
  const auto unsafe = [](unsigned char c) {
    return c <= ' ' || c == 0x7F ||
           std::string_view(",;<>\"\\()[]").find(static_cast<char>(c)) != std::string_view::npos;
  };
  return std::ranges::count(address, '@') == 1 && !address.starts_with('@') && !address.ends_with('@') &&
         std::ranges::none_of(address, unsafe);
}

// The link rebuilt from what may pass, or nothing when its address is not one.
std::optional<std::string> SafeMailLink(std::string_view url) {
  const auto mail = ReadMailLink(url);
  if (!mail) return std::nullopt;
  return MailLink(mail->address, mail->subject, mail->body);
}

// The controls of both ranges, and the marks, embeddings, overrides and isolates that turn the direction of what
// follows.
bool IsOdd(char32_t c) {
  return c <= U' ' || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// What a log line may show of a link: its start, with anything odd written as its code.
std::string Shown(std::string_view url) {
  constexpr size_t ShownLetters = 80;
  std::string shown;
  size_t at = 0;
  for (size_t letters = 0; at < url.size() && letters < ShownLetters; ++letters) {
    const char32_t c = engine::utf8::Next(url, at);
    shown += IsOdd(c) ? fmt::format("\\u{{{:X}}}", static_cast<std::uint32_t>(c)) : engine::utf8::Encode(c);
  }
  return at < url.size() ? shown + "…" : shown;
}

// Why a link may not be opened, or nothing.
std::optional<std::string> Refusal(std::string_view url) {
  if (url.size() > LongestLink) return fmt::format("it is {} bytes long, more than {}", url.size(), LongestLink);
  for (size_t at = 0; at < url.size();) {
    const size_t start = at;
    const char32_t c = engine::utf8::Next(url, at);
    if (c == U' ') return fmt::format("it holds a space at byte {}", start);
    if (IsOdd(c))
      return fmt::format("it holds the character U+{:04X} at byte {}", static_cast<std::uint32_t>(c), start);
  }
  return std::nullopt;
}

}  // namespace

bool IsWebLink(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

std::optional<Mail> ReadMailLink(std::string_view url) {
  if (!url.starts_with(MailScheme)) return std::nullopt;
  const std::string_view rest = url.substr(MailScheme.size());
  const size_t query = std::min(rest.find('?'), rest.size());
  Mail mail{.address = Decoded(rest.substr(0, query))};
  if (!IsOneAddress(mail.address)) return std::nullopt;
  for (const std::string& field : engine::Split(rest.substr(std::min(query + 1, rest.size())), "&")) {
    const size_t equals = std::min(field.find('='), field.size());
    std::string name = field.substr(0, equals);
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string value = Decoded(std::string_view(field).substr(std::min(equals + 1, field.size())));
    if (name == MailFields[0]) {
      mail.subject = value;
    } else if (name == MailFields[1]) {
      mail.body = value;
    } else if (!field.empty()) {
      engine::LogWarning("a mail link's field {} is left out", Shown(name));
    }
  }
  return mail;
}

std::string MailLink(std::string_view address, std::string_view subject, std::string_view body) {
  std::string link = std::string(MailScheme) + engine::PercentEncode(address, "@");
  char joint = '?';
  for (const auto& [name, value] : {std::pair{MailFields[0], subject}, std::pair{MailFields[1], body}}) {
    if (value.empty()) continue;
    link += joint + std::string(name) + "=" + engine::PercentEncode(value);
    joint = '&';
  }
  return link;
}

bool OpenUrl(const std::string& url) {
  if (url.empty()) return false;
  std::optional<std::string> link, refusal = Refusal(url);
  if (!refusal) link = IsWebLink(url) ? std::optional(url) : SafeMailLink(url);
  // A mail link's fields are encoded anew, so it may have grown.
  if (link) refusal = Refusal(*link);
  if (refusal || !link) {
    engine::LogWarning("a link is refused{}: {}", refusal ? ", as " + *refusal : "", Shown(url));
    return false;
  }
  return urlOpener && urlOpener(*link);
}

void SetUrlOpener(std::function<bool(const std::string& url)> opener) { urlOpener = std::move(opener); }

}  // namespace device
