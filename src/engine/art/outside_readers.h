// The readers of pictures from outside. Each hands its bytes to its decoder within the limits that the decoder itself
// offers, so that what a picture may cost is what the decoder promises rather than a guess at its inner working.
#pragma once

#include <optional>
#include <string_view>

#include "engine/art/image.h"

namespace engine::art {

// The PNG reader inflates and keeps no chunk but the rows past this, and passes over a larger one. The largest that an
// icon needs is its palette, of 768 bytes; the reader's own default, 8 MB, is what a few kilobytes of compressed text
// may inflate to. Text, colour profiles, dates and every other extra chunk are passed over unread whatever their size:
// an icon needs only its header, its palette, its transparency and its rows. (A chunk passed over is still held as it
// came while the reader steps past it, so what that costs is bounded by the size of the download.)
constexpr size_t LongestPngChunk = 64 << 10;
// A progressive JPEG from any encoder has at most a few dozen scans, ten for colour in the usual order. Each scan is a
// pass of the decoder over every block of the picture, so their number is what a JPEG's cost grows with.
constexpr int MostJpegScans = 100;

// None for bytes that are no such picture, for a longer side, and for a picture past the limits above.
std::optional<Image> ReadPng(std::string_view bytes, int longestSide);
std::optional<Image> ReadJpeg(std::string_view bytes, int longestSide);

}  // namespace engine::art
