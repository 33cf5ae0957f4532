// The sample apps' icons. They are drawings, and a game takes no drawing from a server, so the server draws each once
// and sends it as PNG: at the first request for one, so that the server inside the game keeps the drawing off the
// game's start, or as the server on its own starts.
#pragma once

#include <string_view>

#include "server/routes.h"

namespace server {

// Draws the icons, if that has not been done yet.
void DrawIcons();
// Refuses a name that has no icon.
Reply Icon(std::string_view name);

}  // namespace server
