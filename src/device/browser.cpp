#include "device/browser.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/io/http.h"
#include "engine/io/log.h"
#include "engine/text/strings.h"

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
  const std::string_view rest = url.substr(MailScheme.size());
  const size_t query = std::min(rest.find('?'), rest.size());
  const std::string address = Decoded(rest.substr(0, query));
  if (!IsOneAddress(address)) return std::nullopt;
  std::string subject, body;
  for (const std::string& field : engine::Split(rest.substr(std::min(query + 1, rest.size())), "&")) {
    const size_t equals = std::min(field.find('='), field.size());
    std::string name = field.substr(0, equals);
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string value = Decoded(std::string_view(field).substr(std::min(equals + 1, field.size())));
    if (name == MailFields[0]) {
      subject = value;
    } else if (name == MailFields[1]) {
      body = value;
    } else if (!field.empty()) {
      engine::LogWarning("a mail link's field {} is left out", name);
    }
  }
  return MailLink(address, subject, body);
}

}  // namespace

bool IsWebLink(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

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
  std::optional<std::string> link;
  if (IsWebLink(url)) {
    link = url;
  } else if (url.starts_with(MailScheme)) {
    link = SafeMailLink(url);
  }
  if (!link) {
    if (!url.empty()) engine::LogWarning("a link is refused: {}", url);
    return false;
  }
  return urlOpener && urlOpener(*link);
}

void SetUrlOpener(std::function<bool(const std::string& url)> opener) { urlOpener = std::move(opener); }

}  // namespace device
