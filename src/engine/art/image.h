// A picture in memory: rows from the top, each pixel 0xAARRGGBB with its colour already multiplied by its alpha, so
// that filtering never darkens an edge.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Image {
  Image() = default;
  Image(int width, int height, uint32_t fill = 0)
      : width(width), height(height), pixels(size_t(width) * height, fill) {}

  // Reads PNG, JPEG or SVG data: the game's own.
  static std::optional<Image> Decode(std::string_view bytes);
  // For bytes from outside: PNG or JPEG alone, known by their first bytes, and read within the limits that their
  // decoders offer. A picture with a longer side is refused before the decoder gives it any memory.
  static std::optional<Image> DecodeWithin(std::string_view bytes, int longestSide);
  std::string EncodePng() const;  // empty on failure
  bool SavePng(const std::filesystem::path& file) const;
  // Averages when shrinking and interpolates when enlarging.
  Image Resized(int newWidth, int newHeight) const;
  // Lays another picture over this one, its top left corner at (x, y).
  void Blend(const Image& over, int x, int y);

  uint32_t* Row(int y) { return pixels.data() + size_t(y) * width; }
  const uint32_t* Row(int y) const { return pixels.data() + size_t(y) * width; }

  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

}  // namespace engine
