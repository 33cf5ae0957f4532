/*
 * Hands out rectangles on 512-texel pages, filled shelf by shelf, and forgets whole pages once
 * they lie idle. A caller reserves a region, writes its pixels, and calls Use in each frame that
 * draws it, which stamps the page with the current frame. BeginFrame compares those stamps, then
 * moves the frame number on. Regions hold weak pointers, so a caller must check for expiry after
 * pages were dropped.
 */
#include "engine/draw/atlas.h"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

constexpr int PageSize = 512, LargestShared = 180, Border = 2;

}  // namespace

struct Atlas::Page : Texture {
  struct Shelf {
    int top, height, used;
  };

  std::optional<glm::ivec2> Allot(int width, int height) {
    for (Shelf& shelf : shelves) {
      // A shelf 24 high takes heights from 16 to 24, so little of it is wasted.
      if (height > shelf.height || height < shelf.height * 2 / 3 || shelf.used + width > PageSize) continue;
      shelf.used += width;
      return glm::ivec2(shelf.used - width, shelf.top);
    }
    const int top = shelves.empty() ? 0 : shelves.back().top + shelves.back().height, rounded = (height + 7) / 8 * 8;
    if (top + rounded > PageSize) return std::nullopt;
    shelves.push_back({top, rounded, width});
    return glm::ivec2(0, top);
  }

  size_t bytes() const { return image.pixels.size() * sizeof(uint32_t); }

  std::vector<Shelf> shelves;
  uint64_t lastUsed = 0;
};

Atlas::Page& Atlas::NewPage(int width, int height) {
  Page& page = *pages_.emplace_back(std::make_shared<Page>());
  page.image = Image(std::max(width, 16), height + 1);  // The compositor reads a little past the end of a row.
  page.lastUsed = frame_;
  return page;
}

Atlas::Region Atlas::Reserve(glm::ivec2 size) {
  const int width = size.x + 2 * Border, height = size.y + 2 * Border;
  std::shared_ptr<Page> page = open_.lock();
  std::optional<glm::ivec2> at;
  if (width > PageSize || height > PageSize || width * height > LargestShared * LargestShared) {
    NewPage(width, height);
    page = pages_.back();
    at = glm::ivec2(0);
  } else if (!page || !(at = page->Allot(width, height))) {
    // A new page has room at its top, since neither side exceeds PageSize here.
    at = NewPage(PageSize, PageSize).Allot(width, height);
    open_ = page = pages_.back();
  }

  const glm::ivec2 inner = *at + Border;
  // Logged here with its border, so that parallel calls of Write leave the list alone.
  page->written.push_back({at->x, at->y, at->x + width, at->y + height});
  return {page, {inner.x, inner.y, inner.x + size.x, inner.y + size.y}};
}

void Atlas::Write(const Region& region, const Image& band, int top, Edge edge) {
  Image& page = region.page.lock()->image;
  const int reach = edge == Edge::Repeat ? Border : 0;
  // Only the bands that hold the first or last row fill the border above or below.
  const int above = top == 0 ? reach : 0, below = top + band.height == region.rect.height() ? reach : 0;
  for (int y = -above; y < band.height + below; ++y) {
    const uint32_t* from = band.Row(std::clamp(y, 0, band.height - 1));
    uint32_t* to = page.Row(region.rect.top + top + y) + region.rect.left;
    std::fill_n(to - reach, reach, from[0]);
    std::fill_n(std::copy_n(from, band.width, to), reach, from[band.width - 1]);
  }
}

const Texture* Atlas::Use(const Region& region) {
  Page* page = region.page.lock().get();
  page->lastUsed = frame_;
  return page;
}

bool Atlas::BeginFrame(size_t idleBytes) {
  std::ranges::sort(pages_, std::greater{}, &Page::lastUsed);
  size_t idle = 0;
  // Pages now run from the latest used to the oldest. The first idle one to push the sum over the
  // limit goes, with all after it.
  const auto firstDropped = std::ranges::find_if(
      pages_, [&](const auto& page) { return page->lastUsed != frame_ && (idle += page->bytes()) > idleBytes; });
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
