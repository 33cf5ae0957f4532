#include "engine/draw/atlas.h"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

constexpr int kPageSize = 1024, kLargestShared = 400, kBorder = 2;
constexpr size_t kIdleBytes = 24 << 20;

}  // namespace

struct Atlas::Page : Texture {
  struct Shelf {
    int top, height, used;
  };

  std::optional<glm::ivec2> Allot(int width, int height) {
    for (Shelf& shelf : shelves) {
      if (height > shelf.height || height < shelf.height * 2 / 3 || shelf.used + width > kPageSize) continue;
      shelf.used += width;
      return glm::ivec2(shelf.used - width, shelf.top);
    }
    const int top = shelves.empty() ? 0 : shelves.back().top + shelves.back().height, rounded = (height + 7) / 8 * 8;
    if (top + rounded > kPageSize) return std::nullopt;
    shelves.push_back({top, rounded, width});
    return glm::ivec2(0, top);
  }

  size_t bytes() const { return image.pixels.size() * sizeof(uint32_t); }

  std::vector<Shelf> shelves;
  uint64_t lastUsed = 0;
};

Atlas::Page& Atlas::NewPage(int width, int height) {
  Page& page = *pages_.emplace_back(std::make_shared<Page>());
  page.image = Image(width, height + 1);  // The compositor reads a little past the end of a row.
  page.lastUsed = frame_;
  return page;
}

Atlas::Region Atlas::Add(const Image& image, Edge edge) {
  const int width = image.width + 2 * kBorder, height = image.height + 2 * kBorder;
  std::shared_ptr<Page> page = open_.lock();
  std::optional<glm::ivec2> at;
  if (width > kPageSize || height > kPageSize || width * height > kLargestShared * kLargestShared) {
    NewPage(width, height);
    page = pages_.back();
    at = glm::ivec2(0);
  } else if (!page || !(at = page->Allot(width, height))) {
    at = NewPage(kPageSize, kPageSize).Allot(width, height);
    open_ = page = pages_.back();
  }

  const glm::ivec2 inner = *at + kBorder;
  const int reach = edge == Edge::Repeat ? kBorder : 0;
  for (int y = -reach; y < image.height + reach; ++y) {
    const uint32_t* from = image.Row(std::clamp(y, 0, image.height - 1));
    uint32_t* to = page->image.Row(inner.y + y) + inner.x;
    std::fill_n(to - reach, reach, from[0]);
    std::fill_n(std::copy_n(from, image.width, to), reach, from[image.width - 1]);
  }
  page->written.push_back({at->x, at->y, at->x + width, at->y + height});
  return {page, {inner.x, inner.y, inner.x + image.width, inner.y + image.height}};
}

const Texture* Atlas::Use(const Region& region) {
  Page* page = region.page.lock().get();
  page->lastUsed = frame_;
  return page;
}

bool Atlas::BeginFrame() {
  std::ranges::sort(pages_, std::greater{}, &Page::lastUsed);
  size_t idle = 0;
  const auto firstDropped = std::ranges::find_if(
      pages_, [&](const auto& page) { return page->lastUsed != frame_ && (idle += page->bytes()) > kIdleBytes; });
  const bool dropped = firstDropped != pages_.end();
  pages_.erase(firstDropped, pages_.end());
  ++frame_;
  return dropped;
}

size_t Atlas::bytes() const {
  size_t total = 0;
  for (const auto& page : pages_) total += page->bytes();
  return total;
}

}  // namespace engine
