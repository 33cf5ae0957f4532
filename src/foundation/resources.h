// Loads what ships with the game, by path. It adds two things to the engine's loading: a cache that lasts for one
// scene, and a flag that keeps a scene that is being left from starting new loads.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/world.h"

namespace engine {
struct Image;
}

struct Asset {
  virtual ~Asset() = default;

  std::string name;
};

// A file under the asset folder.
struct RawDataAsset : Asset {
  static std::shared_ptr<RawDataAsset> Read(const std::string& path);

  std::string bytes;
};

// One of the game's pictures. Its path is its sprite name, and the engine draws it at the window's own resolution.
struct PictureAsset : Asset {
  static std::shared_ptr<PictureAsset> Read(const std::string& path);
};

struct TextureAsset : Asset {
  static std::shared_ptr<TextureAsset> Read(const std::string& path);

  std::shared_ptr<const engine::Image> image;
};

class Resources {
 public:
  static inline bool LoadStop = false;

  // Cached by path alone, misses included: the first load decides what later ones get, whatever kind they ask for.
  template <class T = RawDataAsset>
  static std::shared_ptr<Asset> Load(const std::string& path, bool checkLoadStop) {
    return LoadCached(path, checkLoadStop, [&] { return T::Read(path); });
  }

  // Past the cache and the flag.
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    return T::Read(path);
  }

  static void CleanCache();
  static void UnloadUnusedAssets();
  static void UnloadAsset(const std::shared_ptr<Asset>& asset);

  // Inactive ones too.
  template <class T>
  static engine::Refs<T> FindObjectsOfTypeAll() {
    return engine::world::FindAll<T>(engine::Search::All);
  }

 private:
  static std::shared_ptr<Asset> LoadCached(const std::string& path, bool checkLoadStop,
                                           const std::function<std::shared_ptr<Asset>()>& read);
};

// Every scene needs one, made before anything that loads.
class ResourcesManager : public engine::Component {
 public:
  void OnCreate() override { Resources::LoadStop = false; }
};

// Shows a page-sized picture on its object's sprite, and hides the object when there is no such picture.
class ResourcesBytesLoader : public engine::Component {
 public:
  bool init = false;  // shows assetName at the start
  std::string assetName;

  void Set(const std::string& name);
  static void Show(engine::Node& node, const std::string& name);

  void OnStart() override;
  void Receive(engine::Message& message) override;
};

// Lists of assets whose pictures are found by name; null when none has it.
namespace Halv::AssetHolder {

struct RawDataAssets {
  std::shared_ptr<const engine::Image> GetTexture2D(std::string_view name) const;

  std::vector<std::shared_ptr<RawDataAsset>> asset;
};

struct ObjectPool {
  std::shared_ptr<const engine::Image> GetTexture2D(std::string_view name) const;

  std::vector<std::shared_ptr<Asset>> asset;
};

}  // namespace Halv::AssetHolder
