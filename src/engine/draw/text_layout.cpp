#include "engine/draw/text_layout.h"

#include <linebreak.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/text/utf8.h"

namespace engine {
namespace {

using Glyphs = std::vector<TextLayout::Glyph>;

constexpr float MiddleHeight = 0.37f;  // Of capitals and kana above the baseline, in ems.
constexpr float ShrinkForWord = 0.7f;  // A word that is still too long at this share of the size is split.
constexpr float SmallestSize = 4, ShrinkStep = 0.5f, Tolerance = 0.01f;

std::optional<glm::vec4> ParseColor(std::string_view tag) {
  uint32_t value = 0;
  const char* end = tag.data() + tag.size();
  if ((tag.size() != 6 && tag.size() != 8) || std::from_chars(tag.data(), end, value, 16).ptr != end) return {};
  if (tag.size() == 6) value = value << 8 | 255;
  return glm::vec4(value >> 24, value >> 16 & 255, value >> 8 & 255, value & 255) / 255.f;
}

Glyphs Parse(std::string_view text, bool markup) {
  Glyphs glyphs;
  std::vector<std::optional<glm::vec4>> colors{std::nullopt};
  bool struck = false;
  const auto apply = [&](std::string_view tag) {
    if (tag == "s" || tag == "/s") {
      struck = tag == "s";
    } else if (tag == "-") {
      if (colors.size() > 1) colors.pop_back();
    } else if (const auto color = ParseColor(tag)) {
      colors.push_back(color);
    } else {
      return false;
    }
    return true;
  };
  for (size_t at = 0; at < text.size();) {
    const size_t close = markup && text[at] == '[' ? text.find(']', at) : text.npos;
    if (close != text.npos && apply(text.substr(at + 1, close - at - 1))) {
      at = close + 1;
    } else if (const char32_t code = utf8::Next(text, at); code != U'\r') {
      glyphs.push_back({code, {}, 0, colors.back(), struck});
    }
  }
  return glyphs;
}

// Small kana, the long vowel mark and the wave dash lean on the character before, so no line may begin with one. The
// line breaker's own tables let a line begin with them.
constexpr std::pair<char32_t, char32_t> Leaning[] = {
    {0x3041, 0x3041}, {0x3043, 0x3043}, {0x3045, 0x3045}, {0x3047, 0x3047}, {0x3049, 0x3049}, {0x3063, 0x3063},
    {0x3083, 0x3083}, {0x3085, 0x3085}, {0x3087, 0x3087}, {0x308E, 0x308E}, {0x3095, 0x3096}, {0x30A1, 0x30A1},
    {0x30A3, 0x30A3}, {0x30A5, 0x30A5}, {0x30A7, 0x30A7}, {0x30A9, 0x30A9}, {0x30C3, 0x30C3}, {0x30E3, 0x30E3},
    {0x30E5, 0x30E5}, {0x30E7, 0x30E7}, {0x30EE, 0x30EE}, {0x30F5, 0x30F6}, {0x30FC, 0x30FC}, {0x31F0, 0x31FF},
    {0xFF5E, 0xFF5E}, {0xFF67, 0xFF70}};

enum class Script { Other, Gap, Hiragana, Katakana, Kanji };  // a gap is a space or punctuation

constexpr struct {
  char32_t first, last;
  Script script;
} Scripts[] = {
    {0x3005, 0x3005, Script::Kanji},    {0x3007, 0x3007, Script::Kanji},    {0x3041, 0x309F, Script::Hiragana},
    {0x30A0, 0x30FF, Script::Katakana}, {0x31F0, 0x31FF, Script::Katakana}, {0x3400, 0x4DBF, Script::Kanji},
    {0x4E00, 0x9FFF, Script::Kanji},    {0xF900, 0xFAFF, Script::Kanji},    {0xFF66, 0xFF9F, Script::Katakana},
    {0x3000, 0x303F, Script::Gap},      {0xFF01, 0xFF0F, Script::Gap},      {0xFF1A, 0xFF20, Script::Gap},
    {0xFF3B, 0xFF40, Script::Gap},      {0xFF5B, 0xFF65, Script::Gap},      {0x2000, 0x206F, Script::Gap}};

bool Leans(char32_t code) {
  return std::ranges::any_of(Leaning, [&](const auto& range) { return code >= range.first && code <= range.second; });
}

Script ScriptOf(char32_t code) {
  if (code < 0x80) return std::isalnum(static_cast<int>(code)) ? Script::Other : Script::Gap;
  for (const auto& range : Scripts) {
    if (code >= range.first && code <= range.last) return range.script;
  }
  return Script::Other;
}

// Japanese has no spaces, and may break between any two characters; but a phrase mostly ends at punctuation, or where
// its particle or ending (hiragana) meets the next word, and a line that ends there keeps its words whole. A number or
// a Latin word in Japanese belongs with the kana and kanji about it.
bool EndsPhrase(char32_t before, char32_t after) {
  const Script left = ScriptOf(before), right = ScriptOf(after);
  return left == Script::Gap || right == Script::Gap || (left == Script::Other && right == Script::Other) ||
         (left == Script::Hiragana && right != Script::Hiragana);
}

enum Break : char { NoBreak, InPhrase, AfterPhrase };

// For each glyph, whether a line may end after it, and whether a phrase does.
std::vector<char> FindBreaks(const Glyphs& glyphs) {
  std::vector<utf32_t> codes;
  for (const auto& glyph : glyphs) codes.push_back(glyph.code);
  std::vector<char> breaks(codes.size());
  set_linebreaks_utf32(codes.data(), codes.size(), "ja-strict", breaks.data());
  for (size_t i = 0; i < breaks.size(); ++i) {
    const bool may =
        breaks[i] == LINEBREAK_ALLOWBREAK && !(i + 1 < codes.size() && codes[i] != U' ' && Leans(codes[i + 1]));
    breaks[i] = !may ? NoBreak : i + 1 < codes.size() && !EndsPhrase(codes[i], codes[i + 1]) ? InPhrase : AfterPhrase;
  }
  return breaks;
}

struct Block {
  struct Line {
    size_t first, end;
    float width;
  };

  std::vector<Line> lines;
  glm::vec2 extent{0};
  bool splitsWord = false;
};

// A line breaks where its phrase ends, if that leaves it at least this share of the box; otherwise at its last chance.
constexpr float ShortestPhraseLine = 0.5f;

Block BreakLines(const Glyphs& glyphs, const std::vector<char>& breaks, const TextFormat& format, float size,
                 bool byPhrase) {
  Block block;
  for (size_t first = 0; first <= glyphs.size();) {
    Block::Line line{first, first, 0}, atLastBreak = line, atLastPhrase = line;
    bool full = false;
    for (float pen = 0; line.end < glyphs.size() && glyphs[line.end].code != U'\n'; ++line.end) {
      pen += glyphs[line.end].advance * size;
      if (glyphs[line.end].code != U' ') {  // Spaces may hang past the edge.
        full = !breaks.empty() && pen > format.box.x + Tolerance && line.end > first;
        if (full) break;
        line.width = pen;
      }
      pen += format.letterSpacing;
      if (!breaks.empty() && breaks[line.end] != NoBreak) atLastBreak = {first, line.end + 1, line.width};
      if (!breaks.empty() && breaks[line.end] == AfterPhrase) atLastPhrase = atLastBreak;
    }
    if (full && byPhrase && atLastPhrase.end > first && atLastPhrase.width >= format.box.x * ShortestPhraseLine) {
      line = atLastPhrase;
    } else if (full && atLastBreak.end > first) {
      line = atLastBreak;
    } else if (full) {
      block.splitsWord = true;
    }
    block.lines.push_back(line);
    block.extent.x = std::max(block.extent.x, line.width);
    first = full ? line.end : line.end + 1;
  }
  block.extent.y = size * (1 + format.lineHeight * float(block.lines.size() - 1));
  return block;
}

bool Fits(const Block& block, const TextFormat& format, float size) {
  const glm::vec2 box = format.box;
  return !(block.splitsWord && size > format.size * ShrinkForWord) &&
         (box.x <= 0 || block.extent.x <= box.x + Tolerance) && (box.y <= 0 || block.extent.y <= box.y + Tolerance);
}

}  // namespace

TextLayout LayOutText(std::string_view text, const TextFormat& format) {
  TextLayout layout{.glyphs = Parse(text, format.markup), .size = format.size, .weight = format.weight};
  Glyphs& glyphs = layout.glyphs;
  for (auto& glyph : glyphs) glyph.advance = Font::Get(format.weight).Advance(glyph.code);

  const std::vector<char> breaks =
      format.wrap && format.box.x > 0 && !glyphs.empty() ? FindBreaks(glyphs) : std::vector<char>{};
  // Whole phrases, unless the lines that they take no longer fit where lines broken anywhere would.
  const auto breakLines = [&] {
    Block byPhrase = BreakLines(glyphs, breaks, format, layout.size, true);
    if (Fits(byPhrase, format, layout.size)) return byPhrase;
    Block anywhere = BreakLines(glyphs, breaks, format, layout.size, false);
    return Fits(anywhere, format, layout.size) ? anywhere : byPhrase;
  };
  Block block = breakLines();
  while (format.shrink && !Fits(block, format, layout.size) && layout.size > SmallestSize) {
    layout.size -= ShrinkStep;
    block = breakLines();
  }

  layout.extent = block.extent;
  float baseline = layout.size * (0.5f + MiddleHeight);
  for (const Block::Line& line : block.lines) {
    float x = (block.extent.x - line.width) * format.align;
    for (size_t i = line.first; i < line.end; ++i) {
      glyphs[i].pen = {x, baseline};
      glyphs[i].advance = glyphs[i].advance * layout.size + format.letterSpacing;
      x += glyphs[i].advance;
    }
    layout.end = {x, baseline};
    baseline += layout.size * format.lineHeight;
  }
  std::erase_if(glyphs, [](const auto& glyph) { return glyph.code < U' '; });
  return layout;
}

std::string StripMarkup(std::string_view text) {
  std::string plain;
  for (const auto& glyph : Parse(text, true)) plain += utf8::Encode(glyph.code);
  return plain;
}

}  // namespace engine
