// Hands a link to the system's browser or mail app.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace device {

bool IsWebLink(std::string_view url);

// Links come from the server too, so only http, https and mailto are opened. False when nothing was.
bool OpenUrl(const std::string& url);

// For a platform, or a test that watches.
void SetUrlOpener(std::function<bool(const std::string& url)> opener);

}  // namespace device
