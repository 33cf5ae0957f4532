// Packs rasterised sprites and glyphs onto shared pages, so that a frame needs few texture changes. A big picture
// gets a page of its own. Pages that have lain unused the longest are dropped, which bounds the memory.
#pragma once

#include "engine/draw/draw_list.h"

namespace engine {

class Atlas {
 public:
  struct Page;

  struct Region {
    std::weak_ptr<Page> page;  // Expires when the page is dropped.
    PixelRect rect;
  };

  // What the filter finds just outside a picture: its edge again, so that tiles meet without a seam, or nothing, so
  // that a turned edge is smooth.
  enum class Edge { Repeat, Clear };

  Region Reserve(glm::ivec2 size);
  // Fills a region's rows from `top` on. Several threads may write at once, to different rows.
  static void Write(const Region& region, const Image& band, int top, Edge edge);
  // The region's texture, which then lasts at least until the next frame begins.
  const Texture* Use(const Region& region);
  // Keeps that many bytes of the pages that the last frame did not use. Returns whether any page was dropped.
  bool BeginFrame(size_t idleBytes);
  size_t bytes() const;

 private:
  Page& NewPage(int width, int height);

  std::vector<std::shared_ptr<Page>> pages_;
  std::weak_ptr<Page> open_;
  uint64_t frame_ = 0;
};

}  // namespace engine
