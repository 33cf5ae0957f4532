// The pictures that sprites show, by name. A name is only ever a key into the art library, never a path.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/art/svg.h"

namespace engine {

class Picture {
 public:
  explicit Picture(std::string name, std::optional<Image> bitmap = {});

  // Begins to index an art folder, on another thread; pictures already handed out stay valid. Without this call it is
  // the assets' own.
  static void OpenLibrary(const std::filesystem::path& folder);
  static void AwaitLibrary();
  // Null for an empty or unknown name; an unknown one is reported as missing.
  static const Picture* Find(std::string_view name);
  static bool Exists(std::string_view name);
  // One opaque white unit.
  static const Picture& Solid();

  // Unlike an address, never reused.
  uint64_t id() const { return id_; }
  // Empty for decoded pixels.
  const std::string& name() const { return name_; }
  // A faulty source is reported as missing, and is then without size and transparent.
  const art::Metrics& metrics() const;
  // Any thread may call these two, once the library has been awaited.
  art::Bands Prepare(int width, int height) const;
  Image Rasterise(int width, int height) const { return Prepare(width, height)(0, height); }
  // The same shape in white.
  const Picture& Mask() const;
  // Turned left for right with its letters still reading forwards, for a picture whose metrics are upright.
  const Picture& Mirrored() const;

 private:
  static inline uint64_t count_ = 0;

  uint64_t id_ = ++count_;
  std::string name_;
  std::optional<Image> bitmap_;
  mutable std::optional<art::Metrics> metrics_;
  mutable std::unique_ptr<Picture> mask_, mirrored_;
  const Picture* maskOf_ = nullptr;
  bool mirror_ = false;
};

}  // namespace engine
