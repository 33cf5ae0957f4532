/*
 * Loads an SVG, turns its text into letter outlines and yields pixels a strip of rows at a time.
 * The constructor parses the source and reads size, margins and the upright mark from the root.
 * Contents works on a copy, whereas Prepare rewrites the held document and takes the view box off
 * its root, so an Svg is good for one Prepare. The Bands it returns owns the serialised text and
 * no longer needs the Svg.
 */
#include "engine/art/svg.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <pugixml.hpp>
#include <sstream>

#include "engine/art/expression.h"
#include "engine/art/font.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"

namespace engine::art {
namespace {

// Raw format adds no indentation or line breaks; Prepare relies on the text beginning with the
// element's own tag.
std::string Serialise(pugi::xml_node node) {
  std::ostringstream text;
  node.print(text, "", pugi::format_raw);
  return text.str();
}

// Removing first keeps the attribute single, since append_attribute does not look for one of the
// same name.
void Set(pugi::xml_node node, const char* name, const std::string& value) {
  node.remove_attribute(name);
  node.append_attribute(name) = value.c_str();
}

// Climbs to the nearest element that has the attribute. Above the root the node is null and so is
// the attribute, and as_float then gives its default.
pugi::xml_attribute Inherited(pugi::xml_node node, const char* name) {
  while (node && !node.attribute(name)) node = node.parent();
  return node.attribute(name);
}

std::string TextPath(pugi::xml_node text) {
  static std::mutex fontInUse;
  const std::scoped_lock lock(fontInUse);
  Font& font = Font::Get();
  const std::u32string codes = utf8::Decode(text.text().get());
  float size = Inherited(text, "font-size").as_float(16), spacing = Inherited(text, "letter-spacing").as_float();
  // Starts one gap short, as n letters have n - 1 gaps: three letters 10 wide with a spacing of 2
  // come to -2 + 3 * 12 = 34.
  float width = -spacing;
  for (char32_t code : codes) width += font.Advance(code) * size + spacing;

  float y = text.attribute("y").as_float();
  if (const float limit = text.attribute("data-max-width").as_float(); limit > 0 && width > limit) {
    constexpr float MiddleHeight = 0.37f;  // Shrinking about the letters' middle keeps them centred on their plate.
    const float shrink = limit / width;
    // With size 20, width 100 and limit 50, y rises by 20 * 0.5 * 0.37 = 3.7. The middle lay 7.4
    // above the old baseline and lies 3.7 above the new one, so it has not moved.
    y -= size * (1 - shrink) * MiddleHeight;
    size *= shrink;
    spacing *= shrink;
    width = limit;
  }
  const std::string_view anchor = Inherited(text, "text-anchor").value();
  float x = text.attribute("x").as_float() - (anchor == "middle" ? width / 2 : anchor == "end" ? width : 0);
  std::string path;
  for (char32_t code : codes) {
    path += font.Path(code, x, y, size);
    x += font.Advance(code) * size + spacing;
  }
  return path;
}

// Turns a <text> into a group with the same attributes: the stroke first, then the fill over it.
void Outline(pugi::xml_node text) {
  // Must come before the children go, because the letters are read from them.
  const std::string path = TextPath(text);
  text.remove_children();
  text.set_name("g");
  Set(text, "stroke-linejoin", "round");
  for (const char* unpainted : {"fill", "stroke"}) {
    pugi::xml_node layer = text.append_child("path");
    Set(layer, unpainted, "none");
    Set(layer, "d", path);
  }
}

}  // namespace

Svg::Svg(const std::string& source) : document_(std::make_unique<pugi::xml_document>()) {
  if (const auto parsed = document_->load_string(source.c_str()); !parsed) {
    const size_t from = std::clamp<ptrdiff_t>(parsed.offset - 60, 0, std::ssize(source));
    throw Error(fmt::format("{} near `{}`", parsed.description(), source.substr(from, 100)));
  }
  pugi::xml_node root = document_->child("svg");
  metrics_.width = root.attribute("width").as_float();
  metrics_.height = root.attribute("height").as_float();
  // Written as a negation so that a NaN size is refused too.
  if (!(metrics_.width > 0 && metrics_.height > 0)) throw Error("no <svg> root with a width and a height");
  if (!root.attribute("viewBox")) Set(root, "viewBox", fmt::format("0 0 {} {}", metrics_.width, metrics_.height));
  std::istringstream slice(root.attribute("data-slice").value());
  // Margins are parted by spaces. Those that are missing stay 0, so without the attribute the
  // sprite is not sliced.
  for (float& margin : metrics_.slice) slice >> margin;
  metrics_.upright = root.attribute("data-upright").as_bool();
}

Svg::~Svg() = default;

std::string Svg::Contents() {
  pugi::xml_document copy;
  pugi::xml_node group = copy.append_copy(document_->child("svg"));
  group.set_name("g");
  for (const char* name : {"xmlns", "width", "height", "viewBox", "data-slice", "data-upright"}) {
    group.remove_attribute(name);
  }
  return Serialise(group);
}

Bands Svg::Prepare(int width, int height, bool mirrored) {
  for (const pugi::xpath_node& text : document_->select_nodes("//text")) Outline(text.node());
  pugi::xml_node root = document_->child("svg");
  std::array<double, 4> view{};
  std::istringstream numbers(ReplaceAll(root.attribute("viewBox").value(), ",", " "));
  for (double& number : view) numbers >> number;
  if (mirrored) {
    for (const pugi::xpath_node& part : document_->select_nodes("//*[@data-upright]")) {
      pugi::xml_node node = part.node();
      if (node == root) continue;
      // Added at the end, the flip acts before the part's own placement, so it turns about x = 0
      // of the part's own coordinates.
      Set(node, "transform", std::string(node.attribute("transform").value()) + " scale(-1 1)");
    }
    pugi::xml_node turned = root.prepend_child("g");
    // Maps x to 2 * left + width - x: in a view box from 0 to 100, 10 goes to 90.
    Set(turned, "transform", fmt::format("matrix(-1 0 0 1 {} 0)", 2 * view[0] + view[2]));
    while (turned.next_sibling()) turned.append_move(turned.next_sibling());
  }
  // Each band writes its own four, and an attribute given twice would make the text malformed.
  for (const char* name : {"width", "height", "viewBox", "preserveAspectRatio"}) root.remove_attribute(name);

  // A band is the same drawing, seen through a lower view box.
  return [=, rest = Serialise(root).substr(std::strlen("<svg"))](int top, int rows) {
    // View box units per pixel row. A view 50 high on 200 rows gives 0.25, so 20 rows from row 40
    // see y from 10 to 15.
    const double unit = view[3] / height;
    auto image = Image::Decode(
        fmt::format(R"(<svg width="{}" height="{}" viewBox="{} {:.6f} {} {:.6f}" preserveAspectRatio="none"{})", width,
                    rows, view[0], view[1] + top * unit, view[2], rows * unit, rest));
    if (!image) throw Error("the SVG reader refused the drawing");
    return image->width == width && image->height == rows ? std::move(*image) : image->Resized(width, rows);
  };
}

Bands BandsOf(Image image) {
  // The closure owns the picture. The rows asked for must lie inside it, as nothing here checks
  // them.
  return [image = std::move(image)](int top, int rows) {
    Image band(image.width, rows);
    std::copy(image.Row(top), image.Row(top + rows), band.Row(0));
    return band;
  };
}

}  // namespace engine::art
