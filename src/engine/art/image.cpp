#include "engine/art/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <memory>
#include <pugixml.hpp>
#include <utility>
#include <vector>

#include "engine/art/outside_readers.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// All four channels times factor / 255, rounded.
uint32_t Scaled(uint32_t pixel, uint32_t factor) {
  const uint32_t even = (pixel & 0xff00ff) * factor + 0x800080, odd = (pixel >> 8 & 0xff00ff) * factor + 0x800080;
  return ((even + (even >> 8 & 0xff00ff)) >> 8 & 0xff00ff) | ((odd + (odd >> 8 & 0xff00ff)) & 0xff00ff00);
}

// Resamples the rows through a tent filter and writes them as columns, so that two calls resize both ways.
Image ResampleAndTranspose(const Image& source, int length) {
  Image result(source.height, length);
  const float step = float(source.width) / float(length), radius = std::max(step, 1.f);
  for (int i = 0; i < length; ++i) {
    const float centre = (float(i) + 0.5f) * step - 0.5f;
    const int first = std::max(0, int(std::ceil(centre - radius))),
              last = std::min(source.width - 1, int(centre + radius));
    for (int y = 0; y < source.height; ++y) {
      float sums[4] = {}, total = 0;
      for (int x = first; x <= last; ++x) {
        const float weight = radius - std::abs(float(x) - centre);
        total += weight;
        for (int c = 0; c < 4; ++c) sums[c] += weight * float(source.Row(y)[x] >> c * 8 & 255);
      }
      for (int c = 0; c < 4; ++c) result.Row(i)[y] |= uint32_t(sums[c] / total + 0.5f) << c * 8;
    }
  }
  return result;
}

// A length in pixels, as the SVG reader takes it: a number and perhaps "px", without entities.
std::optional<double> Length(std::string_view text) {
  if (text.ends_with("px")) text.remove_suffix(2);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0) return {};
  return value;
}

struct Size {
  double width = 0, height = 0;
};

// The SVG reader keeps the memory of a drawing that turns out to have no size, as a download cut short in its first
// tag does, so such a drawing must not reach it. It takes every size that any <svg> gives, the nested ones' too, so
// the drawing is as large as the largest of them.
std::optional<Size> SvgSize(const pugi::xml_document& document) {
  const pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "svg" || !root.attribute("width") || !root.attribute("height")) return {};
  Size size;
  for (const pugi::xpath_node& svg : document.select_nodes("//svg")) {
    for (const pugi::xml_attribute& attribute : svg.node().attributes()) {
      const std::string_view name = attribute.name();
      if (name != "width" && name != "height") continue;
      const std::optional<double> length = Length(attribute.value());
      if (!length) return {};
      double& side = name == "width" ? size.width : size.height;
      side = std::max(side, *length);
    }
  }
  return size;
}

std::optional<Size> SvgSize(std::string_view bytes) {
  pugi::xml_document document;
  if (!document.load_buffer(bytes.data(), bytes.size(), pugi::parse_minimal)) return {};
  return SvgSize(document);
}

// A picture from outside is read by its first bytes. No other kind is taken: each of these has a decoder that
// bounds what a picture may cost it.
struct Reader {
  std::string_view signature;
  std::optional<Image> (*read)(std::string_view bytes, int longestSide);
};
constexpr Reader Readers[] = {
    {{"\x89PNG\r\n\x1a\n", 8}, art::ReadPng},
    {"\xff\xd8\xff", art::ReadJpeg},
};

std::optional<Image> Converted(SDL_Surface* surface) {
  const Surface loaded(surface, SDL_FreeSurface);
  if (!loaded) return std::nullopt;
  const Surface argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
  if (!argb) return std::nullopt;
  Image image(argb->w, argb->h);
  for (int y = 0; y < image.height; ++y) {
    const auto* row = static_cast<const uint32_t*>(argb->pixels) + size_t(y) * argb->pitch / 4;
    std::transform(row, row + image.width, image.Row(y), [](uint32_t p) { return Scaled(p | 0xff000000, p >> 24); });
  }
  return image;
}

}  // namespace

std::optional<Image> Image::Decode(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (stream && IMG_isSVG(stream) && !SvgSize(bytes)) {
    SDL_RWclose(stream);
    return std::nullopt;
  }
  return Converted(IMG_Load_RW(stream, 1));
}

std::optional<Image> Image::DecodeWithin(std::string_view bytes, int longestSide) {
  for (const Reader& reader : Readers) {
    if (bytes.starts_with(reader.signature)) return reader.read(bytes, longestSide);
  }
  return std::nullopt;
}

std::string Image::EncodePng() const {
  std::vector<uint32_t> straight = pixels;
  for (uint32_t& pixel : straight) {
    const uint32_t alpha = pixel >> 24;
    if (alpha == 0 || alpha == 255) continue;
    const auto channel = [&](int shift) { return std::min(255u, (pixel >> shift & 255) * 255 / alpha) << shift; };
    pixel = alpha << 24 | channel(16) | channel(8) | channel(0);
  }
  const Surface surface(
      SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888),
      SDL_FreeSurface);
  // Room for pixels that do not compress at all, and for the headers.
  std::string png(pixels.size() * 5 + 1024, '\0');
  SDL_RWops* stream = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
  png.resize(surface && IMG_SavePNG_RW(surface.get(), stream, 0) == 0 ? SDL_RWtell(stream) : 0);
  SDL_RWclose(stream);
  return png;
}

bool Image::SavePng(const std::filesystem::path& file) const {
  const std::string png = EncodePng();
  return !png.empty() && std::ofstream(file, std::ios::binary).write(png.data(), std::ssize(png)).flush();
}

Image Image::Resized(int newWidth, int newHeight) const {
  if (newWidth == width && newHeight == height) return *this;
  return ResampleAndTranspose(ResampleAndTranspose(*this, newWidth), newHeight);
}

void Image::Blend(const Image& over, int x, int y) {
  for (int row = std::max(0, -y); row < std::min(over.height, height - y); ++row) {
    for (int column = std::max(0, -x); column < std::min(over.width, width - x); ++column) {
      const uint32_t top = over.Row(row)[column];
      uint32_t& under = Row(y + row)[x + column];
      under = top + Scaled(under, 255 - (top >> 24));
    }
  }
}

}  // namespace engine
