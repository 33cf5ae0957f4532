// felimoor-sheets: draws every sprite onto labelled contact sheets, a few pages for each art folder.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>

#include "engine/art/font.h"
#include "engine/art/library.h"
#include "engine/text/utf8.h"

namespace {

using engine::Image;

constexpr int PageSize = 1500, Gap = 10, CaptionSize = 12, CaptionHeight = 18;
constexpr uint32_t GroundColor = 0xfffff6e3, CellColor = 0xfff3e6cc;

// Draws the words in black on a clear ground. The width starts at 1, so even an empty text gives
// an image that is not empty.
Image Caption(const std::string& text) {
  engine::Font& font = engine::Font::Get(engine::FontWeight::Bold);
  const std::u32string codes = engine::utf8::Decode(text);
  float width = 1, x = 0;
  for (char32_t code : codes) width += font.Advance(code) * CaptionSize;
  Image caption(int(width) + 1, CaptionHeight);
  for (char32_t code : codes) {
    // The whole part of x places the glyph and the fraction goes to the rasteriser: at x = 7.4 it
    // is drawn from column 7 with a shift of 0.4. This keeps the spacing even at so small a size.
    const auto glyph = font.Rasterise(code, CaptionSize, 0, x - std::floor(x));
    caption.Blend(glyph.image, int(x) + glyph.left, CaptionSize + 1 + glyph.top);
    x += font.Advance(code) * CaptionSize;
  }
  // Keeps the alpha in the top byte and clears the colour.
  for (uint32_t& pixel : caption.pixels) pixel &= 0xff000000;
  return caption;
}

// Fills pages row by row and writes each as STEM-N.png.
class Pages {
 public:
  explicit Pages(std::string stem) : stem_(std::move(stem)) {}

  // Places a sprite with its caption centred below it, in a cell as wide as the wider of the two.
  // x_ and y_ are the corner of the next cell, and bottom_ is where the next row starts, below the
  // tallest cell so far.
  void Add(const std::string& name, const Image& sprite) {
    const Image caption = Caption(name);
    const int width = std::max(sprite.width, caption.width), height = sprite.height + CaptionHeight;
    // With x_ at 1300, a cell 200 wide would need 1510 of the 1500 pixels, so it opens a new row.
    // The height is tested after this, against the new row's y_; a full page is written out first
    // and the cell then lands at the top left of a fresh one.
    if (x_ + width + Gap > PageSize) x_ = Gap, y_ = bottom_;
    if (y_ + height + Gap > PageSize) Flush();
    const int left = x_ + (width - sprite.width) / 2;
    page_.Blend(Image(sprite.width, sprite.height, CellColor), left, y_);
    page_.Blend(sprite, left, y_);
    page_.Blend(caption, x_ + (width - caption.width) / 2, y_ + sprite.height);
    x_ += width + Gap;
    right_ = std::max(right_, x_);
    bottom_ = std::max(bottom_, y_ + height + Gap);
  }

  void Flush() {
    // right_ stays 0 until something is added, so a last call with nothing left, or one after
    // listing or separate files, writes no page.
    if (right_ == 0) return;
    // Cuts the page to what was filled, margins included: a lone sprite of 100 by 50 with a
    // narrower caption gives 120 by 88.
    Image used(right_, bottom_, GroundColor);
    used.Blend(page_, 0, 0);
    const std::string file = fmt::format("{}-{}.png", stem_, ++count_);
    if (!used.SavePng(file)) throw std::runtime_error("cannot write " + file);
    fmt::print("{}\n", file);
    page_ = Image(PageSize, PageSize);
    x_ = y_ = bottom_ = Gap;
    right_ = 0;
  }

 private:
  std::string stem_;
  Image page_{PageSize, PageSize};
  int x_ = Gap, y_ = Gap, right_ = 0, bottom_ = Gap, count_ = 0;
};

struct Options {
  std::string output = ".", assets = "assets";
  std::vector<std::string> only;
  float scale = 1;
  bool list = false;
  bool separate = false;
};

// Returns the number of faults found.
size_t Run(const Options& options) {
  // Errors from loading are printed and counted, but the sprites that did load are still drawn.
  engine::art::Library library(std::filesystem::path(options.assets) / "art");
  size_t faults = library.errors().size();
  for (const std::string& error : library.errors()) fmt::print(stderr, "error: {}\n", error);

  std::map<std::string, std::vector<std::string>> folders;
  for (const auto& entry : library.sources()) {
    // A prefix may match the sprite's name or its folder, so "cat" also takes all of a folder
    // "cats".
    const auto matches = [&](const std::string& p) {
      return entry.first.starts_with(p) || entry.second.folder.starts_with(p);
    };
    if (options.only.empty() || std::ranges::any_of(options.only, matches))
      folders[entry.second.folder].push_back(entry.first);
  }
  if (folders.empty()) throw std::runtime_error("no sprite matches");
  if (!options.list) std::filesystem::create_directories(options.output);

  for (const auto& [folder, names] : folders) {
    std::string stem = folder;
    // A nested folder "ui/shop" becomes "ui-shop-1.png", a file directly in the output folder.
    std::ranges::replace(stem, '/', '-');
    Pages pages(options.output + "/" + stem);
    for (const std::string& name : names) {
      // An art error costs only its own sprite: it is counted and the loop goes on. A failed write
      // is not caught here and ends the run.
      try {
        const auto size = library.Measure(name);
        if (options.list) {
          fmt::print("{}/{} {}x{}{}\n", folder, name, size.width, size.height, size.sliced() ? " sliced" : "");
          continue;
        }
        // Shrinks a sprite whose longer side would pass 1461 pixels, so that with its caption and
        // both gaps it fits an empty page: 10 + 1461 + 18 + 10 = 1499. The spare pixel is for the
        // rounding up below.
        const float scale =
            std::min(options.scale, (PageSize - 2 * Gap - CaptionHeight - 1) / std::max(size.width, size.height));
        const Image picture =
            library.Rasterise(name, int(std::ceil(size.width * scale)), int(std::ceil(size.height * scale)));
        if (!options.separate) {
          pages.Add(name, picture);
        } else if (!picture.SavePng(options.output + "/" + name + ".png")) {
          throw std::runtime_error("cannot write into " + options.output);
        }
      } catch (const engine::art::Error& error) {
        fmt::print(stderr, "error: sprite {} ({}): {}\n", name, library.sources().at(name).file.string(), error.what());
        ++faults;
      }
    }
    pages.Flush();
  }
  return faults;
}

}  // namespace

// Exits with 0 only when no fault was found, so a script can use it as a check of the art.
int main(int argc, char** argv) {
  Options options;
  CLI::App app("Draws Felimoor's sprites onto contact sheets.", "felimoor-sheets");
  app.add_option("DIR", options.output, "Folder for the sheets");
  app.add_option("--assets", options.assets, "The asset folder")->check(CLI::ExistingDirectory);
  // Each --only takes a single value, split at commas, so in "--only cats,ui out" the last word is
  // still read as DIR.
  app.add_option("--only", options.only, "Only folders or sprites whose names start so")
      ->allow_extra_args(false)
      ->delimiter(',');
  app.add_option("--scale", options.scale, "Pixels for each unit")->check(CLI::PositiveNumber);
  app.add_flag("--list", options.list, "Print names and sizes instead");
  app.add_flag("--separate", options.separate, "Write each sprite to a file of its own instead");
  CLI11_PARSE(app, argc, argv);
  try {
    return Run(options) == 0 ? 0 : 1;
  } catch (const std::exception& error) {
    fmt::print(stderr, "error: {}\n", error.what());
    return 1;
  }
}
