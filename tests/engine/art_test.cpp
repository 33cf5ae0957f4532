#include <fmt/format.h>
#include <gmock/gmock.h>
#include <malloc.h>

#include <cmath>
#include <numeric>
#include <span>

#include "engine/art/image.h"
#include "engine/art/library.h"
#include "engine/io/files.h"

namespace engine::art {
namespace {

namespace fs = std::filesystem;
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

// Each drawing is refused (an empty twin), or drawn exactly as its plain twin, which says how the check read it.
void ExpectDrawnAs(std::span<const std::pair<std::string, std::string>> cases) {
  for (const auto& [drawing, plain] : cases) {
    SCOPED_TRACE(drawing.substr(0, 160));
    const std::optional<Image> drawn = Image::DecodeWithin(drawing, 1024);
    if (plain.empty()) {
      EXPECT_FALSE(drawn);
      continue;
    }
    const std::optional<Image> twin = Image::DecodeWithin(plain, 1024);
    ASSERT_TRUE(twin);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->pixels, twin->pixels);
  }
}

// For bytes from outside, the size comes from the header, before the decoder reserves anything for the pixels.
TEST(Image, ABoundedDecodeRefusesALargerPictureOrOneWhoseSizeItCannotRead) {
  const std::string gif("GIF89a\1\0\1\0\x80\0\0\xff\xff\xff\0\0\0,\0\0\0\0\1\0\1\0\0\2\2D\1\0;", 35);
  const std::pair<std::string, bool> cases[] = {
      {Image(1024, 2).EncodePng(), true},
      {Image(1025, 2).EncodePng(), false},
      {Image(2, 1025).EncodePng(), false},
      {Jpeg(1024, 8), true},
      {Jpeg(8, 1025), false},
      {R"(<svg width="1024" height="2"/>)", true},
      {R"(<svg width="1024.5px" height="2"/>)", false},
      {R"(<svg width="4" height="2"><svg width="4" height="2000"/></svg>)", false},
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

// The size must be the one the SVG reader will draw at: text that one XML reader takes for a comment or an attribute
// value, another may read as a tag.
TEST(Image, ABoundedDecodeSeesTheSizeTheSvgReaderDrawsAt) {
  const std::string hidden[] = {
      R"(<svg width="4" height="2"><!-- > <svg width="2000" height="2000"> --></svg>)",
      R"(<svg width="4" height="2"><g a="><svg width='2000' height='2000'>"/></svg>)",
  };
  for (const std::string& bytes : hidden) {
    const std::optional<Image> image = Image::DecodeWithin(bytes, 1024);
    EXPECT_TRUE(!image || (image->width <= 1024 && image->height <= 1024))
        << bytes << " was drawn at " << image->width << " x " << image->height;
  }
  // A size in millimetres, as drawing programs save one, is drawn at its pixels.
  const std::optional<Image> millimetres = Image::DecodeWithin(
      R"(<svg width="8.4666mm" height="4.2333mm" viewBox="0 0 8 4"><rect width="8" height="4"/></svg>)", 1024);
  ASSERT_TRUE(millimetres);
  EXPECT_EQ(std::pair(millimetres->width, millimetres->height), std::pair(32, 16));
}

// Its size is not all that a drawing costs: each shape is drawn over its whole area, and a picture from another server
// must not hold the game up for long however many it has. The icons that servers send stay well within the bound.
TEST(Image, ABoundedDecodeOfADrawingBoundsItsWorkToo) {
  const auto repeated = [](std::string_view shape, int count) {
    std::string drawing = R"(<svg width="1024" height="1024">)";
    for (int i = 0; i < count; ++i) drawing += shape;
    return drawing + "</svg>";
  };
  const auto nested = [](int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) open += "<g>", close += "</g>";
    return R"(<svg width="8" height="8">)" + open + close + "</svg>";
  };
  std::string zigzag = R"(<svg width="1024" height="1024"><path d="M0 0)";
  for (int i = 0; i < 50000; ++i) zigzag += i % 2 ? " L1 0" : " L0 1024";
  zigzag += R"("/></svg>)";
  // The same zigzag, its numbers run together as the SVG reader allows (".1.9" is two), scaled up to the picture.
  std::string packed = R"~(<svg width="1024" height="1024"><path transform="scale(1024)" d="M0 0L)~", plain = packed;
  for (int i = 0; i < 10000; ++i) {
    const std::string x = fmt::format(".{:05}", i), y = i % 2 ? ".0" : ".9";
    packed += x + y, plain += " 0" + x + " 0" + y;
  }
  packed += R"("/></svg>)", plain += R"("/></svg>)";
  // Each round end of a line this wide is drawn as thousands of edges, whatever the picture's size.
  std::string ends = R"(<svg width="1" height="1"><path stroke="#000" stroke-width="2e6" stroke-linecap="round" d=")";
  for (int i = 0; i < 2000; ++i) ends += "M0 0h1";
  ends += R"("/></svg>)";
  // Each curve that reaches far outside the picture is drawn as a thousand edges, however few rows it has.
  std::string curves = R"(<svg width="1024" height="1"><path d="M0 0)";
  for (int i = 0; i < 10000; ++i) curves += "C1e6 1e6-1e6-1e6 1024 0";
  curves += R"("/></svg>)";
  const std::pair<std::string, bool> cases[] = {
      {repeated(R"(<rect width="1024" height="1024" opacity=".5"/>)", 1000), false},
      {repeated(R"(<rect width="1024" height="1024" opacity=".5"/>)", 8), true},
      {repeated(R"(<rect width="1" height="1"/>)", 40000), false},
      // Groups reach the SVG reader as nothing at all: what they set is written on each shape they hold.
      {repeated("<g/>", 100000), true},
      {nested(300000), true},
      {zigzag, false},
      {plain, false},
      {packed, false},
      {ends, false},
      {curves, false},
      {ReadAsset("server/icons/pond.svg").value(), true},
      {ReadAsset("server/icons/stars.svg").value(), true},
  };
  for (const auto& [bytes, fits] : cases) {
    SCOPED_TRACE(bytes.substr(0, 80));
    EXPECT_EQ(Image::DecodeWithin(bytes, 1024).has_value(), fits);
  }
  // What the SVG reader is given is the drawing as read, so an icon looks exactly as it did.
  const std::string pond = ReadAsset("server/icons/pond.svg").value();
  EXPECT_EQ(Image::DecodeWithin(pond, 1024)->pixels, Image::Decode(pond)->pixels);
}

// The SVG reader keeps the edges of a shape that one row of samples meets in order along it by swapping neighbours, so
// edges that cross one another cost it about the square of their count at every row of samples, however few numbers
// draw them. An ordinary icon with curves, lines and round joins stays well within the bound.
TEST(Image, ABoundedDecodeOfADrawingBoundsTheCostOfCrossingEdges) {
  const auto picture = [](int side, const std::string& shapes) {
    return fmt::format(R"(<svg width="{0}" height="{0}">{1}</svg>)", side, shapes);
  };
  // From above the picture to below it and back, each edge crossing its neighbours.
  const auto zigzag = [](int edges, int side) {
    std::string d = "M0-1";
    for (int i = 0; i < edges; ++i) d += fmt::format("L{} {}", i * 37 % side, i % 2 ? -1 : side + 1);
    return d;
  };
  // Short lines whose edges leap from far right to far left between two rows of samples, past all the others.
  const auto leaps = [](int count, int side) {
    std::string d;
    for (int i = 0; i < count; ++i)
      d += fmt::format("M1e4 {0:.2f}L-1e4 {1:.2f}Z", i * side / double(count) + .05, i * side / double(count) + .35);
    return d;
  };
  // Each point three eighths of the way round from the last, so that most edges cross most others.
  const auto star = [](int points, int side) {
    std::string d;
    for (int i = 0; i < points; ++i) {
      const double angle = 2 * 3.14159265358979323846 * double(int64_t(i) * (points * 3 / 8 + 1) % points) / points;
      d += fmt::format("{}{:.2f} {:.2f}", i ? 'L' : 'M', side / 2. * (1 + std::cos(angle)),
                       side / 2. * (1 + std::sin(angle)));
    }
    return d + "Z";
  };
  // A line along crossing edges crosses as they do, on both sides of them; the same outline without one passes.
  const std::string crossing = zigzag(400, 64) + leaps(40, 64);
  // An icon of ordinary make: tens of shapes in a few hundred commands, filled with curves, some of them outlined.
  std::string ordinary;
  for (int i = 0; i < 18; ++i) {
    ordinary += fmt::format(
        R"(<path fill="#ffb04a" d="M{} {}c5-9 15-9 20 0s5 15-5 20q-5 3-10 0t-5-10l2-4h3v2a3 3 0 0 0 4 0z"/>)",
        20 + i % 6 * 40, 30 + i / 6 * 60);
  }
  for (int i = 0; i < 6; ++i) {
    ordinary += fmt::format(R"(<circle cx="{}" cy="200" r="12" fill="#fff" stroke="#5b3a29" stroke-width="2.5"/>)",
                            25 + 40 * i);
    ordinary += fmt::format(
        R"(<path fill="none" stroke="#5b3a29" stroke-width="3" stroke-linejoin="round" d="M{} 240l8-6q4-3 8 0l8 6"/>)",
        10 + 40 * i);
  }
  const std::pair<std::string, bool> cases[] = {
      {picture(64, R"(<path d=")" + zigzag(3000, 64) + leaps(320, 64) + R"("/>)"), false},
      {picture(8, R"(<path d=")" + zigzag(20000, 8) + R"("/>)"), false},
      {picture(16, R"(<path d=")" + star(28000, 16) + R"("/>)"), false},
      {picture(64, R"(<g stroke="#000"><path d=")" + crossing + R"("/></g>)"), false},
      {picture(64, R"(<g><path d=")" + crossing + R"("/></g>)"), true},
      {picture(256, ordinary), true},
  };
  for (const auto& [bytes, fits] : cases) {
    SCOPED_TRACE(bytes.substr(0, 80));
    EXPECT_EQ(Image::DecodeWithin(bytes, 1024).has_value(), fits);
  }
}

// The SVG reader adds up an outline's relative steps in floats: far from the origin, where floats are eight apart, a
// step down of 11.9 lands 8 lower and one up of 4.1 lands back, so every edge spans the same eight rows, while the
// steps add up to 7.8 a pair and spread them down the page. Edges that all begin on one row are each put in order
// past all the others, which costs seconds.
TEST(Image, ABoundedDecodeOfADrawingAddsUpRelativeStepsAsTheSvgReaderDoes) {
  std::string d = "M0 1e8";
  for (int i = 0; i < 40000; ++i) d += "l1 11.9l1-4.1";
  const std::string bytes =
      R"svg(<svg width="64" height="16"><path transform="translate(0 -1e8)" d=")svg" + d + R"("/></svg>)";
  EXPECT_FALSE(Image::DecodeWithin(bytes, 1024).has_value());
}

// The SVG reader finds a shape's gradient by its name among all the gradients before it, and gives the shape a copy
// of all its stops, for its fill and for its line: so each shape painted with a gradient costs with the gradients
// there are and with the stops of its own, and a small drawing of many such shapes costs seconds and gigabytes. It puts
// the stops of each gradient in order one by one, walking past those before, so that many stops alone cost it half a
// second.
TEST(Image, ABoundedDecodeOfADrawingBoundsTheCostOfItsGradients) {
  const auto picture = [](const std::string& gradients, const std::string& shape, int shapes) {
    std::string drawing = R"(<svg width="1" height="1">)" + gradients;
    for (int i = 0; i < shapes; ++i) drawing += shape;
    return drawing + "</svg>";
  };
  std::string stops = R"(<linearGradient id="g">)", names;
  for (int i = 0; i < 4000; ++i) stops += R"(<stop offset="0"/>)";
  stops += "</linearGradient>";
  std::string rising = R"(<linearGradient id="r">)";
  for (int i = 0; i < 30000; ++i) rising += fmt::format(R"(<stop offset="{}"/>)", i / 30000.);
  rising += "</linearGradient>";
  const std::string name(61, 'g');
  for (int i = 0; i < 8000; ++i) names += fmt::format(R"(<linearGradient id="{}{}"/>)", name, i % 10);
  const std::pair<std::string, bool> cases[] = {
      // One gradient of many stops, painting many shapes, or of a great many, painting none.
      {picture(stops, R"~(<path d="M0 0L1 1" fill="url(#g)" stroke="url(#g)"/>)~", 4000), false},
      {picture(rising, "", 0), false},
      // Many gradients of long names that all begin alike, searched by many shapes.
      {picture(names, fmt::format(R"~(<path d="M0 0L1 1" fill="url(#{0}9)" stroke="url(#{0}9)"/>)~", name), 8000),
       false},
      {ReadAsset("art/kit/glow.svg").value(), true},
  };
  for (const auto& [bytes, fits] : cases) {
    SCOPED_TRACE(bytes.substr(0, 80));
    EXPECT_EQ(Image::DecodeWithin(bytes, 1024).has_value(), fits);
  }
  // A gradient that takes its stops from another, through a third, before or after it, is drawn with them.
  const auto square = [](std::string_view gradients) {
    return fmt::format(R"~(<svg width="4" height="4">{}<rect width="4" height="4" fill="url(#a)"/></svg>)~", gradients);
  };
  const std::string stopsOf = R"(<stop offset="0" stop-color="#f00"/><stop offset="1" stop-color="#00f"/>)",
                    direct = square(R"(<linearGradient id="a" x2="0" y2="1">)" + stopsOf + "</linearGradient>");
  const std::pair<std::string, std::string> chains[] = {
      {square(R"(<linearGradient id="c">)" + stopsOf +
              R"(</linearGradient><linearGradient id="b" xlink:href="#c"/>)"
              R"(<linearGradient id="a" xlink:href="#b" x2="0" y2="1"/>)"),
       direct},
      {square(R"(<linearGradient id="a" xlink:href="#b" x2="0" y2="1"/><linearGradient id="b" xlink:href="#c"/>)"
              R"(<linearGradient id="c">)" +
              stopsOf + "</linearGradient>"),
       direct},
  };
  ExpectDrawnAs(chains);
  EXPECT_EQ(Image::DecodeWithin(chains[1].first, 1024)->pixels, Image::Decode(chains[1].first)->pixels);
}

// The SVG reader works out a gradient's colour afresh at every pixel it paints with one, a radial one with a square
// root, so a picture painted all over with gradients costs it half as much again as one in plain colours: a few
// shapes filled and outlined with one across a large picture cost it about half a second.
TEST(Image, ABoundedDecodeOfADrawingWeighsThePixelsAGradientPaints) {
  const auto painted = [](std::string_view paint, int shapes) {
    std::string drawing = R"(<svg width="1024" height="1024"><radialGradient id="r"><stop offset="0" )"
                          R"(stop-color="#f00"/><stop offset="1" stop-color="#00f"/></radialGradient>)";
    for (int i = 0; i < shapes; ++i)
      drawing +=
          fmt::format(R"(<rect width="1024" height="1024" fill="{0}" stroke="{0}" stroke-width="1024"/>)", paint);
    return drawing + "</svg>";
  };
  const std::pair<std::string, bool> cases[] = {
      {painted("url(#r)", 14), false},
      {painted("url(#r)", 8), true},
      {painted("#f00", 14), true},
  };
  for (const auto& [bytes, fits] : cases) {
    SCOPED_TRACE(bytes.substr(bytes.size() - 120));
    EXPECT_EQ(Image::DecodeWithin(bytes, 1024).has_value(), fits);
  }
}

// The SVG reader flattens a curve into pieces less than half a pixel from it, up to a thousand, and puts all the edges
// of a shape in order before drawing it; a line along them has two edges and a join at each piece. So a shape of
// curves just small enough to be flattened into a thousand pieces each costs it far more than one so far out that it
// gives up on them, and a thousand such circles in a tiny picture cost it a second.
TEST(Image, ABoundedDecodeOfADrawingWeighsTheEdgesOfItsFlattenedCurves) {
  const auto circles = [](std::string_view radius, int count) {
    std::string drawing = R"(<svg width="1" height="1">)";
    for (int i = 0; i < count; ++i) drawing += fmt::format(R"(<circle r="{}" stroke="#000"/>)", radius);
    return drawing + "</svg>";
  };
  const std::pair<std::string, bool> cases[] = {
      {circles("2e5", 970), false},
      {circles("2e5", 100), true},
  };
  for (const auto& [bytes, fits] : cases) {
    SCOPED_TRACE(bytes.substr(0, 80));
    EXPECT_EQ(Image::DecodeWithin(bytes, 1024).has_value(), fits);
  }
}

// The SVG reader flattens a straight line as it does a curve, halving it until it lies flat within its length; a line
// of no length, or one so short that its length squared is none in a float, or too short for the floats it lies among,
// never does, and is halved to the last depth. A path's close and a polygon's are such lines where they end at their
// start.
TEST(Image, ABoundedDecodeOfADrawingWeighsLinesTooShortToLieFlat) {
  const auto paths = [](std::string_view viewBox, std::string_view step, int count) {
    std::string drawing = fmt::format(R"(<svg width="1" height="1"{}>)", viewBox);
    std::string path = R"(<path d="M0 0h)";
    for (int i = 0; i < 28; ++i) path += fmt::format("{} ", step);
    for (int i = 0; i < count; ++i) drawing += path + R"("/>)";
    return drawing + "</svg>";
  };
  const auto repeated = [](std::string_view shape, int count) {
    std::string drawing = R"(<svg width="1" height="1">)";
    for (int i = 0; i < count; ++i) drawing += shape;
    return drawing + "</svg>";
  };
  const std::pair<std::string, bool> cases[] = {
      {paths("", "0", 4000), false},
      {paths("", "1e-30", 2000), false},
      {paths(R"( viewBox="0 0 1e30 1e30")", "1", 2000), false},
      {repeated(R"(<path d="M1e8 1e8h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1"/>)", 2000), false},
      // as far out in its own units, though its placement brings it back into the picture
      {repeated(
           R"x(<path transform="translate(-1e8 -1e8)" d="M1e8 1e8h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1"/>)x",
           2000),
       false},
      {repeated(
           R"x(<g transform="translate(-1e8 -1e8)"><path d="M1e8 1e8h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1h1"/></g>)x",
           2000),
       false},
      {repeated(R"(<path d="M0 0L1 0L0 0ZM0 0L1 0L0 0ZM0 0L1 0L0 0ZM0 0L1 0L0 0ZM0 0L1 0L0 0Z"/>)", 6000), false},
      {repeated(R"(<polygon points="0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"/>)", 4000), false},
      {paths("", "1", 100), true},
      {repeated(R"(<path d="M0 0L1 0L1 1ZM0 0L1 0L1 1ZM0 0L1 0L1 1ZM0 0L1 0L1 1ZM0 0L1 0L1 1Z"/>)", 1000), true},
  };
  for (const auto& [bytes, fits] : cases) {
    SCOPED_TRACE(bytes.substr(0, 80));
    EXPECT_EQ(Image::DecodeWithin(bytes, 1024).has_value(), fits);
  }
}

// An icon whose one outline is many small parts spread over the picture costs the SVG reader a millisecond or two,
// as few of those parts meet any one row: nine outlined stars in three rows, or a grid of a hundred squares. So does
// an icon of line art.
TEST(Image, ABoundedDecodeDrawsAnIconOfManySmallPartsInOneOutline) {
  std::string stars;
  for (int k = 0; k < 9; ++k) {
    stars += 'M';
    for (int i = 0; i < 10; ++i) {
      const double r = i % 2 ? 2.5 : 6, a = (i / 5. - 0.5) * 3.14159265;
      stars += fmt::format("{:.2f},{:.2f} ", 8 + k % 4 * 16 + r * std::cos(a), 10 + k / 4 * 20 + r * std::sin(a));
    }
    stars += 'Z';
  }
  std::string squares;
  for (int k = 0; k < 100; ++k) squares += fmt::format("M{0},{1}h7v7h-7z", 4 + k % 10 * 12, 4 + k / 10 * 12);
  // And line art: two dozen outlines of arcs and curves, drawn with thick round lines.
  std::string lines;
  for (int k = 0; k < 24; ++k) {
    lines += fmt::format(R"(<path d="M{} {}a3 3 0 0 1 3 3l2-1q1 2-1 3c-1 1-3 0-3-2a1.5 1.5 0 1 0-1-1h2v1.5z"/>)",
                         2 + k % 6 * 3, 2 + k / 6 * 4.5);
  }
  const std::string icons[] = {
      R"(<svg width="192" height="192" viewBox="0 0 64 64"><path stroke="#5b3a29" fill="#fd4" d=")" + stars +
          R"("/></svg>)",
      R"(<svg width="128" height="128"><path fill="#a3c" d=")" + squares + R"("/></svg>)",
      R"(<svg width="256" height="256" viewBox="0 0 24 24"><g fill="none" stroke="#333" stroke-width="1.5" )"
      R"(stroke-linecap="round" stroke-linejoin="round">)" +
          lines + "</g></svg>",
  };
  for (const std::string& icon : icons) {
    SCOPED_TRACE(icon.substr(0, 80));
    const std::optional<Image> raw = Image::Decode(icon), checked = Image::DecodeWithin(icon, 1024);
    EXPECT_TRUE(raw && checked);
    if (raw && checked) {
      EXPECT_EQ(checked->pixels, raw->pixels);
    }
  }
}

// Circles written as two arcs each, as optimised icons are saved: a 4 x 4 grid of dots in one outline draws in a few
// milliseconds at 512 pixels.
TEST(Image, ABoundedDecodeDrawsAGridOfDotsWrittenAsArcs) {
  std::string dots;
  for (int k = 0; k < 16; ++k)
    dots += fmt::format("M{} {}a1.5 1.5 0 1 0 3 0 1.5 1.5 0 1 0-3 0z", 3 + k % 4 * 5, 4.5 + k / 4 * 5);
  const std::string icon =
      R"(<svg width="512" height="512" viewBox="0 0 24 24"><path fill="#333" d=")" + dots + R"("/></svg>)";
  const std::optional<Image> raw = Image::Decode(icon), checked = Image::DecodeWithin(icon, 1024);
  ASSERT_TRUE(raw && checked);
  EXPECT_EQ(checked->pixels, raw->pixels);
}

// The SVG reader scales what it draws from the size of the last <svg> it reads to the size it is told, so an inner
// <svg> far smaller than the picture stretches every line as a view box would: a round join of a line stretched a
// million times over is drawn as thousands of edges, and a few thousand such lines in a 4 x 4 picture cost seconds.
TEST(Image, ABoundedDecodeOfADrawingSeesTheStretchOfAnInnerSize) {
  const std::string line =
      R"(<path d="M0 0L1e-4 0L0 0" fill="none" stroke="#000" stroke-width="4" stroke-linejoin="round"/>)";
  const std::string stretched[] = {
      R"(<svg width="4" height="4" viewBox="0 0 1e-5 1e-5">)" + line + "</svg>",
      R"(<svg width="4" height="4"><svg width="1e-5" height="1e-5"/>)" + line + "</svg>",
      R"(<svg width="4" height="4">)" + line + R"(<g><svg width="1e-5" height="1e-5"/></g></svg>)",
  };
  for (const std::string& bytes : stretched) EXPECT_FALSE(Image::DecodeWithin(bytes, 1024)) << bytes;
}

// The SVG reader stretches lines in ways that read differently to a stricter eye: it takes a transform by the name
// its text begins with ("scalex(" scales), reads a step of more numbers than it takes on from its next letter, does
// not squeeze by a matrix of more or fewer than six numbers, skips every colon before a style's value, keeps what an
// inner <svg> sets for all that follows it, reads a fraction of more than eighteen digits as far smaller than it is,
// takes "em" from a font size that may be anything, and reads "1e-" as one number. Each of these lines would be
// stretched a million times over, so thousands of them would cost seconds: what the check cannot read as SVG reads
// it draws nothing, and the rest reaches the reader as the check read it.
TEST(Image, ADrawingFromOutsideIsStretchedAsTheCheckReadsIt) {
  const auto line = [](std::string_view transform = "", std::string_view more = "", std::string_view box = "") {
    return fmt::format(R"(<svg width="4" height="4"{}><path{} d="M0 0L1e-4 0L0 0" fill="none" stroke="#000" )"
                       R"(stroke-linejoin="round"{}/></svg>)",
                       box, transform.empty() ? "" : fmt::format(R"( transform="{}")", transform), more);
  };
  const std::string fraction = "0." + std::string(25, '9');
  const std::pair<std::string, std::string> cases[] = {
      {line("scalex(1e6)"), line()},
      {line("scale x(1e6)"), line()},
      {line("matrix x(1e6 0 0 1e6 0 0)"), line()},
      {line("scale(1,2,3 scale(1e6)"), line()},
      {line("scale(1e6) matrix(0 0 0 0 0 0 0)"), line()},
      {line("scale(1e3) matrix(0 0 0 0)"), line()},
      {line("scale(1e-,1e6)"), line()},
      {line("", R"( style="stroke-width::1e6")"), line()},
      {line("", R"( font-size="1e8" stroke-width=".01em")"), ""},
      {line("", R"( style="stroke-width:.01ex")"), ""},
      {line("", "", fmt::format(R"( viewBox="0 0 {0} {0}")", fraction)), line("", "", R"( viewBox="0 0 1 1")")},
      {line("", "", R"( viewBox="0 5e- 4 1e-6" preserveAspectRatio="none")"), line()},
  };
  ExpectDrawnAs(cases);
  // Written at full precision, an outline's numbers only place its points; a line drawn in millimetres is as wide as
  // they are; and a view box smaller than the picture stretches no line where there is none.
  EXPECT_TRUE(Image::DecodeWithin(
      R"(<svg width="64" height="64"><path d="M0.00012345678901234567 0L64 64L0 64Z"/></svg>)", 1024));
  EXPECT_TRUE(Image::DecodeWithin(R"(<svg width="48" height="48" viewBox="0 0 12.7 12.7"><path d="M1 1L11 11" )"
                                  R"(stroke="#000" style="stroke-width: 0.5mm"/></svg>)",
                                  1024));
  EXPECT_TRUE(Image::DecodeWithin(
      R"(<svg width="64" height="64" viewBox="0 0 0.5 0.5"><path d="M0 0L.5 0L.5 .5Z" fill="#f00"/></svg>)", 1024));
}

// A drawing smaller than a pixel is drawn stretched to the whole pixel it is given, so a line one unit wide, which
// seems no wider than that pixel, is drawn millions of pixels wide, its round ends at a cost of thousands of edges.
TEST(Image, ABoundedDecodeOfADrawingSeesTheStretchOfASizeBelowAPixel) {
  const std::string line = R"(<path d="M0 0h1" stroke="#000" stroke-linecap="round" stroke-width="1"/></svg>)";
  for (const char* side : {"1e-6", "1.2e-7"}) {
    const std::string bytes = fmt::format(R"(<svg width="{0}" height="{0}">)", side) + line;
    EXPECT_FALSE(Image::DecodeWithin(bytes, 1024)) << bytes;
  }
}

// The SVG reader reads no entity, so what the check reads must reach it needing none: a line break, tab or return
// written out as "&#13;" would be read as the number 13 ("scale(.7\r)" drawn as scale(.7, 13), stretching lines past
// any bound), an outline written over several lines would draw nothing, and an entity's ';' would end a declaration
// that goes on for the check.
TEST(Image, ADrawingFromOutsideReachesTheSvgReaderAsItWasRead) {
  const auto drawing = [](std::string_view transform, std::string_view breaks) {
    return fmt::format(R"(<svg width="48" height="48" viewBox="0 0 24 24"><path transform="{}" )"
                       R"(d="M2 2 L22 2{}22 22 2 22z" style="fill:#000;font-family:'Round'"/></svg>)",
                       transform, breaks);
  };
  const auto line = [](std::string_view style) {
    return fmt::format(R"(<svg width="8" height="8"><path d="M0 4h8" stroke="#000" style="{}"/></svg>)", style);
  };
  const std::string plain = drawing("scale(.7)", " ");
  EXPECT_NE(Image::DecodeWithin(plain, 1024)->pixels,
            Image::DecodeWithin(R"(<svg width="48" height="48"/>)", 1024)->pixels);
  const std::pair<std::string, std::string> cases[] = {
      {drawing("scale(.7\r)", " "), plain},
      {drawing("scale(.7)", "\n\t"), plain},
      {drawing("scale(.7\n)", "\r"), plain},
      {line("font-family:&quot;stroke-width:6"), line("")},
      {line("font-family:&amp;stroke-width:6"), line("")},
  };
  ExpectDrawnAs(cases);
}

// The SVG reader keeps what an element sets for what it holds on a stack about 125 deep, and past that a group's own
// setting is lost for what follows it: here a line taken away, inherited again. Each shape reaches it on its own, with
// all that it inherits written on it.
TEST(Image, ADrawingFromOutsideReachesTheSvgReaderWithNothingToInherit) {
  const auto drawing = [](int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) open += "<g>", close += "</g>";
    return R"(<svg width="4" height="4"><g stroke="#000" stroke-width="1"><g stroke="none">)" + open +
           R"(<rect width="0" height="0"/>)" + close + R"(<path d="M0 2h4" fill="none"/></g></g></svg>)";
  };
  const std::pair<std::string, std::string> cases[] = {
      {drawing(125), R"(<svg width="4" height="4"/>)"},
      {drawing(2), R"(<svg width="4" height="4"/>)"},
  };
  ExpectDrawnAs(cases);
}

// The check of a drawing from outside keeps the first of each attribute that an element repeats, and must take no
// longer to do so than the bytes take to read, however many attributes the element has before its repeats.
TEST(Image, ABoundedDecodeKeepsTheFirstOfManyAttributesInTimeWithItsBytes) {
  std::string attributes;
  for (int i = 0; i < 1000000; ++i) attributes += fmt::format(R"( a{}="")", i);
  for (int i = 0; i < 1000000; ++i) attributes += R"( a0="")";
  const auto drawing = [](const std::string& more) {
    return R"(<svg width="8" height="8"><g fill="#000")" + more + R"(><rect width="8" height="8"/></g></svg>)";
  };
  const auto plain = Image::DecodeWithin(drawing(""), 1024), crowded = Image::DecodeWithin(drawing(attributes), 1024);
  ASSERT_TRUE(plain);
  ASSERT_TRUE(crowded);
  EXPECT_EQ(crowded->pixels, plain->pixels);
}

// Paints reach the SVG reader as it reads them: a colour as it was written, however it takes it; a gradient by the
// last name of it so far, never by one longer than it keeps (a name as long as a download, taken by every shape of
// a group, would cost the check itself seconds), and by a name in quotes; and a stop with nothing inherited.
TEST(Image, ADrawingFromOutsidePaintsAsTheSvgReaderDoes) {
  const auto square = [](std::string_view fill, std::string_view gradients = "") {
    return fmt::format(R"(<svg width="4" height="4">{}<rect width="4" height="4" fill="{}"/></svg>)", gradients, fill);
  };
  const auto gradient = [](std::string_view name, std::string_view colour) {
    return fmt::format(R"(<linearGradient id="{0}"><stop offset="0" stop-color="{1}"/><stop offset="1" )"
                       R"(stop-color="{1}"/></linearGradient>)",
                       name, colour);
  };
  const std::string as[] = {
      square("#ff000080"),
      square("rgba(255,0,0,0.5)"),
      square("rgb(255 0 0)"),
      square("RED"),
      square("red !important"),
      square("url(#a)", gradient("a", "#f00") + gradient("a", "#00f")),
      square("url(#" + std::string(70, 'a') + ")", gradient(std::string(70, 'a'), "#f00")),
      square("url(#a)", R"(<g stop-color="#f00"><linearGradient id="a"><stop offset="0"/><stop offset="1" )"
                        R"(stop-color="#00f"/></linearGradient></g>)"),
  };
  for (const std::string& bytes : as) {
    SCOPED_TRACE(bytes);
    const std::optional<Image> drawn = Image::DecodeWithin(bytes, 1024);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->pixels, Image::Decode(bytes)->pixels);
  }
  const std::pair<std::string, std::string> cases[] = {
      {square("url('#a')", gradient("a", "#f00")), square("url(#a)", gradient("a", "#f00"))},
      {square("url(#" + std::string(1 << 20, 'a') + ")"), square("none")},
  };
  ExpectDrawnAs(cases);
}

// The SVG reader keeps only the first hundred or so attributes of an element, so one read after them must reach it
// among the few it is given: here a line taken away from a shape whose line, inherited, would cost the reader far
// too long.
TEST(Image, ABoundedDecodeOfADrawingGivesTheSvgReaderEveryAttributeItRead) {
  std::string zigzag = "M0 -1e3";
  for (int i = 1; i < 1280; ++i) zigzag += fmt::format(" L{} {}", i % 5, i % 2 ? "1e3" : "-1e3");
  const auto drawing = [&](const std::string& more) {
    return R"(<svg width="4" height="4"><g stroke="#000" stroke-width="4" stroke-linejoin="round"><path d=")" + zigzag +
           R"(" fill="none")" + more + R"( stroke="none"/></g></svg>)";
  };
  std::string attributes;
  for (int i = 0; i < 130; ++i) attributes += fmt::format(R"( a{}="")", i);
  const std::pair<std::string, std::string> cases[] = {{drawing(attributes), drawing("")}};
  ExpectDrawnAs(cases);
}

// A dash is drawn as a stroke of its own, so a small drawing whose lines are dashed ever finer would cost the SVG
// reader as much as millions of shapes, or never end: from outside, lines are drawn whole.
TEST(Image, ADrawingFromOutsideDrawsItsLinesWhole) {
  const auto lines = [](const std::string& dashes) {
    std::string drawing = R"(<svg width="64" height="64"><style>.d{stroke-dasharray:.00001}</style>)";
    for (int i = 0; i < 50; ++i) drawing += R"(<line x2="64" y2="64" stroke="black")" + dashes + "/>";
    return drawing + "</svg>";
  };
  const auto whole = Image::DecodeWithin(lines(""), 1024);
  ASSERT_TRUE(whole);
  // A pattern may also come from a second attribute of the same name, or from a class in a style sheet.
  for (const char* dashes :
       {R"( stroke-dasharray=".00001")", R"( stroke-dasharray="0.000001 0.000001")",
        R"( style="stroke-dasharray:.00001;stroke-width:1")", R"( stroke-dasharray="1" stroke-dasharray=".00001")",
        R"( style="stroke-width:1" style="stroke-dasharray:.00001")", R"( class="d")"}) {
    const auto dashed = Image::DecodeWithin(lines(dashes), 1024);
    ASSERT_TRUE(dashed) << dashes;
    EXPECT_EQ(dashed->pixels, whole->pixels) << dashes;
  }
}

}  // namespace
}  // namespace engine::art
