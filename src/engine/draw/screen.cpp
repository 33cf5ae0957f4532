/*
 * Shows draw lists in an SDL window in one of two ways, settled once in Screen::Open. One
 * composites into an image of its own and converts finished bands into the window's surface. The
 * other keeps a copy of each live texture on the renderer, brings it up to date just before use,
 * and draws runs of quads as triangles.
 */
#include "engine/draw/screen.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <glm/common.hpp>
#include <unordered_map>

namespace engine {
namespace {

class SoftwareScreen : public Screen {
 public:
  // SDL reads this hint when it makes the window's surface, so it is set before the methods below
  // ask for one.
  explicit SoftwareScreen(SDL_Window* window) : window_(window) { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); }

  glm::ivec2 PixelSize() override {
    const SDL_Surface* surface = SDL_GetWindowSurface(window_);
    return surface ? glm::ivec2(surface->w, surface->h) : glm::ivec2(0);
  }

  void Present(const DrawList& quads) override {
    // Fetched anew for each frame, because resizing the window invalidates the earlier surface.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    // Drawn aside, so that a display that shares the window's pixels never shows a band half made: each band goes to
    // the window once it is whole, on its own core.
    if (frame_.width != surface->w || frame_.height != surface->h) frame_ = Image(surface->w, surface->h);
    Composite(quads, {frame_.pixels.data(), frame_.width, frame_.height, frame_.width}, [&](int top, int bottom) {
      // The source format ignores its top byte, so leftover alpha does not matter. The surface may
      // pad its rows, hence its own pitch both for finding row `top` and for stepping on from
      // there.
      SDL_ConvertPixels(frame_.width, bottom - top, SDL_PIXELFORMAT_RGB888, frame_.Row(top), frame_.width * 4,
                        surface->format->format,
                        static_cast<uint8_t*>(surface->pixels) + ptrdiff_t(top) * surface->pitch, surface->pitch);
    });
    SDL_UpdateWindowSurface(window_);
  }

 private:
  SDL_Window* window_;
  Image frame_;
};

class CardScreen : public Screen {
 public:
  explicit CardScreen(SDL_Renderer* renderer) : renderer_(renderer, SDL_DestroyRenderer) {}

  glm::ivec2 PixelSize() override {
    glm::ivec2 size(0);
    SDL_GetRendererOutputSize(renderer_.get(), &size.x, &size.y);
    return size;
  }

  void Present(const DrawList& quads) override {
    // Copies are found by address, which a new texture may take over from a dead one, so stale
    // entries go before anything is looked up.
    std::erase_if(copies_, [](const auto& entry) { return entry.second.original.expired(); });
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    for (auto first = quads.begin(); first != quads.end();) {
      // Only neighbours are joined, because later quads cover earlier ones: textures A, A, B, A
      // under one clip make three batches.
      const auto last = std::find_if(
          first, quads.end(), [&](const Quad& q) { return q.texture != first->texture || q.clip != first->clip; });
      DrawBatch(first, last);
      first = last;
    }
    SDL_RenderPresent(renderer_.get());
  }

 private:
  struct Copy {
    std::weak_ptr<const Texture> original;
    std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)> texture{nullptr, SDL_DestroyTexture};
    // How many entries of the original's `written` list have been sent to the card.
    size_t uploaded = 0;
  };

  static SDL_Rect ToSdl(const PixelRect& rect) { return {rect.left, rect.top, rect.width(), rect.height()}; }

  // Relies on `written` only growing and on the image keeping its size. With three areas sent and
  // five listed, only the last two are uploaded. The original must be owned by a shared_ptr, or
  // its weak pointer is expired from the start and the copy is remade each frame.
  SDL_Texture* Upload(const Texture& original) {
    const Image& image = original.image;
    Copy& copy = copies_[&original];
    if (!copy.texture) {
      copy.original = original.weak_from_this();
      copy.texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           image.width, image.height));
      SDL_SetTextureScaleMode(copy.texture.get(), SDL_ScaleModeLinear);
      // For premultiplied colour: the source is added whole and what lies beneath is scaled by one
      // minus its alpha. A source with colour but zero alpha therefore just adds light.
      SDL_SetTextureBlendMode(
          copy.texture.get(),
          SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                     SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
    }
    for (; copy.uploaded < original.written.size(); ++copy.uploaded) {
      const SDL_Rect rect = ToSdl(original.written[copy.uploaded]);
      SDL_UpdateTexture(copy.texture.get(), &rect, image.Row(rect.y) + rect.x, image.width * 4);
    }
    return copy.texture.get();
  }

  void DrawBatch(DrawList::const_iterator first, DrawList::const_iterator last) {
    const glm::vec2 size(first->texture->image.width, first->texture->image.height);
    vertices_.clear();
    for (auto quad = first; quad != last; ++quad) {
      // Clamped first so that nothing wraps round in a byte; the added half rounds to nearest, so
      // 0.5 becomes 128.
      const glm::vec<4, Uint8> tint(glm::clamp(quad->tint, 0.f, 1.f) * 255.f + 0.5f);
      // Two triangles share the diagonal from corner 0 to corner 2, so the corners must run in
      // order round the quad. Texels become shares of the texture's size: 256 in a width of 1024
      // gives 0.25.
      for (int i : {0, 1, 2, 0, 2, 3}) {
        const glm::vec2 at = quad->corners[i], texel = quad->texels[i] / size;
        vertices_.push_back({{at.x, at.y}, {tint.r, tint.g, tint.b, tint.a}, {texel.x, texel.y}});
      }
    }
    const SDL_Rect clip = ToSdl(first->clip);
    SDL_RenderSetClipRect(renderer_.get(), &clip);
    SDL_RenderGeometry(renderer_.get(), Upload(*first->texture), vertices_.data(), int(vertices_.size()), nullptr, 0);
  }

  // Declared before the copies, so it is destroyed after them and their textures are freed while
  // the renderer still exists.
  std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer_;
  std::unordered_map<const Texture*, Copy> copies_;
  std::vector<SDL_Vertex> vertices_;
};

// Asking OpenGL would load its emulator where there is no card, so look for the device instead.
bool HasGraphicsCard() {
  // With an error code these checks do not throw, and a path that cannot be examined counts as
  // absent.
  std::error_code ignored;
  return std::filesystem::exists("/dev/dri/renderD128", ignored) || std::filesystem::exists("/dev/nvidia0", ignored);
}

}  // namespace

// A render driver hint, if set, overrules the search for a card: "software" goes straight to
// compositing and another name tries a renderer even where no device is found. If creating the
// renderer fails, compositing is the fallback.
std::unique_ptr<Screen> Screen::Open(SDL_Window* window) {
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const std::string_view video = SDL_GetCurrentVideoDriver();
  // Wayland has no window pixels to draw into.
  if (chosen ? std::string_view(chosen) != "software" : HasGraphicsCard() || video == "wayland") {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC))
      return std::make_unique<CardScreen>(renderer);
  }
  return std::make_unique<SoftwareScreen>(window);
}

}  // namespace engine
