#include "device/browser.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>

#include "engine/io/http.h"
#include "engine/io/log.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"

namespace device {
namespace {

constexpr std::string_view MailScheme = "mailto:";

std::function<bool(const std::string&)> urlOpener;

// What a link may not hold as it stands: each kind could hide, break or turn what the player or the opener reads.
enum class Oddity { Control, Space, LineSeparator, ParagraphSeparator, DirectionControl, Format };

constexpr std::string_view OddityNames[] = {
    "control", "space", "line separator", "paragraph separator", "direction control", "format character"};

struct OddRange {
  char32_t first, last;
  Oddity kind;
};

// Every control, space, line and paragraph separator, direction control and other invisible format character (the
// zero-width ones, the byte-order mark and the tags among them), in order.
constexpr OddRange OddRanges[] = {
    {0x0000, 0x001F, Oddity::Control},
    {0x0020, 0x0020, Oddity::Space},
    {0x007F, 0x009F, Oddity::Control},
    {0x00A0, 0x00A0, Oddity::Space},
    {0x00AD, 0x00AD, Oddity::Format},
    {0x0600, 0x0605, Oddity::Format},
    {0x061C, 0x061C, Oddity::DirectionControl},
    {0x06DD, 0x06DD, Oddity::Format},
    {0x070F, 0x070F, Oddity::Format},
    {0x0890, 0x0891, Oddity::Format},
    {0x08E2, 0x08E2, Oddity::Format},
    {0x1680, 0x1680, Oddity::Space},
    {0x180E, 0x180E, Oddity::Format},
    {0x2000, 0x200A, Oddity::Space},
    {0x200B, 0x200D, Oddity::Format},
    {0x200E, 0x200F, Oddity::DirectionControl},
    {0x2028, 0x2028, Oddity::LineSeparator},
    {0x2029, 0x2029, Oddity::ParagraphSeparator},
    {0x202A, 0x202E, Oddity::DirectionControl},
    {0x202F, 0x202F, Oddity::Space},
    {0x205F, 0x205F, Oddity::Space},
    {0x2060, 0x2064, Oddity::Format},
    {0x2066, 0x2069, Oddity::DirectionControl},
    {0x206A, 0x206F, Oddity::Format},
    {0x3000, 0x3000, Oddity::Space},
    {0xFEFF, 0xFEFF, Oddity::Format},
    {0xFFF9, 0xFFFB, Oddity::Format},
    {0x110BD, 0x110BD, Oddity::Format},
    {0x110CD, 0x110CD, Oddity::Format},
    {0x13430, 0x1343F, Oddity::Format},
    {0x1BCA0, 0x1BCA3, Oddity::Format},
    {0x1D173, 0x1D17A, Oddity::Format},
    {0xE0001, 0xE0001, Oddity::Format},
    {0xE0020, 0xE007F, Oddity::Format},
};
static_assert(std::ranges::is_sorted(OddRanges, {}, &OddRange::first));

std::optional<Oddity> OddityOf(char32_t c) {
  const auto after = std::ranges::upper_bound(OddRanges, c, {}, &OddRange::first);
  if (after == std::begin(OddRanges) || std::prev(after)->last < c) return std::nullopt;
  return std::prev(after)->kind;
}

// What a part of a link lets through of the odd kinds.
using Allowance = bool (*)(char32_t, Oddity);
bool NothingOdd(char32_t, Oddity) { return false; }
bool PlainSpaces(char32_t c, Oddity) { return c == U' '; }
// A mail's body is the player's to write, on several lines, and a joiner or a mark pasted in with the words is theirs
// too; only what breaks the text or turns it about is not.
bool Prose(char32_t c, Oddity kind) {
  return kind == Oddity::Space || kind == Oddity::Format || c == U'\t' || c == U'\n' || c == U'\r';
}

// The fields a mail link may carry; others, such as a copy or an attachment, would act behind the player's back.
struct MailField {
  std::string_view name;
  std::string Mail::*value;
  Allowance allows;
};
constexpr MailField MailFields[] = {{"subject", &Mail::subject, PlainSpaces}, {"body", &Mail::body, Prose}};

// The first thing in `text` that it may not hold, and where, or nothing.
std::optional<std::string> OddOne(std::string_view text, Allowance allows) {
  for (size_t at = 0; at < text.size();) {
    const size_t start = at;
    const char32_t c = engine::utf8::Next(text, at);
    if (c == engine::utf8::ReplacementCharacter && at == start + 1)
      return fmt::format("a byte that is not UTF-8 at byte {}", start);
    const auto kind = OddityOf(c);
    if (kind && !allows(c, *kind)) {
      return fmt::format("the {} U+{:04X} at byte {}", OddityNames[static_cast<size_t>(*kind)],
                         static_cast<std::uint32_t>(c), start);
    }
  }
  return std::nullopt;
}

// What a log line may show of a link: its start, with anything odd written as its code.
std::string Shown(std::string_view url) {
  constexpr size_t ShownLetters = 80;
  std::string shown;
  size_t at = 0;
  for (size_t letters = 0; at < url.size() && letters < ShownLetters; ++letters) {
    const char32_t c = engine::utf8::Next(url, at);
    shown += OddityOf(c) ? fmt::format("\\u{{{:X}}}", static_cast<std::uint32_t>(c)) : engine::utf8::Encode(c);
  }
  return at < url.size() ? shown + "…" : shown;
}

// In a mail link a "+" is itself, where in a form it would be a space.
std::string Decoded(std::string_view text) { return engine::UnescapeUrl(engine::ReplaceAll(text, "+", "%2B")); }

// Why an address is not one plain one: anything that could name a second one, or break out of the field.
std::optional<std::string> NotOneAddress(std::string_view address) {
  if (address.empty()) return "its address is empty";
  if (const auto odd = OddOne(address, NothingOdd)) return "its address holds " + *odd;
  if (const size_t at = address.find_first_of(",;<>\"\\()[]"); at != address.npos)
    return fmt::format("its address holds the character '{}'", address[at]);
  if (const auto ats = std::ranges::count(address, '@'); ats != 1)
    return fmt::format("its address holds {} at signs", ats);
  if (address.starts_with('@') || address.ends_with('@')) return "its address has nothing before or after its at sign";
  return std::nullopt;
}

// Reads a mail link into `mail`, or says why it is not one to open.
std::optional<std::string> ReadMail(std::string_view url, Mail& mail) {
  if (!url.starts_with(MailScheme)) return "it is neither a web link nor a mail link";
  const std::string_view rest = url.substr(MailScheme.size());
  const size_t query = std::min(rest.find('?'), rest.size());
  mail = {.address = Decoded(rest.substr(0, query))};
  if (auto why = NotOneAddress(mail.address)) return why;
  for (const std::string& pair : engine::Split(rest.substr(std::min(query + 1, rest.size())), "&")) {
    const size_t equals = std::min(pair.find('='), pair.size());
    std::string name = pair.substr(0, equals);
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto field = std::ranges::find(MailFields, name, &MailField::name);
    if (field != std::end(MailFields)) {
      mail.*field->value = Decoded(std::string_view(pair).substr(std::min(equals + 1, pair.size())));
    } else if (!pair.empty()) {
      engine::LogWarning("a mail link's field {} is left out", Shown(name));
    }
  }
  for (const MailField& field : MailFields) {
    if (const auto odd = OddOne(mail.*field.value, field.allows))
      return fmt::format("its {} holds {}", field.name, *odd);
  }
  return std::nullopt;
}

// Each field encoded, so that none can end early or add another.
std::string LinkOf(const Mail& mail) {
  std::string link = std::string(MailScheme) + engine::PercentEncode(mail.address, "@");
  char joint = '?';
  for (const MailField& field : MailFields) {
    const std::string& value = mail.*field.value;
    if (value.empty()) continue;
    link += joint + std::string(field.name) + "=" + engine::PercentEncode(value);
    joint = '&';
  }
  return link;
}

// Why a link as it stands may not be handed on, or nothing.
std::optional<std::string> Refusal(std::string_view url) {
  if (url.size() > LongestLink) return fmt::format("it is {} bytes long, more than {}", url.size(), LongestLink);
  if (const auto odd = OddOne(url, NothingOdd)) return "it holds " + *odd;
  return std::nullopt;
}

}  // namespace

bool IsWebLink(std::string_view url) {
  // A scheme is the same in either case.
  const auto begins = [url](std::string_view scheme) {
    return url.size() >= scheme.size() && std::ranges::equal(url.substr(0, scheme.size()), scheme, {}, [](char letter) {
             return letter >= 'A' && letter <= 'Z' ? char(letter - 'A' + 'a') : letter;
           });
  };
  return begins("http://") || begins("https://");
}

bool OpenWebLink(const std::string& url) {
  if (IsWebLink(url)) return OpenUrl(url);
  engine::LogWarning("a link is refused, as it is no web link: {}", Shown(url));
  return false;
}

std::optional<Mail> ReadMailLink(std::string_view url) {
  Mail mail;
  if (ReadMail(url, mail)) return std::nullopt;
  return mail;
}

std::string MailLink(std::string_view address, std::string_view subject, std::string_view body) {
  return LinkOf({.address = std::string(address), .subject = std::string(subject), .body = std::string(body)});
}

bool OpenUrl(const std::string& url) {
  if (url.empty()) return false;
  std::string link = url;
  std::optional<std::string> refusal = Refusal(url);
  if (!refusal && !IsWebLink(url)) {
    Mail mail;
    refusal = ReadMail(url, mail);
    if (!refusal) {
      // A mail link's fields are encoded anew, so it may have grown.
      link = LinkOf(mail);
      refusal = Refusal(link);
    }
  }
  if (refusal) {
    engine::LogWarning("a link is refused, as {}: {}", *refusal, Shown(url));
    return false;
  }
  return urlOpener && urlOpener(link);
}

void SetUrlOpener(std::function<bool(const std::string& url)> opener) { urlOpener = std::move(opener); }

}  // namespace device
