// Pictures from encoded bytes. Bytes that are no picture give a placeholder, which isPlaceholder recognises.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/art/image.h"
#include "engine/art/picture_download.h"

struct RawDataAsset;

enum class TextureLayout { RGBA32, ARGB32 };
enum class FilterMode { Point, Bilinear, Trilinear };

struct Texture2D : engine::Image {
  std::string name;
  TextureLayout layout = TextureLayout::RGBA32;
  FilterMode filterMode = FilterMode::Bilinear;
};

namespace Halv::TextureCustom {

// Null for no bytes or no asset.
std::shared_ptr<Texture2D> BytesToTexture2D(std::string_view bytes, TextureLayout layout, FilterMode filterMode);
std::shared_ptr<Texture2D> BytesToTexture2D(std::string_view bytes, FilterMode filterMode);
std::shared_ptr<Texture2D> ToTexture2D(const RawDataAsset* textAsset, TextureLayout layout, FilterMode filterMode);
std::shared_ptr<Texture2D> ToTexture2D(const RawDataAsset* textAsset, FilterMode filterMode);
inline auto TextAssetToTexture2D(const RawDataAsset* textAsset, FilterMode mode) {
  return ToTexture2D(textAsset, mode);
}
inline auto BytesToTexture2D(const RawDataAsset* textAsset, FilterMode mode) { return ToTexture2D(textAsset, mode); }

// Pictures from other servers come through here, and nothing else of theirs reaches a decoder: PNG or JPEG alone,
// decoded off the frame. An icon needs no more than LongestSide a side; the download is cut off where even such a
// picture, stored without compression, ends.
constexpr int LongestSide = 1024;
constexpr size_t LongestDownload = 5 << 20;
engine::PictureDownload GetPicture(std::string url);

}  // namespace Halv::TextureCustom

namespace Halv::ByteCustom {

// Always ARGB, whatever layout is asked for.
inline auto ToTexture2D(std::string_view bytes, TextureLayout = {}, FilterMode filterMode = FilterMode::Trilinear) {
  return TextureCustom::BytesToTexture2D(bytes, TextureLayout::ARGB32, filterMode);
}

}  // namespace Halv::ByteCustom

namespace Halv::ExtensionMethod {

inline std::shared_ptr<Texture2D> placeholderTexture;
inline bool ready = false;

// These two read a web page as a picture, to see what the placeholder is. They block for up to 10 seconds.
void Init();
bool fetchExamplePlaceholder();

bool isPlaceholder(const engine::Image* texture);
bool matchesCurrentErrorImage(const engine::Image* texture);
inline bool Equivalent(std::string_view a, std::string_view b) { return a == b; }
std::string asPNGDeclaration(const engine::Image& texture);

}  // namespace Halv::ExtensionMethod

namespace Halvenor::Basic {
namespace Texture = Halv::TextureCustom;
namespace ExtensionMethod = Halv::ExtensionMethod;
}  // namespace Halvenor::Basic
