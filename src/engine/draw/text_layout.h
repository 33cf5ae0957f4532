// Sets a text in lines. With markup on, [RRGGBB] and [RRGGBBAA] begin a colour, [-] returns to the one before, and
// [s] and [/s] enclose struck-out text; any other bracket is printed.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/art/font.h"

namespace engine {

struct TextFormat {
  float size = 20;
  FontWeight weight = FontWeight::ExtraBold;
  glm::vec2 box{0};     // The room for the text; 0 is no limit.
  bool wrap = false;    // Break lines at the box's width.
  bool shrink = false;  // Lower the size until the text fits the box.
  bool markup = true;
  float align = 0.5f;        // Of lines within the block: 0 left, 1 right.
  float lineHeight = 1.25f;  // From baseline to baseline, in ems.
  float letterSpacing = 0;

  bool operator==(const TextFormat&) const = default;
};

struct TextLayout {
  struct Glyph {
    char32_t code;
    glm::vec2 pen;  // On the baseline, from the block's top left, y down.
    float advance;
    std::optional<glm::vec4> color;  // From markup.
    bool struck;
  };

  std::vector<Glyph> glyphs;
  glm::vec2 extent{0};
  glm::vec2 end{0};  // The pen after the last glyph.
  float size = 0;    // After shrinking.
  FontWeight weight = FontWeight::ExtraBold;
};

TextLayout LayOutText(std::string_view text, const TextFormat& format);
std::string StripMarkup(std::string_view text);

}  // namespace engine
