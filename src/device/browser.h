// Hands a link to the system's browser or mail app.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace device {

bool IsWebLink(std::string_view url);

// A link for the mail app with these three only, each encoded.
std::string MailLink(std::string_view address, std::string_view subject, std::string_view body);

// Links come from the server too, so only http and https are opened as given, and a mail link only with its address,
// subject and body. False when nothing was.
bool OpenUrl(const std::string& url);

// For a platform, or a test that watches.
void SetUrlOpener(std::function<bool(const std::string& url)> opener);

}  // namespace device
