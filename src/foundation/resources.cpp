/*
 * Reads assets by path and keeps them in one cache shared by the whole program. A cached load goes
 * through LoadCached, which calls the asset type's own Read only on a miss. Read names the asset
 * after its path, and unloading relies on that name to find the entry again. The loader component
 * and the holders at the end turn a name into something that can be shown.
 */
#include "foundation/resources.h"

#include <map>

#include "engine/art/image.h"
#include "engine/io/files.h"
#include "engine/ui/sprite.h"
#include "foundation/util/textures.h"

namespace {

std::map<std::string, std::shared_ptr<Asset>> cache;

template <class T>
std::shared_ptr<T> Named(const std::string& name) {
  auto asset = std::make_shared<T>();
  asset->name = name;
  return asset;
}

std::shared_ptr<const engine::Image> Decode(const RawDataAsset& raw) {
  return Halv::TextureCustom::ToTexture2D(&raw, FilterMode::Bilinear);
}

}  // namespace

std::shared_ptr<RawDataAsset> RawDataAsset::Read(const std::string& path) {
  std::optional<std::string> bytes = engine::ReadAsset(path);
  if (!bytes) return nullptr;
  auto asset = Named<RawDataAsset>(path);
  asset->bytes = std::move(*bytes);
  return asset;
}

std::shared_ptr<PictureAsset> PictureAsset::Read(const std::string& path) {
  return engine::Sprite::Exists(path) ? Named<PictureAsset>(path) : nullptr;
}

std::shared_ptr<TextureAsset> TextureAsset::Read(const std::string& path) {
  const auto raw = RawDataAsset::Read(path);
  auto asset = Named<TextureAsset>(path);
  if (raw) asset->image = Decode(*raw);
  return Halv::ExtensionMethod::isPlaceholder(asset->image.get()) ? nullptr : asset;
}

std::shared_ptr<Asset> Resources::LoadCached(const std::string& path, bool checkLoadStop,
                                             const std::function<std::shared_ptr<Asset>()>& read) {
  // A null found here is a remembered miss, so the path is not read again until CleanCache. The
  // flag is checked after this, so cached assets are still served while loading is stopped.
  if (const auto found = cache.find(path); found != cache.end()) return found->second;
  // Returns without storing, or the stop would be remembered as a missing asset.
  if (checkLoadStop && LoadStop) return nullptr;
  return cache[path] = read();
}

void Resources::CleanCache() { cache.clear(); }

void Resources::UnloadUnusedAssets() {
  // A count of 1 means that the cache is the last owner. Remembered misses are null with a count
  // of 0, so they stay.
  std::erase_if(cache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void Resources::UnloadAsset(const std::shared_ptr<Asset>& asset) {
  // Drops only the cache's share: other owners keep the asset alive, and the next cached load
  // reads it anew.
  if (asset) cache.erase(asset->name);
}

void ResourcesBytesLoader::Set(const std::string& name) {
  assetName = name;
  Show(node(), assetName);
}

void ResourcesBytesLoader::Show(engine::Node& node, const std::string& name) {
  // A path first cached as another kind fails the cast, and a load held back by LoadStop gives
  // null. Both hide the object.
  if (!std::dynamic_pointer_cast<PictureAsset>(Resources::Load<PictureAsset>(name, true))) {
    node.SetActive(false);
  } else if (auto* sprite = node.Get<engine::Sprite>()) {
    sprite->spriteName(name);
    node.SetActive(true);
  }
}

void ResourcesBytesLoader::OnStart() {
  // Clears the flag as it reads it, so this happens once. A Set made earlier has replaced
  // assetName and is simply shown again.
  if (std::exchange(init, false)) Set(assetName);
}

void ResourcesBytesLoader::Receive(engine::Message& message) { ENGINE_ANSWER(message, Set); }

namespace Halv::AssetHolder {

std::shared_ptr<const engine::Image> RawDataAssets::GetTexture2D(std::string_view name) const {
  for (const auto& entry : asset) {
    // Decodes on each call, so keep the result if it is needed often. The first entry with the
    // name decides.
    if (entry && entry->name == name) return Decode(*entry);
  }
  return nullptr;
}

std::shared_ptr<const engine::Image> ObjectPool::GetTexture2D(std::string_view name) const {
  for (const auto& entry : asset) {
    // The cast gives null for an empty slot and for any other kind of asset, so both are passed
    // over.
    const auto* texture = dynamic_cast<const TextureAsset*>(entry.get());
    if (texture && texture->name == name) return texture->image;
  }
  return nullptr;
}

}  // namespace Halv::AssetHolder
