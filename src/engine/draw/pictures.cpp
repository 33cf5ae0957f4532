/*
 * Hands out pictures by name and gets their sizes and pixels from an art library or from a bitmap
 * they hold. OpenLibrary starts indexing a folder on another thread, and the first call that needs
 * the result waits for it in library(). Find keeps the pictures it makes in one shared catalogue,
 * so a name leads to the same object until a library is opened again. Masks and mirrored twins are
 * made on first request, belong to the picture they come from, and yield pixels through the same
 * Prepare.
 */
#include "engine/draw/pictures.h"

#include <deque>
#include <future>
#include <unordered_map>

#include "engine/art/library.h"
#include "engine/core/fault.h"
#include "engine/io/files.h"
#include "engine/io/log.h"

namespace engine {
namespace {

// Looks a name up without making a string of it.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct Catalogue {
  std::future<std::unique_ptr<art::Library>> opening;
  std::unique_ptr<art::Library> library;
  std::deque<Picture> pictures;  // Never shrinks: sprites point into it.
  // Hashed, since a blast on the board looks up a few thousand names in a frame.
  std::unordered_map<std::string, const Picture*, NameHash, std::equal_to<>> byName;
};

Catalogue& catalogue() {
  static Catalogue instance;
  return instance;
}

art::Library& library() {
  Catalogue& all = catalogue();
  if (all.library) return *all.library;
  if (!all.opening.valid()) Picture::OpenLibrary(AssetPath("art"));
  // get() empties the future, so its result has to be kept for later calls.
  all.library = all.opening.get();
  for (const std::string& error : all.library->errors()) LogWarning("{}", error);
  return *all.library;
}

}  // namespace

Picture::Picture(std::string name, std::optional<Image> bitmap) : name_(std::move(name)), bitmap_(std::move(bitmap)) {
  if (bitmap_) metrics_ = {float(bitmap_->width), float(bitmap_->height)};
}

void Picture::OpenLibrary(const std::filesystem::path& folder) {
  // Forgetting the names makes the next Find ask the new library, while the deque keeps the old
  // pictures.
  catalogue().byName.clear();
  catalogue().library.reset();
  // Assigning over an index still being built first waits for that one to end, as futures from
  // std::async do.
  catalogue().opening = std::async(std::launch::async, [folder] { return std::make_unique<art::Library>(folder); });
}

void Picture::AwaitLibrary() { library(); }

bool Picture::Exists(std::string_view name) { return library().sources().contains(name); }

const Picture* Picture::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  Catalogue& all = catalogue();
  if (const auto found = all.byName.find(name); found != all.byName.end()) return found->second;
  // Only known names are stored; an unknown one is searched for and reported at each call.
  if (Exists(name)) return all.byName[std::string(name)] = &all.pictures.emplace_back(std::string(name));
  ReportMissing("sprite", name);
  return nullptr;
}

const Picture& Picture::Solid() {
  static const Picture solid("", Image(1, 1, 0xffffffff));
  return solid;
}

const art::Metrics& Picture::metrics() const {
  try {
    if (!metrics_) metrics_ = library().Measure(name_);
  } catch (const art::Error& error) {
    ReportMissing("sprite", name_ + ": " + error.what());
    // Storing blank metrics stops later calls from measuring and reporting the faulty source
    // again.
    metrics_.emplace();
  }
  return *metrics_;
}

const Picture& Picture::Mask() const {
  if (!mask_) {
    mask_ = std::make_unique<Picture>(name_);
    mask_->metrics_ = metrics();
    mask_->maskOf_ = this;
  }
  return *mask_;
}

const Picture& Picture::Mirrored() const {
  if (!mirrored_) {
    mirrored_ = std::make_unique<Picture>(name_);
    art::Metrics& metrics = mirrored_->metrics_.emplace(this->metrics());
    std::swap(metrics.slice[0], metrics.slice[2]);
    mirrored_->mirror_ = true;
  }
  return *mirrored_;
}

art::Bands Picture::Prepare(int width, int height) const {
  if (maskOf_) {
    return [bands = maskOf_->Prepare(width, height)](int top, int rows) {
      Image shape = bands(top, rows);
      // Copies alpha into all four channels, which is white with premultiplied alpha: 0x80402010
      // becomes 0x80808080.
      for (uint32_t& pixel : shape.pixels) pixel = (pixel >> 24) * 0x01010101;
      return shape;
    };
  }
  try {
    return bitmap_ ? art::BandsOf(bitmap_->Resized(width, height)) : library().Prepare(name_, width, height, mirror_);
  } catch (const art::Error& error) {
    ReportMissing("sprite", name_ + ": " + error.what());
    // Keeps the requested size, so callers still get all the rows they ask for.
    return art::BandsOf(Image(width, height));
  }
}

}  // namespace engine
