#include "engine/art/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/text/strings.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// All four channels times factor / 255, rounded.
uint32_t Scaled(uint32_t pixel, uint32_t factor) {
  const uint32_t even = (pixel & 0xff00ff) * factor + 0x800080, odd = (pixel >> 8 & 0xff00ff) * factor + 0x800080;
  return ((even + (even >> 8 & 0xff00ff)) >> 8 & 0xff00ff) | ((odd + (odd >> 8 & 0xff00ff)) & 0xff00ff00);
}

// Resamples the rows through a tent filter and writes them as columns, so that two calls resize both ways.
Image ResampleAndTranspose(const Image& source, int length) {
  Image result(source.height, length);
  const float step = float(source.width) / float(length), radius = std::max(step, 1.f);
  for (int i = 0; i < length; ++i) {
    const float centre = (float(i) + 0.5f) * step - 0.5f;
    const int first = std::max(0, int(std::ceil(centre - radius))),
              last = std::min(source.width - 1, int(centre + radius));
    for (int y = 0; y < source.height; ++y) {
      float sums[4] = {}, total = 0;
      for (int x = first; x <= last; ++x) {
        const float weight = radius - std::abs(float(x) - centre);
        total += weight;
        for (int c = 0; c < 4; ++c) sums[c] += weight * float(source.Row(y)[x] >> c * 8 & 255);
      }
      for (int c = 0; c < 4; ++c) result.Row(i)[y] |= uint32_t(sums[c] / total + 0.5f) << c * 8;
    }
  }
  return result;
}

// A length in pixels, as the SVG reader takes it: a number and perhaps "px", without entities.
std::optional<double> Length(std::string_view text) {
  if (text.ends_with("px")) text.remove_suffix(2);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0) return {};
  return value;
}

struct Size {
  double width = 0, height = 0;
};

// The SVG reader keeps the memory of a drawing that turns out to have no size, as a download cut short in its first
// tag does, so such a drawing must not reach it. It takes every size that any <svg> gives, the nested ones' too, so
// the drawing is as large as the largest of them.
std::optional<Size> SvgSize(const pugi::xml_document& document) {
  const pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "svg" || !root.attribute("width") || !root.attribute("height")) return {};
  Size size;
  for (const pugi::xpath_node& svg : document.select_nodes("//svg")) {
    for (const pugi::xml_attribute& attribute : svg.node().attributes()) {
      const std::string_view name = attribute.name();
      if (name != "width" && name != "height") continue;
      const std::optional<double> length = Length(attribute.value());
      if (!length) return {};
      double& side = name == "width" ? size.width : size.height;
      side = std::max(side, *length);
    }
  }
  return size;
}

std::optional<Size> SvgSize(std::string_view bytes) {
  pugi::xml_document document;
  if (!document.load_buffer(bytes.data(), bytes.size(), pugi::parse_minimal)) return {};
  return SvgSize(document);
}

// What drawing costs the SVG reader, in pixels touched: each shape may cover the whole picture, once for its fill and
// once for its stroke; each number in its outline may begin an edge that crosses every row, and a round end or join
// as wide as the picture; each curve is flattened into as many as a thousand edges, each with its joins; and every
// element is read and kept. At each of its rows of samples the reader also puts the edges that the row meets in order
// along it by swapping neighbours, those of a shape's fill apart from those of its stroke, and edges that cross one
// another take it as many passes over them as there are: so a shape costs, at every row of samples, the square of
// how often its fill can meet one row, and if it has a line, that of how often its stroke can. A budget of a third of
// a second or so: the icons that servers send cost less than a twentieth of it.
constexpr double SvgWorkBudget = double(1 << 25);
constexpr double ElementWork = 1024, EdgesPerCoordinate = 8, CurveWork = 1024 * 8;
// How finely the SVG reader draws the round ends and joins of a line, in pixels.
constexpr double StrokeTolerance = 0.25;
// The rows of samples that the SVG reader takes for a row of pixels, and what one step of putting edges in order costs
// against a pixel drawn: about a fifth, taken as a quarter.
constexpr double SamplesPerRow = 5, SortStepWork = 0.25;
// A shape painted by a gradient, for its fill and its line each, has the SVG reader look its gradient up by name among
// all of them and keep a copy of every stop it has until the picture is drawn; a step of the look-up costs about a
// pixel drawn, a stop kept eight bytes, so both are counted at four pixels, which keeps what any drawing that passes
// holds of them to a few tens of megabytes.
constexpr double GradientWork = 4;

// What an outline draws: its curves, and how often the edges of its fill and of its stroke can meet one row at most.
struct Outline {
  double numbers = 0, curves = 0, fill = 0, stroke = 0;
  Outline& operator+=(const Outline& other) {
    numbers += other.numbers, curves += other.curves, fill += other.fill, stroke += other.stroke;
    return *this;
  }
};

// What each element draws before its outline adds any: the basic shapes as the SVG reader draws them, with four
// curves for a circle, an ellipse or a rectangle's rounded corners. Those three are convex, so their fill meets a row
// twice, the outside of their stroke twice, and its inside, where the line is wider than a corner is round, loops
// back no more often than a curve of the eighth degree meets a line.
std::optional<Outline> ShapeOutline(std::string_view name) {
  constexpr std::pair<std::string_view, Outline> Shapes[] = {
      {"rect", {0, 4, 2, 10}},
      {"circle", {0, 4, 2, 10}},
      {"ellipse", {0, 4, 2, 10}},
      {"line", {0, 0, 2, 6}},
      {"polyline", {0, 0, 1, 4}},
      {"polygon", {0, 0, 1, 4}},
      {"path", {}},
  };
  const auto found = std::ranges::find(Shapes, name, &std::pair<std::string_view, Outline>::first);
  if (found == std::end(Shapes)) return {};
  return found->second;
}

// The numbers in a list, started where the SVG reader starts them: at a sign, at a second '.', or after an exponent,
// so ".1.9-2e3" is three.
std::vector<std::string_view> Numbers(std::string_view text) {
  std::vector<std::string_view> numbers;
  const auto digit = [&](size_t i) { return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); };
  const auto digits = [&](size_t i) {
    while (digit(i)) ++i;
    return i;
  };
  for (size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (!digit(at) && c != '.' && c != '-' && c != '+') {
      ++at;
      continue;
    }
    size_t end = at + (c == '-' || c == '+');
    end = digits(end);
    if (end < text.size() && text[end] == '.') end = digits(end + 1);
    // An exponent's mark takes its sign along even with no digit after it: "1e-,4" is two numbers, not three.
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
      const size_t exponent = end + 1 + (end + 1 < text.size() && (text[end + 1] == '-' || text[end + 1] == '+'));
      end = digits(exponent);
    }
    numbers.push_back(text.substr(at, std::max(end, at + 1) - at));
    at = std::max(end, at + 1);
  }
  return numbers;
}

// The SVG reader reads a number of more digits than these as far smaller than it is, so such a number is refused
// rather than guessed at where it sets how far the drawing is stretched or how wide its lines are; in a shape's
// outline it only moves a point a little, and drawings written at full precision have them.
constexpr size_t MostDigits = 17;

bool SetsStretchOrWidth(std::string_view attribute) {
  constexpr std::string_view Names[] = {"viewBox", "width", "height", "transform", "stroke-width", "style"};
  return std::ranges::find(Names, attribute) != std::end(Names);
}

size_t LongestDigits(std::string_view text) {
  size_t longest = 0, run = 0;
  for (const char c : text)
    longest = std::max(longest, run = std::isdigit(static_cast<unsigned char>(c)) ? run + 1 : 0);
  return longest;
}

double Number(std::string_view text) { return std::strtod(std::string(text).c_str(), nullptr); }

// What each number of an outline draws, by the command it belongs to: each curve command takes a fixed count of
// numbers, and an arc is drawn as up to five cubic curves. Its pieces each end in a join or an end of the line; a
// point that is moved to begins a piece, and an edge that closes the part it begins when nothing else does. A curve's
// height turns back at most once for each power of it, and flattening it into edges keeps each stretch between the
// turns on one side of the row, so a line meets a row once, a quadratic curve twice and a cubic three times; a cubic
// that draws a quarter of an ellipse or less bends one way only, and meets it twice. A command that the SVG reader
// does not know is taken at the worst.
struct Command {
  char letter;
  double curves, crossings, pieces;  // for each number
};
constexpr Command Commands[] = {
    {'m', 0, 1. / 2, 1. / 2},
    {'l', 0, 1. / 2, 1. / 2},
    {'h', 0, 1, 1},
    {'v', 0, 1, 1},
    {'c', 1. / 6, 3. / 6, 1. / 6},
    {'s', 1. / 4, 3. / 4, 1. / 4},
    {'q', 1. / 4, 2. / 4, 1. / 4},
    {'t', 1. / 2, 2. / 2, 1. / 2},
    {'a', 5. / 7, 5 * 2. / 7, 5. / 7},
};
constexpr Command UnknownCommand{'?', 0, 5 * 2. / 7, 1};

Command CommandFor(char letter) {
  const auto found = std::ranges::find(Commands, letter, &Command::letter);
  return found != std::end(Commands) ? *found : UnknownCommand;
}

// An outline's numbers, started as Numbers starts them; those before any command draw as the first one does. Its
// stroke meets a row on both sides of the outline, and at most twice more for each join and end: on the inside of a
// turn, where the two sides' edges overlap.
Outline OutlineOf(std::string_view data, Command first) {
  Command command = first;
  double curves = 0, crossings = 0, pieces = 0, numbers = 0;
  size_t at = 0;
  const auto commandsUpTo = [&](const char* end) {
    for (; data.data() + at < end; ++at) {
      const char c = char(std::tolower(static_cast<unsigned char>(data[at])));
      if (!std::isalpha(static_cast<unsigned char>(c)) || c == 'e') continue;
      // A close draws the edge back to where its part began, and what follows may go on from there without a move.
      if (c == 'z') crossings += 1, pieces += 1;
      command = CommandFor(c);
    }
  };
  for (const std::string_view number : Numbers(data)) {
    commandsUpTo(number.data());
    at = size_t(number.data() + number.size() - data.data());
    numbers += 1, curves += command.curves, crossings += command.crossings, pieces += command.pieces;
  }
  commandsUpTo(data.data() + data.size());
  crossings = std::ceil(crossings), pieces = std::ceil(pieces);
  return Outline{numbers, std::ceil(curves), crossings, 2 * crossings + 2 * pieces};
}

// How many numbers each step of a transform takes.
constexpr struct {
  std::string_view name;
  size_t fewest, most;
} StepNumbers[] = {{"matrix", 6, 6}, {"translate", 1, 2}, {"scale", 1, 2},
                   {"rotate", 1, 3}, {"skewX", 1, 1},     {"skewY", 1, 1}};

// How much a transform may stretch a line's width at most: the product of each step's largest stretch, bounded by
// the root of its squared entries.
double Stretch(std::string_view transform) {
  constexpr double Degree = 3.14159265358979323846 / 180;
  double stretch = 1;
  for (size_t at = 0; at < transform.size();) {
    const size_t open = transform.find('(', at), close = transform.find(')', open);
    // What is not a step as this reads one may still be one to the SVG reader, at a stretch unknown.
    if (open == std::string_view::npos || close == std::string_view::npos)
      return transform.find_first_not_of(" \t\n\r,", at) == std::string_view::npos ? stretch : HUGE_VAL;
    const std::string_view name = Trim(transform.substr(at, open - at)),
                           inside = transform.substr(open + 1, close - open - 1);
    // A step that holds a name of its own is read on from there by the SVG reader, which applies what it finds.
    if (std::ranges::any_of(inside,
                            [](char c) { return std::isalpha(static_cast<unsigned char>(c)) && c != 'e' && c != 'E'; }))
      return HUGE_VAL;
    std::vector<double> args;
    for (const std::string_view number : Numbers(inside)) args.push_back(Number(number));
    at = close + 1;
    const auto arg = [&](size_t i, double otherwise) { return i < args.size() ? args[i] : otherwise; };
    // A step of more or fewer numbers than it takes is drawn by the SVG reader otherwise than it reads, perhaps not at
    // all, so what it seems to squeeze may not be squeezed.
    for (const auto& [known, fewest, most] : StepNumbers) {
      if (name.find(known) != std::string_view::npos && (args.size() < fewest || args.size() > most)) return HUGE_VAL;
    }
    // The SVG reader takes a step by a name that its text begins with, wherever it begins: a name that holds one
    // is taken as it, and at the largest of those it holds.
    const auto holds = [&](std::string_view known) { return name.find(known) != std::string_view::npos; };
    double step = 1;
    if (holds("matrix")) step = std::hypot(std::hypot(arg(0, 1), arg(1, 0)), std::hypot(arg(2, 0), arg(3, 1)));
    if (holds("scale")) step = std::max(step, std::hypot(arg(0, 1), arg(1, arg(0, 1))));
    if (holds("skewX") || holds("skewY"))
      step = std::max(step, std::hypot(std::sqrt(2.), std::tan(arg(0, 0) * Degree)));
    stretch *= std::isfinite(step) ? step : HUGE_VAL;
  }
  return stretch;
}

// A line's width as the SVG reader takes it, in user units, at 96 pixels an inch; a unit this does not know is taken
// at an inch, and a width that this cannot read, or one in letters, whose font size this does not follow, at no bound.
double Width(std::string_view text) {
  constexpr std::pair<std::string_view, double> Units[] = {{"", 1},    {"px", 1},         {"pt", 96. / 72},
                                                           {"pc", 16}, {"mm", 96 / 25.4}, {"cm", 96 / 2.54},
                                                           {"in", 96}, {"em", HUGE_VAL},  {"ex", HUGE_VAL}};
  text = Trim(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc()) return HUGE_VAL;
  const std::string_view unit = Trim(text.substr(size_t(end - text.data())));
  const auto known = std::ranges::find(Units, unit, &std::pair<std::string_view, double>::first);
  return std::abs(value) * (known != std::end(Units) ? known->second : 96);
}

// How much the picture's view box stretches what is drawn in it, at most: the SVG reader takes any <svg>'s box, and
// without one scales what it draws from any <svg>'s own size to the picture's size as drawn.
double ViewStretch(const pugi::xml_document& document, Size size) {
  // It draws at whole pixels, so a drawing smaller than one is stretched to it.
  const double longest = std::ceil(std::max(size.width, size.height));
  double stretch = 1;
  const auto stretchTo = [&](double side) {
    if (side > 0) stretch = std::max(stretch, longest / side);
  };
  for (const pugi::xpath_node& svg : document.select_nodes("//svg")) {
    const std::vector<std::string_view> box = Numbers(svg.node().attribute("viewBox").value());
    for (size_t i = 2; i < std::min<size_t>(box.size(), 4); ++i) stretchTo(std::abs(Number(box[i])));
    for (const char* name : {"width", "height"}) {
      if (const pugi::xml_attribute side = svg.node().attribute(name)) stretchTo(Length(side.value()).value_or(0));
    }
  }
  return stretch;
}

// Each declaration of a style, as it stands between its semicolons: a style may hold millions, so none is copied.
template <class Visit>
void ForEachDeclaration(std::string_view style, const Visit& visit) {
  for (size_t end;; style.remove_prefix(end + 1)) {
    end = std::min(style.find(';'), style.size());
    visit(style.substr(0, end));
    if (end == style.size()) return;
  }
}

// The SVG reader takes the last of an attribute given twice, a pattern of dashes from a style sheet, and each dash as
// a stroke of its own, so a fine enough pattern on a long enough line costs without bound. What goes on to it keeps
// the first of each attribute, no style sheet and no dashes: a drawing from outside draws its lines whole.
// The SVG reader keeps no more than about the first 126 attributes of an element, so the check and the reader both go
// by the first of these.
constexpr size_t MostAttributes = 100;

// The reading written out is what the SVG reader sees, and it reads no entity: so no value may need one there, its
// line breaks, tabs and returns go as spaces and its double quotes as single ones, and one holding '&' is refused.
bool Rewrite(pugi::xml_node node) {
  std::vector<std::pair<std::string, std::string>> staying;
  std::unordered_set<std::string_view> seen;
  bool changed = false;
  for (const pugi::xml_attribute& attribute : node.attributes()) {
    const std::string_view name = attribute.name();
    if (staying.size() == MostAttributes || !seen.insert(name).second || name == "class" ||
        name == "stroke-dasharray") {
      changed = true;
      continue;
    }
    std::string value = attribute.value();
    if (value.find('&') != std::string::npos) return false;
    for (char& c : value) {
      const char plain = c == '\t' || c == '\n' || c == '\r' ? ' ' : c == '"' ? '\'' : c;
      changed |= plain != c;
      c = plain;
    }
    staying.emplace_back(name, std::move(value));
  }
  // Removing one attribute walks the list before it, so an element with many is written afresh instead.
  if (changed) {
    node.remove_attributes();
    for (const auto& [name, value] : staying) node.append_attribute(name.c_str()).set_value(value.c_str());
  }
  pugi::xml_attribute style = node.attribute("style");
  if (!style) return true;
  std::string kept;
  bool first = true;
  ForEachDeclaration(style.value(), [&](std::string_view declaration) {
    const std::string_view trimmed = Trim(declaration);
    if (trimmed.empty() || trimmed.starts_with("stroke-dasharray")) return;
    if (!std::exchange(first, false)) kept += ';';
    kept += declaration;
  });
  style.set_value(kept.c_str());
  return true;
}

// What an element sets for itself and its children, from its attributes and its style alike.
struct Drawn {
  double stretch = 1, width = 1;           // width in the element's own units
  bool stroked = false, gradient = false;  // a line, and a fill or line painted by a gradient
};

Drawn DrawnBy(pugi::xml_node node, Drawn inherited) {
  Drawn drawn = inherited;
  bool widthSet = false, strokeSet = false;
  // Where an element sets one thing twice, the one that costs more; only "none" as it stands draws no line.
  const auto take = [&](std::string_view name, std::string_view value) {
    if (name == "transform") drawn.stretch *= Stretch(value);
    if (name == "stroke-width" && Trim(value) == "inherit") return;
    if (name == "stroke-width") drawn.width = std::max(widthSet ? drawn.width : 0, Width(value)), widthSet = true;
    if (name == "stroke") drawn.stroked = (strokeSet && drawn.stroked) || value != "none", strokeSet = true;
    if ((name == "fill" || name == "stroke") && value.find("url(") != std::string_view::npos) drawn.gradient = true;
  };
  for (const pugi::xml_attribute& attribute : node.attributes()) {
    if (std::string_view(attribute.name()) != "style") {
      take(attribute.name(), attribute.value());
      continue;
    }
    ForEachDeclaration(attribute.value(), [&](std::string_view declaration) {
      const size_t colon = declaration.find(':');
      // The SVG reader skips every colon and space before the value.
      if (colon == std::string_view::npos) return;
      std::string_view value = declaration.substr(colon + 1);
      value.remove_prefix(std::min(value.find_first_not_of(": \t\n\r"), value.size()));
      take(Trim(declaration.substr(0, colon)), value);
    });
  }
  return drawn;
}

// A drawing from outside, read once by a strict XML reader: its size and work are checked, and what goes on to the SVG
// reader is this reading written out again, so no comment, declaration or stray '>' can show that reader a tag that
// the check never saw.
struct Checked {
  Size size;
  std::string bytes;  // empty when the bytes go to the decoder as they came
};

std::optional<Checked> CheckedSvg(std::string_view bytes) {
  pugi::xml_document document;
  if (!document.load_buffer(bytes.data(), bytes.size(), pugi::parse_escapes)) return {};
  const std::optional<Size> size = SvgSize(document);
  if (!size) return {};
  const double area = std::ceil(size->width) * std::ceil(size->height), rows = std::ceil(size->height),
               longest = std::ceil(std::max(size->width, size->height));
  // A line wider than the picture draws nothing a fill could not, and its round ends cost with its width.
  const double radius = longest / 2,
               roundEdges = std::ceil(3.14159265358979323846 / (2 * std::acos(radius / (radius + StrokeTolerance))));
  const double numberWork = EdgesPerCoordinate * rows + 2 * roundEdges;
  // In document order without recursion, since a drawing from outside may nest as deep as it likes; what each
  // element sets for its children is kept on a stack as deep as the walk.
  std::vector<Drawn> drawn{{ViewStretch(document, *size), 1}};
  std::vector<pugi::xml_node> sheets;
  double work = 0, gradients = 0, stops = 0, paintedShapes = 0;
  for (pugi::xml_node node = document.first_child(); node && work <= SvgWorkBudget;) {
    Drawn here = drawn.back();
    if (node.type() == pugi::node_element) {
      const std::string_view element = node.name();
      if (element == "style") sheets.push_back(node);
      // The SVG reader keeps what an inner <svg> sets for all that follows it rather than for its children, and
      // scales the whole from the last size it reads: a drawing from outside is one picture.
      if (element == "svg" && node != document.document_element()) return {};
      gradients += element == "linearGradient" || element == "radialGradient";
      stops += element == "stop";
      if (!Rewrite(node)) return {};
      here = DrawnBy(node, here);
      if (!(here.width * here.stretch <= longest)) return {};
      const std::optional<Outline> shape = ShapeOutline(element);
      Outline outline = shape.value_or(Outline{});
      for (const pugi::xml_attribute& attribute : node.attributes()) {
        const std::string_view value = attribute.value(), name = attribute.name();
        if (value.find_first_of("<>") != std::string_view::npos) return {};
        if (SetsStretchOrWidth(name) && LongestDigits(value) > MostDigits) return {};
        if (name == "d") outline += OutlineOf(value, CommandFor('m'));
        if (name == "points") outline += OutlineOf(value, CommandFor('l'));
      }
      work += ElementWork + outline.numbers * numberWork + outline.curves * CurveWork;
      const double stroke = here.stroked ? outline.stroke : 0,
                   sorting = SamplesPerRow * rows * SortStepWork * (outline.fill * outline.fill + stroke * stroke);
      if (shape) work += 2 * area + sorting, paintedShapes += here.gradient;
    }
    if (node.first_child()) {
      drawn.push_back(here);
      node = node.first_child();
      continue;
    }
    while (node && !node.next_sibling()) {
      node = node.parent();
      if (node) drawn.pop_back();
    }
    if (node) node = node.next_sibling();
  }
  if (work + 2 * paintedShapes * (gradients + stops) * GradientWork > SvgWorkBudget) return {};
  for (pugi::xml_node sheet : sheets) sheet.parent().remove_child(sheet);
  std::ostringstream text;
  document.save(text, "", pugi::format_raw | pugi::format_no_declaration);
  return Checked{*size, text.str()};
}

uint32_t BigEndian(std::string_view bytes, size_t at, size_t count) {
  uint32_t value = 0;
  for (size_t i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The header must be the first chunk.
std::optional<Size> PngSize(std::string_view bytes) {
  constexpr std::string_view Signature("\x89PNG\r\n\x1a\n", 8);
  if (bytes.size() < 24 || !bytes.starts_with(Signature) || bytes.substr(12, 4) != "IHDR") return {};
  return Size{double(BigEndian(bytes, 16, 4)), double(BigEndian(bytes, 20, 4))};
}

// The first frame header, found by stepping over the segments before it. The decoder takes that one and refuses a
// second, and a scan that comes before any is no picture.
std::optional<Size> JpegSize(std::string_view bytes) {
  if (!bytes.starts_with("\xff\xd8")) return {};
  for (size_t at = 2; at + 4 <= bytes.size();) {
    if (bytes[at] != '\xff') return {};
    const auto marker = static_cast<unsigned char>(bytes[at + 1]);
    at += 2;
    if (marker == 0xff) {
      --at;  // padding before a marker
    } else if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
      continue;  // no length follows these
    } else if (marker == 0xd9 || marker == 0xda) {
      return {};
    } else {
      const uint32_t length = BigEndian(bytes, at, 2);
      const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
      if (frame) {
        if (length < 7 || at + 7 > bytes.size()) return {};
        return Size{double(BigEndian(bytes, at + 5, 2)), double(BigEndian(bytes, at + 3, 2))};
      }
      if (length < 2) return {};
      at += length;
    }
  }
  return {};
}

// PNG and JPEG go to their decoders as they came, and are drawn at the size their headers give.
template <std::optional<Size> (*SizeOf)(std::string_view)>
std::optional<Checked> AsGiven(std::string_view bytes) {
  const std::optional<Size> size = SizeOf(bytes);
  if (!size) return {};
  return Checked{*size, {}};
}

template <SDL_Surface* (*Load)(SDL_RWops*)>
SDL_Surface* AtItsOwnSize(SDL_RWops* stream, Size) {
  return Load(stream);
}

// The SVG reader is told the size that was checked, whatever else it may find in the drawing.
SDL_Surface* AtTheCheckedSize(SDL_RWops* stream, Size size) {
  return IMG_LoadSizedSVG_RW(stream, int(std::ceil(size.width)), int(std::ceil(size.height)));
}

// The readers whose headers this knows, tried in turn.
struct Reader {
  std::optional<Checked> (*check)(std::string_view);
  SDL_Surface* (*load)(SDL_RWops*, Size);
};
constexpr Reader Readers[] = {
    {AsGiven<PngSize>, AtItsOwnSize<IMG_LoadPNG_RW>},
    {AsGiven<JpegSize>, AtItsOwnSize<IMG_LoadJPG_RW>},
    {CheckedSvg, AtTheCheckedSize},
};

std::optional<Image> Converted(SDL_Surface* surface) {
  const Surface loaded(surface, SDL_FreeSurface);
  if (!loaded) return std::nullopt;
  const Surface argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
  if (!argb) return std::nullopt;
  Image image(argb->w, argb->h);
  for (int y = 0; y < image.height; ++y) {
    const auto* row = static_cast<const uint32_t*>(argb->pixels) + size_t(y) * argb->pitch / 4;
    std::transform(row, row + image.width, image.Row(y), [](uint32_t p) { return Scaled(p | 0xff000000, p >> 24); });
  }
  return image;
}

}  // namespace

std::optional<Image> Image::Decode(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (stream && IMG_isSVG(stream) && !SvgSize(bytes)) {
    SDL_RWclose(stream);
    return std::nullopt;
  }
  return Converted(IMG_Load_RW(stream, 1));
}

std::optional<Image> Image::DecodeWithin(std::string_view bytes, int longestSide) {
  for (const Reader& reader : Readers) {
    const std::optional<Checked> checked = reader.check(bytes);
    if (!checked) continue;
    const auto fits = [&](double side) { return side > 0 && side <= longestSide; };
    if (!fits(checked->size.width) || !fits(checked->size.height)) return std::nullopt;
    const std::string_view decoded = checked->bytes.empty() ? bytes : std::string_view(checked->bytes);
    SDL_RWops* stream = SDL_RWFromConstMem(decoded.data(), int(decoded.size()));
    if (!stream) return std::nullopt;
    auto image = Converted(reader.load(stream, checked->size));
    SDL_RWclose(stream);
    return image;
  }
  return std::nullopt;
}

std::string Image::EncodePng() const {
  std::vector<uint32_t> straight = pixels;
  for (uint32_t& pixel : straight) {
    const uint32_t alpha = pixel >> 24;
    if (alpha == 0 || alpha == 255) continue;
    const auto channel = [&](int shift) { return std::min(255u, (pixel >> shift & 255) * 255 / alpha) << shift; };
    pixel = alpha << 24 | channel(16) | channel(8) | channel(0);
  }
  const Surface surface(
      SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888),
      SDL_FreeSurface);
  // Room for pixels that do not compress at all, and for the headers.
  std::string png(pixels.size() * 5 + 1024, '\0');
  SDL_RWops* stream = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
  png.resize(surface && IMG_SavePNG_RW(surface.get(), stream, 0) == 0 ? SDL_RWtell(stream) : 0);
  SDL_RWclose(stream);
  return png;
}

bool Image::SavePng(const std::filesystem::path& file) const {
  const std::string png = EncodePng();
  return !png.empty() && std::ofstream(file, std::ios::binary).write(png.data(), std::ssize(png)).flush();
}

Image Image::Resized(int newWidth, int newHeight) const {
  if (newWidth == width && newHeight == height) return *this;
  return ResampleAndTranspose(ResampleAndTranspose(*this, newWidth), newHeight);
}

void Image::Blend(const Image& over, int x, int y) {
  for (int row = std::max(0, -y); row < std::min(over.height, height - y); ++row) {
    for (int column = std::max(0, -x); column < std::min(over.width, width - x); ++column) {
      const uint32_t top = over.Row(row)[column];
      uint32_t& under = Row(y + row)[x + column];
      under = top + Scaled(under, 255 - (top >> 24));
    }
  }
}

}  // namespace engine
