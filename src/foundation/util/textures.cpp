#include "foundation/util/textures.h"

#include <fmt/format.h>

#include "engine/io/http.h"
#include "engine/io/settings.h"
#include "foundation/debug.h"
#include "foundation/resources.h"

namespace {

// A red question mark on white.
engine::Image Placeholder() {
  constexpr std::uint8_t Rows[] = {0x3c, 0x66, 0x06, 0x0c, 0x18, 0x18, 0x00, 0x18};
  engine::Image image(8, 8);
  for (int y = 0; y < 8; ++y) {
    // The shift binds before the mask, so column x tests bit 7 - x: the highest bit is the
    // leftmost pixel.
    for (int x = 0; x < 8; ++x) image.Row(y)[x] = Rows[y] << x & 0x80 ? 0xffff0000 : 0xffffffff;
  }
  return image;
}

}  // namespace

namespace Halv::TextureCustom {

std::shared_ptr<Texture2D> BytesToTexture2D(std::string_view bytes, TextureLayout layout, FilterMode filterMode) {
  if (bytes.empty()) return nullptr;
  return std::make_shared<Texture2D>(engine::Image::Decode(bytes).value_or(Placeholder()), "", layout, filterMode);
}

std::shared_ptr<Texture2D> BytesToTexture2D(std::string_view bytes, FilterMode filterMode) {
  return BytesToTexture2D(bytes, TextureLayout::RGBA32, filterMode);
}

std::shared_ptr<Texture2D> ToTexture2D(const RawDataAsset* textAsset, TextureLayout layout, FilterMode filterMode) {
  return textAsset ? BytesToTexture2D(textAsset->bytes, layout, filterMode) : nullptr;
}

std::shared_ptr<Texture2D> ToTexture2D(const RawDataAsset* textAsset, FilterMode filterMode) {
  return ToTexture2D(textAsset, TextureLayout::RGBA32, filterMode);
}

engine::PictureDownload GetPicture(std::string url) {
  return engine::PictureDownload(std::move(url), LongestDownload, LongestSide);
}

}  // namespace Halv::TextureCustom

namespace Halv::ExtensionMethod {

// A failed fetch leaves `ready` false, so the next matchesCurrentErrorImage tries again and blocks
// again.
void Init() { ready = fetchExamplePlaceholder(); }

bool fetchExamplePlaceholder() {
  Debug::Log("fetching an example placeholder: an HTML page is read as a texture");
  // An empty texture is put in place first, because matchesCurrentErrorImage dereferences the
  // pointer even after a failed fetch.
  placeholderTexture = std::make_shared<Texture2D>();
  const auto request =
      engine::HttpRequest::Get(engine::settings::Text("library.placeholder_page"), TextureCustom::LongestDownload);
  engine::http::WaitForAll(std::chrono::seconds(10));
  engine::http::Deliver();
  // An unfinished, failed or empty reply leaves the empty texture in place.
  if (!request.isDone() || !request.error().empty() || request.text().empty()) return false;

  // This one blocks anyway, so it decodes here, within the same bounds as every picture from outside.
  placeholderTexture = std::make_shared<Texture2D>(
      engine::Image::DecodeWithin(request.text(), TextureCustom::LongestSide).value_or(Placeholder()), "",
      TextureLayout::RGBA32, FilterMode::Bilinear);
  const Texture2D& t = *placeholderTexture;
  Debug::Log(fmt::format("placeholderTexture ,{},{},{},{}", t.name, t.height, t.width, static_cast<int>(t.filterMode)));
  return true;
}

bool isPlaceholder(const engine::Image* texture) {
  // A missing texture counts as a placeholder here, but does not match in
  // matchesCurrentErrorImage. The comparison covers the encoded picture, so name, layout and
  // filter mode play no part.
  return !texture || Equivalent(texture->EncodePng(), Placeholder().EncodePng());
}

bool matchesCurrentErrorImage(const engine::Image* texture) {
  if (!texture) return false;
  if (!ready) {
    Debug::LogWarning("matchesCurrentErrorImage ran before Init: fetching the error image now, which blocks.");
    Init();
  }
  return Equivalent(texture->EncodePng(), placeholderTexture->EncodePng());
}

std::string asPNGDeclaration(const engine::Image& texture) {
  std::string text = "new byte[] {";
  // The byte has to be unsigned: where char is signed, the first byte of a PNG, 137, would print
  // as -119.
  for (const unsigned char byte : texture.EncodePng()) text += std::to_string(byte) + ",";
  return text + "};";
}

}  // namespace Halv::ExtensionMethod
