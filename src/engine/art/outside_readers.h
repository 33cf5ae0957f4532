// The readers of pictures from outside. Each hands its bytes to its decoder within the limits that the decoder itself
// offers, so that what a picture may cost is what the decoder promises rather than a guess at its inner working.
#pragma once

#include <optional>
#include <string_view>

#include "engine/art/image.h"

namespace engine::art {

// A PNG keeps no chunk larger than this but its pixels, and reads none of its extra chunks (text, colour profiles,
// dates and the like) at all: an icon needs only its header, its palette, its transparency and its rows.
constexpr size_t LongestPngChunk = 256 << 10;
// A progressive JPEG from any encoder has a few dozen scans at most (ten for colour in the usual order); each costs
// a pass over every block, so a thousand of them would hold the decoder for seconds.
constexpr int MostJpegScans = 100;

// None for bytes that are no such picture, for a longer side, and for a picture past the limits above.
std::optional<Image> ReadPng(std::string_view bytes, int longestSide);
std::optional<Image> ReadJpeg(std::string_view bytes, int longestSide);

}  // namespace engine::art
