/*
 * Turns a folder of SVG drawings into PNG bytes once, keyed by file name without extension, and
 * answers icon requests from that map.
 */
#include "server/icons.h"

#include <map>

#include "engine/art/image.h"
#include "engine/io/files.h"

namespace server {
namespace {

using Pictures = std::map<std::string, std::string, std::less<>>;

// Concurrent first calls wait for one initialisation; afterwards the map is only read.
const Pictures& Drawn() {
  static const Pictures pictures = [] {
    Pictures drawn;
    std::error_code unread;
    // With the error code, a folder that cannot be opened leaves the map empty instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(engine::AssetPath("server/icons"), unread)) {
      if (entry.path().extension() != ".svg") continue;
      const auto drawing = engine::ReadFile(entry.path());
      const auto image = drawing ? engine::Image::Decode(*drawing) : std::nullopt;
      if (image) drawn.emplace(entry.path().stem(), image->EncodePng());
    }
    return drawn;
  }();
  return pictures;
}

}  // namespace

void DrawIcons() { Drawn(); }

Reply Icon(std::string_view name) {
  const auto picture = Drawn().find(name);
  if (picture == Drawn().end()) Refuse(Status::NotFound, "no icon");
  return Reply("image/png", picture->second);
}

}  // namespace server
