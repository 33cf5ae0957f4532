// Hands a link to the system's browser or mail app.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace device {

// The longest link that is opened, in bytes: what every party to a web address is asked to accept. Far longer ones
// could not even be handed to another program.
inline constexpr size_t LongestLink = 8000;

// An http or https link, its scheme in either case.
bool IsWebLink(std::string_view url);

// A link for the mail app with these three only, each encoded.
std::string MailLink(std::string_view address, std::string_view subject, std::string_view body);

struct Mail {
  std::string address, subject, body;
};

// The three of a mail link, decoded; nothing when it is not a mail link that may be opened.
std::optional<Mail> ReadMailLink(std::string_view url);

// Links come from the server too, so only http and https are opened as given, and a mail link only with its address,
// subject and body. One that is too long, or holds a space, a control, a line or paragraph separator, a direction
// control or another invisible format character, is refused, and so is a mail link on what its fields mean once
// decoded: the address and the subject may hold none of these but the subject's plain spaces, and the body none but
// spaces, tabs, line breaks and the format characters that are not direction controls. The log says why. False when
// nothing was opened.
bool OpenUrl(const std::string& url);
// The same for a link that must lead to a web page, such as a store's: any other is refused too.
bool OpenWebLink(const std::string& url);

// For a platform, or a test that watches.
void SetUrlOpener(std::function<bool(const std::string& url)> opener);

}  // namespace device
