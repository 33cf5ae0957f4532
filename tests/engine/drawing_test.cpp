/*
 * Tests drawing from scene nodes down to pixels, then compositing and text layout by themselves.
 * The fixture writes small SVG pictures to a temporary folder and opens it as the picture library;
 * tests build sprites, panels or particles under its root node and read colours back from captured
 * frames. Missing names are read from captured stderr and reported once a process, so a test that
 * expects a report needs a name no other test uses.
 */
#include <gmock/gmock.h>

#include <mutex>

#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/text/utf8.h"
#include "engine/ui/camera.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/particles.h"
#include "engine/ui/renderer.h"
#include "engine/ui/sprite.h"

namespace engine {
namespace {

constexpr std::uint32_t Red = 0xff0000, Green = 0x00ff00, Blue = 0x0000ff, Nothing = 0;

class Drawing : public testing::Test {
 protected:
  Drawing() {
    WriteFile(art.path() / "white.svg", R"(<svg width="20" height="20"><path d="M0 0H20V20H0z" fill="#fff"/></svg>)");
    WriteFile(art.path() / "framed.svg", R"(<svg width="30" height="30" data-slice="10 10 10 10">
      <path d="M0 0H30V30H0z" fill="#0f0"/><path d="M0 0H6V30H0z" fill="#f00"/></svg>)");
    // A red body on the left, and a mark on the right that reads blue, then green.
    WriteFile(art.path() / "lettered.svg", R"svg(<svg width="40" height="20" data-upright="true">
      <path d="M0 0H10V20H0z" fill="#f00"/>
      <g transform="translate(25 0)" data-upright="true"><path d="M0 0H5V20H0z" fill="#00f"/>
        <path d="M5 0H15V20H5z" fill="#0f0"/></g></svg>)svg");
    Picture::OpenLibrary(art.path());
  }
  // This body runs before the members are destroyed, so the scene is cleared while the renderer
  // and the folder still exist.
  ~Drawing() override { world::Clear(); }

  Sprite& Square(Node& parent, std::uint32_t rgb, Vec2 at = {0, 0}, Vec2 size = {100, 100}) {
    Sprite& sprite = parent.AddChild("square", at).Add<Sprite>("white", size);
    sprite.color = Color::Hex(rgb);
    return sprite;
  }
  // Each call captures a new frame, so changes to the scene show at once. The origin is the centre
  // and y points up: (100, 0) reads row 400, column 340. Alpha is masked off, so Nothing means
  // black.
  std::uint32_t At(int x, int y) { return renderer.Capture().Row(400 - y)[240 + x] & 0xffffff; }

  TemporaryFolder art;
  Renderer renderer;
  Node& root = world::NewNode("root");
};

// The squares overlap fully, and each step lifts the hidden one by a stronger rule: lower z beats
// tree order, higher depth beats z, and a higher panel beats depth.
TEST_F(Drawing, OrdersByPanelThenDepthThenZThenTree) {
  Sprite& red = Square(root, Red);
  Sprite& green = Square(root, Green);
  EXPECT_EQ(At(0, 0), Green);
  red.node().localPosition.z = -5000;
  EXPECT_EQ(At(0, 0), Red);
  green.depth = 1;
  EXPECT_EQ(At(0, 0), Green);
  red.node().Add<Panel>(1);
  EXPECT_EQ(At(0, 0), Red);
}

TEST_F(Drawing, PanelsFadeClipAndChooseTheCamera) {
  Panel& panel = root.Add<Panel>();
  Square(root, Blue, {100, 0});
  panel.alpha = 0.5f;
  EXPECT_NEAR(At(100, 0), 128, 1);

  panel.alpha = 1;
  panel.clipSize = {200, 200};
  panel.camera = world::NewNode("camera").Add<Camera>();
  panel.camera->node().localPosition.x = 100;
  // The clip cuts the square, 50 to 150, down to 50 to 100. From a camera at 100 that is -50 to 0,
  // and at size 2 it covers pixels -25 to 0.
  panel.camera->orthographicSize = 2;
  EXPECT_EQ(At(-24, 0), Blue);
  EXPECT_EQ(At(-27, 0), Nothing);
  EXPECT_EQ(At(2, 0), Nothing);

  // The upper half is centred on y = 200. Half the height at the same size makes four units a
  // pixel, so screen x 230, ten left of the middle, is 100 - 40 = 60.
  panel.camera->viewport = {{0, 0.5f}, {1, 1}};
  EXPECT_EQ(At(-10, 200), Blue);
  EXPECT_EQ(panel.camera->ScreenToWorld({230, 600}), Vec2(60, 0));
}

TEST_F(Drawing, SlicesKeepTheirMarginsAndLeaveNoSeam) {
  // The red strip, 6 units wide, lies within the 10-unit margin and keeps its width, -100 to -94.
  // Stretched with the whole picture it would reach -60.
  Sprite& sprite = root.Add<Sprite>("framed", Vec2(200, 90));
  EXPECT_EQ(At(-95, 0), Red);
  EXPECT_EQ(At(-93, 0), Green);
  sprite.flipX = true;
  EXPECT_EQ(At(96, 0), Red);

  // Half transparency shows up bad joins: where slices overlap a pixel is blended twice, and in a
  // gap it stays black. The turn, shift and odd scale put joins across pixels.
  sprite.color.a = 0.5f;
  root.localAngles.z = 17;
  root.localPosition.x = 0.3f;
  const Image image = renderer.Capture(1.37f);
  std::set<std::uint32_t> shades;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Vec2 local =
          root.LocalToWorld().Inverse() * ScreenToWorld(WindowToScreen(Vec2(x, y), {image.width, image.height}));
      // Flipped, the red starts at x = 94, so the checked area stops at 91.
      if (Rect{{-97, -42}, {91, 42}}.Contains(local)) shades.insert(image.Row(y)[x]);
    }
  }
  EXPECT_THAT(shades, testing::ElementsAre(0xff007f00));
}

TEST_F(Drawing, AMirroredSpriteKeepsItsLettersReadingForwards) {
  Sprite& sprite = root.Add<Sprite>("lettered", Vec2(40, 20));
  const auto row = [&] { return std::vector{At(-18, 0), At(-3, 0), At(5, 0), At(15, 0)}; };
  EXPECT_EQ(row(), (std::vector{Red, Nothing, Blue, Green}));
  // The body turns about the middle; the mark goes to the other side, and still reads blue, then green.
  const std::vector turned{Nothing, Blue, Green, Red};
  // The mark's group starts at 25, which mirrors in a width of 40 to 15, or -5 from the middle. It
  // is drawn rightwards from there: blue -5 to 0, green 0 to 10, then the red body.
  sprite.flipX = true;
  EXPECT_EQ(row(), turned);
  sprite.flipX = false;
  root.localScale.x = -1;
  EXPECT_EQ(row(), turned);
}

TEST_F(Drawing, TilesMeetAtAnyScale) {
  // Tiles are 51 wide and 51 apart, with edges on half units such as -204.5. Each pixel must be
  // blended exactly once, giving 7f; an overlap would be brighter, a gap darker.
  for (int i = 0; i < 10; ++i) Square(root, Red, {i * 51 - 230, 0}, {51, 51}).color.a = 0.5f;
  for (float scale : {1.0f, 1.125f, 1.3f}) {
    const Image image = renderer.Capture(scale);
    EXPECT_THAT(std::vector(image.Row(image.height / 2), image.Row(image.height / 2 + 1)), testing::Each(0xff7f0000))
        << scale;
  }
}

TEST_F(Drawing, FillsShowTheRightQuarters) {
  struct Case {
    Fill fill;
    float amount;
    bool inverted;
    std::string shown;  // top left, top right, bottom left, bottom right
  };
  Sprite& sprite = Square(root, Red);
  // Radial fills run clockwise from the top, so 0.75 leaves out the top left; inverted, 0.25 shows
  // just that quarter. An amount that is not a number shows nothing.
  for (const Case& c : {Case{Fill::Horizontal, 0.5f, false, "#.#."}, Case{Fill::Horizontal, 0.5f, true, ".#.#"},
                        Case{Fill::Vertical, 0.5f, false, "..##"}, Case{Fill::Radial, 0.75f, false, ".###"},
                        Case{Fill::Radial, 0.25f, true, "#..."}, Case{Fill::Horizontal, NAN, false, "...."}}) {
    sprite.fill = c.fill;
    sprite.fillAmount = c.amount;
    sprite.fillInverted = c.inverted;
    std::string shown;
    for (int i = 0; i < 4; ++i) shown += At(i % 2 ? 40 : -40, i / 2 ? -40 : 40) == Red ? '#' : '.';
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(Drawing, TextureMemoryStopsGrowing) {
  Sprite& scenery = root.Add<Sprite>();
  for (int i = 0; i < 60; ++i) {
    // Each picture takes 480 * 800 * 4 = 1,536,000 bytes, so keeping all sixty would need about 88
    // MiB. The limit holds only if old ones are let go.
    scenery.image(std::make_shared<Image>(480, 800));
    renderer.Draw({480, 800});
  }
  EXPECT_LT(renderer.textureBytes(), 30u << 20);
}

TEST_F(Drawing, ReportsWhatIsMissingOnceWithoutDrawing) {
  testing::internal::CaptureStderr();
  // No frame is drawn, so the reports must come from setting the name or text. An empty name and a
  // line break are not reported.
  for (const char* name : {"absent", "", "absent", "white"}) root.Add<Sprite>(name);
  root.Add<Label>().text("猫♪\n\U0001F408\U0001F408");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "missing sprite absent\nmissing glyph U+1F408 \U0001F408\n");
}

TEST_F(Drawing, AKeptNameShowsItsPictureOnEverySprite) {
  // Made before stderr is captured, so the report expected below has to come from using the name,
  // not from making it.
  const SpriteName white("white"), lost("lost");
  Sprite& one = Square(root, Red, {-100, 0});
  Sprite& other = Square(root, Green, {100, 0});
  testing::internal::CaptureStderr();
  for (Sprite* sprite : {&one, &other}) sprite->spriteName(lost);
  EXPECT_EQ(At(-100, 0), Nothing);
  EXPECT_EQ(At(100, 0), Nothing);
  for (Sprite* sprite : {&one, &other}) sprite->spriteName(white);
  EXPECT_EQ(At(-100, 0), Red);
  EXPECT_EQ(At(100, 0), Green);
  EXPECT_EQ(other.spriteName(), "white");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "missing sprite lost\n");
}

// An effect that looks like a block takes the block's picture as it is, found, unknown or decoded.
TEST_F(Drawing, ASpriteTakesAnothersNamedPictureButNotItsPixels) {
  Sprite& copy = Square(root, Red);
  Sprite& source = root.AddChild("source").Add<Sprite>("white");
  // The source lies at the same point and would cover the copy, so it is hidden.
  source.node().SetActive(false);
  testing::internal::CaptureStderr();
  const auto take = [&](auto&& show) {
    // Starting from another picture shows that the result comes from spriteNameOf, not from the
    // case before.
    copy.spriteName("framed");
    show(source);
    copy.spriteNameOf(source);
    return std::pair(copy.spriteName(), At(0, 0));
  };
  EXPECT_EQ(take([](Sprite&) {}), std::pair(std::string("white"), Red));
  EXPECT_EQ(take([](Sprite& s) { s.spriteName("gone"); }), std::pair(std::string("gone"), Nothing));
  EXPECT_EQ(take([](Sprite& s) { s.image(std::make_shared<Image>(4, 4, 0xffffffff)); }),
            std::pair(std::string(), Nothing));
  EXPECT_EQ(take([](Sprite& s) { s.spriteName(SpriteName("white")); }), std::pair(std::string("white"), Red));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "missing sprite gone\n");
}

TEST_F(Drawing, ParticlesReportAMissingPictureAtPlayAndDrawTheOneNamedNow) {
  Particles& flash = root.Add<Particles>();
  // One long-lived particle of fixed size stays at the centre, and Play is called once, so each
  // change below comes from renaming the picture of a live particle.
  flash.burst = 1;
  flash.lifetime = Vec2(10);
  flash.startSize = Vec2(100);
  // A name of its own: each missing name is reported once a process, and another test reports "lost".
  flash.spriteName = "faded";
  testing::internal::CaptureStderr();
  flash.Play();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "missing sprite faded\n");
  EXPECT_EQ(At(0, 0), Nothing);
  flash.spriteName = "white";
  EXPECT_EQ(At(0, 0), 0xffffffu);
  flash.spriteName = "faded";
  EXPECT_EQ(At(0, 0), Nothing);
  // A name shared by many sprays brings its picture, and a name of its own after it is looked up again.
  const SpriteName shared("white");
  flash.spriteNameOf(shared);
  EXPECT_EQ(At(0, 0), 0xffffffu);
  flash.spriteName = "faded";
  EXPECT_EQ(At(0, 0), Nothing);
}

TEST_F(Drawing, ParticlesInWorldSpaceStayBehindAtTheNodesScale) {
  // A flash, born at rest at the centre, and a spray whose sizes vary: each is placed its own way.
  for (const float y : {100, -100}) {
    Node& node = root.AddChild("sparks", {-100, y});
    node.localScale = Vec3(0.5f, 0.5f, 1);
    Particles& sparks = node.Add<Particles>();
    sparks.spriteName = "white";
    sparks.burst = 1;
    sparks.lifetime = Vec2(10);
    sparks.startSize = y > 0 ? Vec2(100) : Vec2(99, 100);
    sparks.worldSpace = true;
    sparks.Play();
    // The node moves after the burst, but the particle stays at x = -100. The node's scale halves
    // its size to 50, so it spans -125 to -75: -80 is inside, -70 outside.
    node.localPosition.x = 100;
    SCOPED_TRACE(y);
    EXPECT_EQ(At(-100, y), 0xffffffu);
    EXPECT_EQ(At(-100 + 20, y), 0xffffffu);
    EXPECT_EQ(At(-100 + 30, y), Nothing);
    EXPECT_EQ(At(100, y), Nothing);
  }
}

// Sprays of translucent, turned and added sparks. Under clear quads enough to be worth sharing among the cores, the
// frame has to come out as the light one drawn in one go does, over black, with every band reported once.
TEST(Compositing, ABusyFrameSharedAmongTheCoresMatchesALightOne) {
  auto texture = std::make_shared<Texture>();
  texture->image = Image(64, 64);  // its last two columns stay clear
  for (int y = 0; y < 61; ++y) {
    for (int x = 0; x < 62; ++x) {
      // Colours are already multiplied by alpha and never exceed it: x = 32, y = 0 gives alpha 64,
      // red 32, green 0, blue 32.
      const std::uint32_t alpha = (x + y) * 2 % 256;
      texture->image.Row(y)[x] = alpha << 24 | (alpha * x / 64) << 16 | (alpha * y / 64) << 8 | alpha / 2;
    }
  }
  constexpr int Width = 300, Height = 500;
  const PixelRect whole{0, 0, Width, Height};
  // All corners read column 63, which is clear, so the quad costs a full image of work and changes
  // no pixel.
  const Quad clear{texture.get(),
                   {{{0, 0}, {Width, 0}, {Width, Height}, {0, Height}}},
                   {{{63, 0}, {63, 0}, {63, 60}, {63, 60}}},
                   glm::vec4(1),
                   whole};
  DrawList sparks;
  // Squares 20 pixels wide, turned by i radians, some hanging over the edges. Every third has zero
  // alpha but keeps its colour, so it adds light without covering what is below; every seventh is
  // clipped to a smaller rectangle.
  for (int i = 0; i < 200; ++i) {
    const glm::vec2 at(i * 37 % Width, i * 53 % (Height + 40) - 20), across(std::cos(i) * 20, std::sin(i) * 20);
    const glm::vec2 down(-across.y, across.x);
    const float alpha = float(i % 5) / 4;
    sparks.push_back({texture.get(),
                      {{at, at + across, at + across + down, at + down}},
                      {{{0, 0}, {60, 0}, {60, 59}, {0, 59}}},
                      {alpha * 0.9f, alpha * 0.5f, alpha * 0.7f, i % 3 ? alpha : 0},
                      i % 7 ? whole : PixelRect{20, 40, 250, 380}});
  }
  const auto draw = [&](int clears) {
    DrawList quads(clears, clear);
    quads.insert(quads.end(), sparks.begin(), sparks.end());
    Image image(Width, Height, 0x12345678);
    std::mutex mutex;
    std::vector<std::pair<int, int>> bands;
    // Bands may finish on several threads at once and in any order, hence the lock here and the
    // sort below.
    Composite(quads, {image.pixels.data(), Width, Height, Width}, [&](int top, int bottom) {
      const std::lock_guard lock(mutex);
      bands.emplace_back(top, bottom);
    });
    std::ranges::sort(bands);
    // Each top must equal the bottom before it, starting from 0, so the bands leave no gap and no
    // overlap.
    for (int row = 0; const auto& [top, bottom] : bands) EXPECT_EQ(top, std::exchange(row, bottom));
    EXPECT_EQ(bands.back().second, Height);
    return std::pair(image, bands.size());
  };
  const auto [light, lightBands] = draw(0);
  const auto [busy, busyBands] = draw(40);
  EXPECT_EQ(lightBands, 1u);
  EXPECT_GT(busyBands, 4u);
  EXPECT_EQ(busy.pixels, light.pixels);
  // Two blank images would match as well, so both black and coloured pixels must be plentiful
  // among the 150,000. Opaque black also shows that the image's first fill was replaced.
  const auto black = std::ranges::count(light.pixels, 0xff000000u);
  EXPECT_GT(black, 20'000);
  EXPECT_GT(light.pixels.size() - black, 20'000u);
}

// Puts a bar wherever the baseline changes, except before the first glyph, whose baseline may
// differ from the starting 0. Spaces are glyphs and stay at the line's end.
std::string Lines(std::string_view text, float width) {
  std::string lines;
  float baseline = 0;
  for (const auto& glyph : LayOutText(text, {.size = 20, .box = {width, 0}, .wrap = true}).glyphs) {
    if (std::exchange(baseline, glyph.pen.y) != glyph.pen.y && !lines.empty()) lines += '|';
    lines += utf8::Encode(glyph.code);
  }
  return lines;
}

TEST(TextLayouts, BreakByTheRulesOfEachLanguage) {
  EXPECT_EQ(Lines("feed the cats\nnow", 100), "feed the |cats|now");
  EXPECT_EQ(Lines("mmm", 1), "m|m|m");

  // Japanese, 20 units a character: no line begins with a small kana, a long vowel or closing punctuation, none ends
  // with opening punctuation, and where a phrase ends late enough in the line, the line ends with it.
  const struct {
    const char* text;
    float width;
    const char* lines;
  } japanese[] = {
      {"ねこです。いぬ", 80, "ねこで|す。いぬ"},
      {"ゲームデータ", 80, "ゲーム|データ"},
      {"ねこちゃん", 60, "ねこ|ちゃん"},
      {"ねこ～ねこ", 40, "ね|こ～|ねこ"},
      {"いぬのうた「ねこ」", 120, "いぬのうた|「ねこ」"},
      {"縦消しブロックに", 100, "縦消し|ブロックに"},
      {"着せ替えのチュートリアルを始めるよ。", 300, "着せ替えのチュートリアルを|始めるよ。"},
      {"ね色いぬねこ", 100, "ね色いぬね|こ"},
      {"ネコ缶を3個ゲット", 120, "ネコ缶を|3個ゲット"},
  };
  // At width 80 four characters fit, but 。 may not begin a line, so す moves down with it. At width
  // 100 five fit: a phrase ending after three ends the line, one ending after the first is too
  // early and the line fills up.
  for (const auto& [text, width, lines] : japanese) EXPECT_EQ(Lines(text, width), lines) << text;
}

TEST(TextLayouts, ShrinkToFitAndReadMarkup) {
  // Ten characters at 20 units need 200, twice the box, so the size halves.
  const TextLayout shrunk = LayOutText("あいうえおかきくけこ", {.size = 20, .box = {100, 0}, .shrink = true});
  EXPECT_EQ(shrunk.size, 10);
  // Ending the first line with its phrase would take a third line, which the box has no room for.
  const TextLayout two =
      LayOutText("あいう色いぬねこあい", {.size = 20, .box = {100, 45}, .wrap = true, .shrink = true});
  // Five characters fit a line. Breaking after the third would make lines of 3, 5 and 2; filling
  // makes 5 and 5, so glyph 5 starts the second line.
  EXPECT_EQ(two.size, 20);
  EXPECT_EQ(two.glyphs[5].pen.x, 0);

  // Colours nest: [-] returns from blue to red, then to no colour, and one [-] too many does
  // nothing. The optional last pair of digits is alpha: 80 is 128 of 255.
  const auto glyphs = LayOutText("[FF0000]a[0000FF80][s]b[/s][-]c[-][-]d", {}).glyphs;
  ASSERT_EQ(glyphs.size(), 4u);
  EXPECT_EQ(glyphs[1].color, glm::vec4(0, 0, 1, 128 / 255.f));
  EXPECT_TRUE(glyphs[1].struck && !glyphs[2].struck);
  EXPECT_EQ(glyphs[2].color, glm::vec4(1, 0, 0, 1));
  EXPECT_FALSE(glyphs[3].color);
  EXPECT_EQ(StripMarkup("[2222FF][Event] [12"), "[Event] [12");
}

}  // namespace
}  // namespace engine
