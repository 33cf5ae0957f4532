#include <fmt/format.h>
#include <gmock/gmock.h>
#include <malloc.h>
#include <zlib.h>

#include <chrono>
#include <cmath>
#include <numeric>
#include <span>

#include "engine/art/image.h"
#include "engine/art/library.h"
#include "engine/art/outside_readers.h"
#include "engine/art/picture_download.h"
#include "engine/io/files.h"
#include "engine/io/http.h"

namespace engine::art {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::HasSubstr;
using testing::ThrowsMessage;

std::string Expand(std::string_view source) {
  return Template(source, "t.svg").Expand({{"n", 7}, {"legs", Value::List{10, 20}}});
}

TEST(ArtTemplate, Expands) {
  const std::pair<const char*, const char*> cases[] = {
      {"{{1 + 2 * 3 - 8 / 4 - 1}} {{-n % 4}} {{sin(180)}}", "4 -3 0"},
      {"{{'cat' + pad(n, 2) + unset}}", "cat07"},
      {"{{unset || 5}} {{!unset && n >= 7 ? 'y' : 'n'}} {{legs[1]}}{{legs[2]}}", "5 y 20"},
      {"{{mix('#f00', '#0000ff', 0.5)}} {{darken('#808080', 0.5)}}", "#800080 #404040"},
      {"{{#for n 3}}{{#if n == 0}}a{{#elif n == 1}}b{{#else}}c{{/if}}{{/for}}{{n}}", "abc7"},
      {"{{#for leg legs}}{{#set sum sum + leg}}{{/for}}{{sum}}", "30"},
      {"{{#part p1}}{{n}}{{s}}{{#set n 0}}{{/part}}{{> ('p' + 1) n=(n + 1) s='a b'}}{{n}}", "8a b7"},
      {"a<!-- {{> nothing}} -->b", "ab"},
  };
  for (const auto& [source, expected] : cases) EXPECT_EQ(Expand(source), expected) << source;
}

TEST(ArtTemplate, NamesTheLineOfAFault) {
  for (const char* fault : {"{{1 +}}", "{{#if n}}", "{{/for}}", "{{> absent}}", "{{lighten('red', 1)}}",
                            "{{#part p}}{{> p}}{{/part}}{{> p}}"}) {
    EXPECT_THAT([&] { Expand(std::string("\n") + fault); }, ThrowsMessage<Error>(HasSubstr("t.svg:2:"))) << fault;
  }
}

TEST(ArtLibrary, BuildsFamiliesAndSurvivesABadFile) {
  const TemporaryFolder root;
  WriteFile(root.path() / "a/bad.toml", "[[family");
  WriteFile(root.path() / "common/_box.svg", R"(<rect width="99" height="99" fill="{{fur}}"/>)");
  WriteFile(root.path() / "cats/_cat.svg", R"(<svg width="{{w}}" height="4">{{> box}}</svg>)");
  WriteFile(root.path() / "cats/photo.svg", R"(<svg width="4" height="4">{{> cat2_sit}}</svg>)");
  WriteFile(root.path() / "cats/cats.toml", R"(
    coats = [{ id = 1 }, { id = 2, fur = "#00ff00" }]
    poses = [{ pose = "sit", w = 4 }, { pose = "lie", w = 8 }]
    [[family]]
    name = "cat{{id}}_{{pose}}"
    template = "_cat.svg"
    each = ["coats", "poses"]
    with = { fur = "#ff0000" })");

  Library library(root.path());
  EXPECT_THAT(library.errors(), testing::ElementsAre(HasSubstr("bad.toml")));
  EXPECT_EQ(library.sources().size(), 5u);
  EXPECT_EQ(library.Measure("cat1_lie").width, 8);
  EXPECT_THAT(library.Rasterise("cat1_lie", 3, 9).pixels, testing::Each(0xffff0000));
  EXPECT_THAT(library.Rasterise("photo", 2, 2).pixels, testing::Each(0xff00ff00));
  EXPECT_THROW(library.Measure("../cats/photo"), Error);
}

// A read in a frame can wait a second on a busy disk, so the files are read as the library opens.
TEST(ArtLibrary, DrawsWithoutItsFilesOnceOpened) {
  const TemporaryFolder root;
  WriteFile(root.path() / "common/_dot.svg", R"(<rect width="2" height="2" fill="#0000ff"/>)");
  WriteFile(root.path() / "a/dot.svg", R"(<svg width="2" height="2">{{> dot}}</svg>)");
  WriteFile(root.path() / "a/red.png", Image(3, 2, 0xffff0000).EncodePng());
  WriteFile(root.path() / "a/broken.svg", "{{#if}}");
  Library library(root.path());
  library.AwaitFiles();
  fs::remove_all(root.path() / "a");
  fs::remove_all(root.path() / "common");

  EXPECT_THAT(library.Rasterise("dot", 2, 2).pixels, testing::Each(0xff0000ff));
  EXPECT_EQ(library.Measure("red").width, 3);
  EXPECT_THAT(library.Rasterise("red", 3, 2).pixels, testing::Each(0xffff0000));
  for (int attempt = 0; attempt < 2; ++attempt)
    EXPECT_THAT([&] { library.Measure("broken"); }, ThrowsMessage<Error>(HasSubstr("broken.svg:1:")));
}

TEST(ArtLibrary, EveryShippedSpriteExpands) {
  Library library(AssetPath("art"));
  EXPECT_THAT(library.errors(), testing::IsEmpty());
  for (const auto& entry : library.sources()) EXPECT_NO_THROW(library.Prepare(entry.first, 1, 1)) << entry.first;
}

// Lengths given as shares of the view box would break this.
TEST(ArtLibrary, ABandIsThoseRowsOfTheWhole) {
  Library library(AssetPath("art"));
  for (const char* name : {"bg_s_1", "backdrop", "glow", "rays"}) {
    const Bands bands = library.Prepare(name, 200, 300);
    const Image whole = bands(0, 300), band = bands(170, 60);
    const auto differs = [](uint32_t a, uint32_t b) { return std::abs(int(a >> 8 & 255) - int(b >> 8 & 255)) > 8; };
    EXPECT_LT(std::inner_product(band.pixels.begin(), band.pixels.end(), whole.Row(170), 0, std::plus(), differs), 60)
        << name;
  }
}

// As a download cut short or damaged may be. The SVG reader would keep the memory of each one that has no size.
TEST(Image, RefusesADrawingWithoutASizeAndKeepsNothingOfIt) {
  const std::string icon = R"(<svg width="4" height="2"><rect width="4" height="2" fill="#f00"/></svg>)";
  ASSERT_TRUE(Image::Decode(icon));
  EXPECT_EQ(Image::Decode(icon)->width, 4);
  const std::string damaged[] = {
      icon.substr(0, 12),
      icon.substr(0, 40),
      "<svg/>",
      "<svg><g></g></svg>",
      R"(<svg width="0" height="2"><rect width="4" height="2"/></svg>)",
      R"(<svg width="4" height="50%"><rect width="4" height="2"/></svg>)",
      R"(<svg width="4" height="2" width="-4"><rect width="4" height="2"/></svg>)",
      R"(<svg width="4" height="2"><svg width="inf"/><rect width="4" height="2"/></svg>)",
  };
  for (const std::string& bytes : damaged) EXPECT_FALSE(Image::Decode(bytes)) << bytes;
  const auto inUse = [] { return static_cast<long>(mallinfo2().uordblks); };
  const long before = inUse();
  for (int round = 0; round < 200; ++round) {
    for (const std::string& bytes : damaged) Image::Decode(bytes);
  }
  EXPECT_LT(inUse() - before, 4096);
}

// A grey JPEG of that size. Its one block says "no change", and so do those that the decoder makes up past the end.
std::string Jpeg(int width, int height) {
  const auto twoBytes = [](int n) { return std::string{char(n >> 8), char(n & 255)}; };
  const std::string oneCode = '\1' + std::string(16, '\0');
  return std::string("\xff\xd8\xff\xdb\x00\x43\x00", 7) + std::string(64, '\xff') + "\xff\xc0" + twoBytes(11) + '\x08' +
         twoBytes(height) + twoBytes(width) + std::string("\x01\x01\x11\x00", 4) + "\xff\xc4" + twoBytes(20) + '\0' +
         oneCode + "\xff\xc4" + twoBytes(20) + '\x10' + oneCode +
         std::string("\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00", 10) + "\x3f\xff\xd9";
}

// For bytes from outside, the size comes from the header, before the decoder reserves anything for the pixels.
TEST(Image, ABoundedDecodeTakesPngAndJpegAloneAndRefusesALargerOne) {
  const std::string gif("GIF89a\1\0\1\0\x80\0\0\xff\xff\xff\0\0\0,\0\0\0\0\1\0\1\0\0\2\2D\1\0;", 35);
  const std::pair<std::string, bool> cases[] = {
      {Image(1024, 2).EncodePng(), true},
      {Image(1025, 2).EncodePng(), false},
      {Image(2, 1025).EncodePng(), false},
      {Jpeg(1024, 8), true},
      {Jpeg(8, 1025), false},
      // Drawings and every other kind are refused, however small: only PNG and JPEG have decoders that bound them.
      {R"(<svg width="4" height="2"/>)", false},
      {ReadAsset("server/icons/pond.svg").value(), false},
      {gif, false},
  };
  for (const auto& [bytes, fits] : cases) {
    SCOPED_TRACE(bytes.substr(0, 40));
    ASSERT_TRUE(Image::Decode(bytes));
    EXPECT_EQ(Image::DecodeWithin(bytes, 1024).has_value(), fits);
  }
  const std::optional<Image> jpeg = Image::DecodeWithin(Jpeg(1024, 8), 1024);
  EXPECT_EQ(std::tuple(jpeg->width, jpeg->height, jpeg->pixels[5000]), std::tuple(1024, 8, 0xff808080));

  // Too large to be held at all: the decoder would have written past its rows.
  std::string huge = Image(1, 1).EncodePng();
  huge.replace(16, 8, std::string("\0\0\xb5\x05\0\0\xb5\x05", 8));
  EXPECT_FALSE(Image::DecodeWithin(huge, 1024));
}

std::string BigEndian(uint32_t value) {
  return {char(value >> 24), char(value >> 16 & 255), char(value >> 8 & 255), char(value & 255)};
}

std::string Chunk(std::string_view type, std::string_view data) {
  const std::string typed = std::string(type) + std::string(data);
  return BigEndian(uint32_t(data.size())) + typed +
         BigEndian(uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
}

std::string Deflated(std::string_view bytes, int flush = Z_FINISH) {
  z_stream stream{};
  deflateInit(&stream, Z_BEST_COMPRESSION);
  std::string out(deflateBound(&stream, uLong(bytes.size())) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = uInt(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = uInt(out.size());
  deflate(&stream, flush);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// A PNG of that kind (bit depth, colour type, compression, filter and interlace) whose rows' stream goes on with
// that many zeros, and with chunks before and after the rows.
std::string RawPng(int width, int height, std::string_view kind, const std::string& rows, uint64_t zerosAfter = 0,
                   std::string_view before = {}, std::string_view after = {}) {
  // The rows, then a block of zeros again and again, each block flushed so that it stands alone, then the end.
  std::string stream = Deflated(rows, Z_FULL_FLUSH);
  uLong check = adler32(1, reinterpret_cast<const Bytef*>(rows.data()), uInt(rows.size()));
  const std::string zeros(std::min<uint64_t>(zerosAfter, 16 << 20), '\0');
  const std::string block = zeros.empty() ? "" : Deflated(zeros, Z_FULL_FLUSH).substr(2);
  const uLong zerosCheck = adler32(1, reinterpret_cast<const Bytef*>(zeros.data()), uInt(zeros.size()));
  for (uint64_t left = zerosAfter; left > 0; left -= zeros.size()) {
    stream += block;
    check = adler32_combine(check, zerosCheck, z_off_t(zeros.size()));
  }
  stream += std::string("\x03\x00", 2) + BigEndian(uint32_t(check));  // an empty last block
  std::string png = std::string("\x89PNG\r\n\x1a\n", 8) +
                    Chunk("IHDR", BigEndian(width) + BigEndian(height) + std::string(kind)) + std::string(before);
  for (size_t at = 0; at < stream.size(); at += 1 << 16) png += Chunk("IDAT", stream.substr(at, 1 << 16));
  return png + std::string(after) + Chunk("IEND", "");
}

// An 8-bit RGBA PNG of one colour.
std::string Png(int width, int height, uint32_t rgba, uint64_t zerosAfter = 0, std::string_view before = {},
                std::string_view after = {}) {
  std::string rows;
  for (int y = 0; y < height; ++y) {
    rows += '\0';
    for (int x = 0; x < width; ++x) rows += BigEndian(rgba);
  }
  return RawPng(width, height, "\x08\x06\0\0\0"s, rows, zerosAfter, before, after);
}

// The kinds that icons are saved in come out as the same premultiplied pixels.
TEST(Image, ABoundedDecodeReadsEveryKindOfPng) {
  const std::tuple<std::string, std::vector<uint32_t>> cases[] = {
      // A palette with a transparency, as icon shrinkers write.
      {RawPng(2, 1, "\x08\x03\0\0\0"s, "\0\0\1"s, 0, Chunk("PLTE", "\xff\0\0\0\0\xff"s) + Chunk("tRNS", "\xff\x80")),
       {0xffff0000, 0x80000080}},
      // Grey of one bit a pixel, grey and alpha of sixteen bits, and an interlaced one.
      {RawPng(4, 1, "\x01\0\0\0\0"s, "\0\xa0"s), {0xffffffff, 0xff000000, 0xffffffff, 0xff000000}},
      {RawPng(1, 1, "\x10\x04\0\0\0"s, "\0\xff\xff\x80\x80"s), {0x80808080}},
      {RawPng(1, 1, "\x08\x06\0\0\1"s, "\0\x33\x66\x99\xff"s), {0xff336699}},
  };
  for (const auto& [bytes, pixels] : cases) {
    const std::optional<Image> image = Image::DecodeWithin(bytes, 1024);
    ASSERT_TRUE(image) << testing::PrintToString(bytes);
    EXPECT_EQ(image->pixels, pixels);
  }
}

std::string Repeated(const std::string& part, size_t count) {
  std::string whole;
  whole.reserve(part.size() * count);
  for (size_t i = 0; i < count; ++i) whole += part;
  return whole;
}

double SecondsToDecode(const std::string& bytes, std::optional<Image>& image) {
  const auto start = std::chrono::steady_clock::now();
  image = Image::DecodeWithin(bytes, 1024);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// As a hostile server may send them, within 5 MiB and 1024 px a side. Read whole, each would hold the game for tens
// of seconds and take gigabytes; a PNG is read without its extra chunks and only as far as its last row, so each is a
// picture of its few rows. The time allowed is many times what it takes.
TEST(Image, ABoundedDecodeOfAPngReadsItsRowsAlone) {
  constexpr size_t Wire = 5 << 20;
  // Each text inflates to just under what the PNG reader would hold of one chunk.
  const std::string text(7'999'000, '\0');
  const std::string zText = Chunk("zTXt", std::string("k\0\0", 3) + Deflated(text));
  const std::string iText = Chunk("iTXt", std::string("k\0\1\0\0\0", 6) + Deflated(text));
  const std::string dot = Png(1, 1, 0x336699ff);
  const std::string texts[] = {Png(1, 1, 0x336699ff, 0, Repeated(zText, (Wire - dot.size()) / zText.size())),
                               Png(1, 1, 0x336699ff, 0, {}, Repeated(iText, (Wire - dot.size()) / iText.size()))};
  for (const std::string& bytes : texts) {
    ASSERT_LE(bytes.size(), Wire);
    std::optional<Image> image;
    EXPECT_LT(SecondsToDecode(bytes, image), 2);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels, std::vector<uint32_t>{0xff336699});
  }

  const std::string runOn = Png(1024, 1024, 0xff000080, uint64_t(4) << 30);
  ASSERT_LE(runOn.size(), Wire);
  std::optional<Image> image;
  EXPECT_LT(SecondsToDecode(runOn, image), 2);
  ASSERT_TRUE(image);
  EXPECT_THAT(image->pixels, testing::Each(0x80800000));

  // The rows must all be there, however the stream ends.
  const std::string whole = Png(4, 4, 0xffffffff);
  std::string cut = whole;
  const std::string rows = Deflated(std::string(10, '\0') + BigEndian(~0u));
  cut.replace(cut.find("IDAT") - 4, cut.find("IEND") - cut.find("IDAT"), Chunk("IDAT", rows));
  EXPECT_TRUE(Image::DecodeWithin(whole, 1024));
  EXPECT_FALSE(Image::DecodeWithin(cut, 1024));
  EXPECT_FALSE(Image::DecodeWithin(whole.substr(0, 40), 1024));
  std::string damaged = whole;
  damaged[damaged.find("IDAT") + 6] ^= 0x55;
  EXPECT_FALSE(Image::DecodeWithin(damaged, 1024));
}

// A grey progressive JPEG of 1024 x 1024 with that many scans: the first of each kind, then refinements of 12 bytes,
// which cost the decoder a pass over every block each.
std::string ProgressiveJpeg(size_t scans) {
  const auto scan = [](char from, char to, char bits, std::string_view data) {
    return std::string("\xff\xda\0\x08\x01\x01\0", 7) + from + to + bits + std::string(data);
  };
  // One code, "0", in each table: a DC difference of nothing, and an end of band for the next 2^14 blocks.
  const std::string oneCode = '\1' + std::string(15, '\0');
  const std::string tables = std::string("\xff\xdb\0\x43\0", 5) + std::string(64, '\1') +
                             std::string("\xff\xc4\0\x14\0", 5) + oneCode + '\0' +
                             std::string("\xff\xc4\0\x14\x10", 5) + oneCode + '\xe0';
  const std::string endOfBands("\0\1", 2);
  std::string jpeg = std::string("\xff\xd8", 2) + tables +
                     std::string("\xff\xc2\0\x0b\x08\x04\0\x04\0\x01\x01\x11\0", 13) +
                     scan(0, 0, 0, std::string(2048, '\0')) + scan(1, 63, 1, endOfBands);
  const std::string refinement = scan(1, 63, 0x10, endOfBands);
  return jpeg + Repeated(refinement, scans - 2) + "\xff\xd9";
}

// Each scan costs a pass over the whole picture, so the decoder is stopped at the first scan past what any encoder
// writes.
TEST(Image, ABoundedDecodeOfAJpegStopsAtTooManyScans) {
  const std::optional<Image> honest = Image::DecodeWithin(ProgressiveJpeg(10), 1024);
  ASSERT_TRUE(honest);
  EXPECT_THAT(honest->pixels, testing::Each(0xff808080));
  EXPECT_TRUE(Image::DecodeWithin(ProgressiveJpeg(art::MostJpegScans), 1024));
  EXPECT_FALSE(Image::DecodeWithin(ProgressiveJpeg(art::MostJpegScans + 1), 1024));
  EXPECT_FALSE(Image::DecodeWithin(ProgressiveJpeg(10).substr(0, 60), 1024));
  const std::string hostile = ProgressiveJpeg(((5 << 20) - 2200) / 12);
  ASSERT_LE(hostile.size(), size_t(5 << 20));
  std::optional<Image> image;
  EXPECT_LT(SecondsToDecode(hostile, image), 2);
  EXPECT_FALSE(image);
}
// The frame never decodes: a picture that has come goes to the decoder's thread, and shows from the next frame on,
// however quick the decoder was. One that nobody waits for is not decoded at all.
TEST(PictureDownload, IsDecodedBetweenFrames) {
  const std::string png = Image(3, 2, 0xff00ff00).EncodePng();
  http::Intercept([&](const std::string& url, const auto&) {
    return url.ends_with("/lost") ? HttpReply{.status = 404} : HttpReply{.body = url.ends_with("/text") ? "<p/>" : png};
  });
  const PictureDownload picture("http://icons.example/a.png", 5 << 20, 1024),
      text("http://icons.example/text", 5 << 20, 1024), lost("http://icons.example/lost", 5 << 20, 1024);
  std::optional<PictureDownload> dropped;
  dropped.emplace("http://icons.example/b.png", 5 << 20, 1024);
  dropped.reset();
  const size_t started = pictures::StartedCount();

  http::Deliver();
  pictures::Deliver();
  EXPECT_FALSE(picture.isDone());
  EXPECT_FALSE(text.isDone());
  EXPECT_TRUE(lost.isDone() && !lost.picture());
  EXPECT_EQ(pictures::StartedCount(), started + 2);
  ASSERT_TRUE(pictures::WaitForAll(std::chrono::seconds(10)));
  EXPECT_FALSE(picture.isDone());

  http::Deliver();
  pictures::Deliver();
  http::Intercept({});
  ASSERT_TRUE(picture.isDone() && picture.picture());
  EXPECT_EQ(picture.picture()->pixels, Image(3, 2, 0xff00ff00).pixels);
  EXPECT_TRUE(text.isDone() && !text.picture());
}

}  // namespace
}  // namespace engine::art
