#include "engine/art/plain_svg.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <pugixml.hpp>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/text/strings.h"

namespace engine::art {
namespace {

constexpr double Pi = 3.14159265358979323846;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c | 32) >= 'a' && (c | 32) <= 'z'; }

// Whether a word is one of a list of them, each between spaces.
bool OneOf(std::string_view words, std::string_view word) {
  return !word.empty() && word.find(' ') == word.npos && words.find(" " + std::string(word) + " ") != words.npos;
}

// Reads a value by the grammar of SVG, strictly: what it cannot read is no value.
struct Cursor {
  std::string_view text;
  size_t at = 0;

  char Peek() const { return at < text.size() ? text[at] : '\0'; }
  void SkipSpace() {
    while (at < text.size() && IsSpace(text[at])) ++at;
  }
  // Spaces with at most one comma among them.
  void SkipSeparator() {
    SkipSpace();
    if (Peek() == ',') ++at, SkipSpace();
  }
  bool AtEnd() {
    SkipSpace();
    return at == text.size();
  }
  bool Take(char c) {
    SkipSpace();
    if (Peek() != c) return false;
    ++at;
    return true;
  }
  std::string_view Word() {
    SkipSpace();
    const size_t start = at;
    while (IsLetter(Peek()) || Peek() == '-') ++at;
    return text.substr(start, at - start);
  }
  // A number that a float holds.
  std::optional<double> Number() {
    SkipSpace();
    size_t end = at;
    const auto digits = [&] {
      const size_t start = end;
      while (end < text.size() && IsDigit(text[end])) ++end;
      return end > start;
    };
    if (Peek() == '+' || Peek() == '-') ++end;
    bool any = digits();
    if (end < text.size() && text[end] == '.') ++end, any |= digits();
    if (!any) return {};
    if (end < text.size() && (text[end] | 32) == 'e') {
      size_t exponent = end + 1;
      if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
      if (exponent < text.size() && IsDigit(text[exponent])) end = exponent, digits();
    }
    double value = 0;
    const char* first = text.data() + at + (Peek() == '+');
    const auto [last, error] = std::from_chars(first, text.data() + end, value);
    if (error != std::errc() || last != text.data() + end || !(std::abs(value) <= std::numeric_limits<float>::max()))
      return {};
    at = end;
    return value;
  }
  // An arc's flag, which needs nothing after it.
  std::optional<double> Flag() {
    SkipSpace();
    if (Peek() != '0' && Peek() != '1') return {};
    return double(text[at++] - '0');
  }
};

// Numbers go to the SVG reader as the shortest text that gives back the float it keeps of them.
void Put(std::string& out, double value) {
  char buffer[32];
  const float kept = float(value) + 0.f;  // no negative zero
  out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, kept).ptr);
}

// A length and its unit, the units as the SVG reader takes them at 96 pixels an inch; "%", "em" and "ex" have no
// fixed size.
struct Length {
  double value = 0;
  std::string_view unit;
  double scale = 1;  // pixels to one, where fixed
};

std::optional<Length> LengthOf(std::string_view text) {
  constexpr std::pair<std::string_view, double> Units[] = {
      {"", 1},           {"px", 1},  {"pt", 96. / 72}, {"pc", 16},  {"mm", 96 / 25.4},
      {"cm", 96 / 2.54}, {"in", 96}, {"%", NAN},       {"em", NAN}, {"ex", NAN}};
  Cursor cursor{text};
  const std::optional<double> value = cursor.Number();
  if (!value) return {};
  const size_t start = cursor.at;
  while (IsLetter(cursor.Peek()) || cursor.Peek() == '%') ++cursor.at;
  const std::string_view unit = text.substr(start, cursor.at - start);
  const auto known = std::ranges::find(Units, unit, &std::pair<std::string_view, double>::first);
  if (known == std::end(Units) || !cursor.AtEnd()) return {};
  return Length{*value, known->first, known->second};
}

void PutLength(std::string& out, const Length& length) {
  Put(out, length.value);
  out += length.unit;
}

// [a c e; b d f] on a column (x, y, 1).
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  Matrix operator*(const Matrix& n) const {
    return {a * n.a + c * n.b, b * n.a + d * n.b,     a * n.c + c * n.d,
            b * n.c + d * n.d, a * n.e + c * n.f + e, b * n.e + d * n.f + f};
  }
  bool identity() const { return a == 1 && b == 0 && c == 0 && d == 1 && e == 0 && f == 0; }
  bool finite() const {
    return std::ranges::all_of(std::array{a, b, c, d, e, f},
                               [](double x) { return std::abs(x) <= std::numeric_limits<float>::max(); });
  }
  // How far it stretches a line at most: its largest singular value.
  double stretch() const {
    const double squares = a * a + b * b + c * c + d * d, area = a * d - b * c;
    return std::sqrt((squares + std::sqrt(std::max(0., squares * squares - 4 * area * area))) / 2);
  }
};

// A transform's steps, multiplied out; none when any step cannot be read, as SVG then takes none.
std::optional<Matrix> TransformOf(std::string_view text) {
  constexpr double Degree = Pi / 180;
  Cursor cursor{text};
  Matrix matrix;
  while (!cursor.AtEnd()) {
    const std::string_view name = cursor.Word();
    if (!cursor.Take('(')) return {};
    std::array<double, 6> args{};
    size_t count = 0;
    while (!cursor.Take(')')) {
      const std::optional<double> number = cursor.Number();
      if (!number || count == args.size()) return {};
      args[count++] = *number;
      cursor.SkipSeparator();
    }
    const auto [x, y, z] = std::tuple(args[0], args[1], args[2]);
    Matrix step;
    if (name == "matrix" && count == 6) {
      step = {args[0], args[1], args[2], args[3], args[4], args[5]};
    } else if (name == "translate" && (count == 1 || count == 2)) {
      step = {1, 0, 0, 1, x, y};
    } else if (name == "scale" && (count == 1 || count == 2)) {
      step = {x, 0, 0, count == 2 ? y : x, 0, 0};
    } else if (name == "rotate" && (count == 1 || count == 3)) {
      const double cos = std::cos(x * Degree), sin = std::sin(x * Degree);
      step = Matrix{1, 0, 0, 1, y, z} * Matrix{cos, sin, -sin, cos, 0, 0} * Matrix{1, 0, 0, 1, -y, -z};
    } else if (name == "skewX" && count == 1) {
      step.c = std::tan(x * Degree);
    } else if (name == "skewY" && count == 1) {
      step.b = std::tan(x * Degree);
    } else {
      return {};
    }
    matrix = matrix * step;
    cursor.SkipSeparator();
  }
  return matrix;
}

void PutMatrix(std::string& out, std::string_view name, const Matrix& matrix) {
  out += ' ';
  out += name;
  out += "=\"matrix(";
  for (const double x : {matrix.a, matrix.b, matrix.c, matrix.d, matrix.e, matrix.f}) {
    if (out.back() != '(') out += ' ';
    Put(out, x);
  }
  out += ")\"";
}

// A colour goes to the SVG reader as it was written, however the reader takes it, if it is short and of the letters,
// digits and marks that colours are written with: no colour costs the reader more than another.
std::optional<std::string> ColourOf(std::string_view text) {
  constexpr std::string_view Marks = "#(),.%+-! ";
  text = Trim(text);
  const bool plain =
      std::ranges::all_of(text, [&](char c) { return IsLetter(c) || IsDigit(c) || Marks.find(c) != Marks.npos; });
  if (text.empty() || text.size() > 64 || !plain) return {};
  return std::string(text);
}

// The SVG reader finds no gradient by a longer name.
constexpr size_t MostNameLength = 62;

// What an element may set for itself and, on a group, for what it holds.
enum class Kind { Paint, Colour, Number, Width, Keyword, Display };
constexpr struct Property {
  std::string_view name;
  Kind kind;
  std::string_view keywords = {};
} Properties[] = {
    {"fill", Kind::Paint},
    {"stroke", Kind::Paint},
    {"stroke-width", Kind::Width},
    {"fill-opacity", Kind::Number},
    {"stroke-opacity", Kind::Number},
    {"opacity", Kind::Number},
    {"stroke-miterlimit", Kind::Number},
    {"fill-rule", Kind::Keyword, " nonzero evenodd "},
    {"stroke-linecap", Kind::Keyword, " butt round square "},
    {"stroke-linejoin", Kind::Keyword, " miter round bevel "},
    {"stop-color", Kind::Colour},
    {"stop-opacity", Kind::Number},
    {"display", Kind::Display},
};
constexpr size_t FillAt = 0, StrokeAt = 1, WidthAt = 2, MiterLimitAt = 6, JoinAt = 9, StopColourAt = 10,
                 StopOpacityAt = 11, DisplayAt = 12;
// Those a shape writes; the rest go on stops, or take shapes out.
constexpr size_t ShapeProperties = StopColourAt;
constexpr size_t PropertyCount = std::size(Properties);
using Values = std::array<std::string, PropertyCount>;

size_t PropertyAt(std::string_view name) {
  return size_t(std::ranges::find(Properties, name, &Property::name) - std::begin(Properties));
}

// A gradient's paint is kept as "url(" and the name it was given, and named for the reader once the shape is written;
// one that cannot be read paints nothing, as in the SVG reader, and so does a name longer than the reader keeps.
// A line's width in a unit of no fixed size, whose font size this does not follow, weighs as endless.
std::optional<std::string> PlainValue(const Property& property, std::string_view text, double percent) {
  text = Trim(text);
  if (text.empty() || text == "inherit") return {};
  switch (property.kind) {
    case Kind::Paint:
      if (text == "none") return std::string(text);
      if (text.starts_with("url(")) {
        const size_t close = text.find(')');
        std::string_view name = close == text.npos ? "" : Trim(text.substr(4, close - 4));
        if (name.size() >= 2 && (name[0] == '\'' || name[0] == '"') && name.back() == name[0])
          name = Trim(name.substr(1, name.size() - 2));
        if (!name.starts_with('#') || name.size() > MostNameLength + 1) return "none";
        return "url(" + std::string(name.substr(1));
      }
      return ColourOf(text);
    case Kind::Colour: return ColourOf(text);
    case Kind::Number: {
      Cursor cursor{text};
      const std::optional<double> value = cursor.Number();
      if (!value || !cursor.AtEnd()) return {};
      std::string plain;
      Put(plain, *value);
      return plain;
    }
    case Kind::Width: {
      const std::optional<Length> length = LengthOf(text);
      if (!length) return {};
      if (length->unit == "em" || length->unit == "ex") return "inf";
      std::string plain;
      Put(plain, length->value * (length->unit == "%" ? percent / 100 : length->scale));
      return plain;
    }
    case Kind::Keyword:
      if (!OneOf(property.keywords, text)) return {};
      return std::string(text);
    case Kind::Display: return std::string(text == "none" ? "none" : "inline");
  }
  return {};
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

// Sets into values what an element gives, from its attributes and its style alike, in their order: the last wins,
// as in the SVG reader, but of an attribute given twice only the first counts.
template <class Set>
void ReadProperties(pugi::xml_node node, double percent, const Set& set) {
  std::array<bool, PropertyCount + 1> seen{};
  const auto take = [&](size_t at, std::string_view text) {
    if (at == PropertyCount) return;
    if (std::optional<std::string> value = PlainValue(Properties[at], text, percent)) set(at, std::move(*value));
  };
  for (const pugi::xml_attribute& attribute : node.attributes()) {
    const std::string_view name = attribute.name();
    if (name == "style") {
      if (std::exchange(seen[PropertyCount], true)) continue;
      ForEachDeclaration(attribute.value(), [&](std::string_view declaration) {
        const size_t colon = declaration.find(':');
        if (colon != declaration.npos)
          take(PropertyAt(Trim(declaration.substr(0, colon))), declaration.substr(colon + 1));
      });
      continue;
    }
    const size_t at = PropertyAt(name);
    if (at < PropertyCount && !std::exchange(seen[at], true)) take(at, attribute.value());
  }
}

// Once out of sight, what an element holds stays so, as in the SVG reader.
void Apply(Values& values, size_t at, std::string value) {
  if (at == DisplayAt && values[at] == "none") return;
  values[at] = std::move(value);
}

// What each command of an outline draws: how many curves, and how often its edges can meet one row for its fill, and
// how many pieces of line it adds, each ending in a join or an end. A curve's height turns back at most once for each
// power of it, and flattening it into edges keeps each stretch between the turns on one side of the row, so a line
// meets a row once, a quadratic curve twice and a cubic three times; an arc is drawn as cubic curves of a quarter of
// an ellipse or less, each of which bends one way only and meets a row twice, and is weighed by how many (ArcOf). A
// close draws the edge back to where its part began, and so does the filling of a part left open.
constexpr struct Command {
  char letter;
  int numbers;
  double curves, crossings, pieces;
} Commands[] = {
    {'m', 2, 0, 1, 1}, {'l', 2, 0, 1, 1}, {'h', 1, 0, 1, 1}, {'v', 1, 0, 1, 1}, {'c', 6, 1, 3, 1},
    {'s', 4, 1, 3, 1}, {'q', 4, 1, 2, 1}, {'t', 2, 1, 2, 1}, {'a', 7, 0, 0, 0}, {'z', 0, 0, 1, 1},
};

// How often a shape's edges can meet each row of the picture, from the heights its pieces span. At each of its rows of
// samples the SVG reader puts the edges that the row meets in order by swapping neighbours, which costs up to the
// square of their count, so that is summed over the rows. Where the picture lies among the pieces is not known here,
// so the sum runs over every row they span, which is no less; a piece taller than the picture may meet all its rows.
// The pieces are placed at the least scale the view box may give, which can only bring them closer, and the sum over
// their rows is stretched by how much larger the scale may be.
class RowCrossings {
 public:
  RowCrossings(double rows, double stretch) : rows_(rows), stretch_(stretch) {}

  void Add(double top, double bottom, double count) {
    if (count == 0) return;
    total_ += count;
    top = std::floor(top) - 1, bottom = std::ceil(bottom) + 1;  // a row more either side, for rounding
    if (!(bottom - top <= rows_)) {
      everywhere_ += count;
      return;
    }
    edges_.emplace_back(top, count);
    edges_.emplace_back(bottom, -count);
    spanned_ += count * (bottom - top);
  }

  // Never more than if every edge met every row.
  double Squares() {
    std::ranges::sort(edges_);
    double squares = 0, count = 0;
    for (size_t i = 0; i + 1 < edges_.size(); ++i) {
      count += edges_[i].second;
      squares += count * count * (edges_[i + 1].first - edges_[i].first);
    }
    return std::min(rows_ * total_ * total_,
                    rows_ * everywhere_ * everywhere_ + stretch_ * (2 * everywhere_ * spanned_ + squares));
  }

 private:
  double rows_, stretch_, total_ = 0, everywhere_ = 0, spanned_ = 0;
  std::vector<std::pair<double, double>> edges_;  // where a piece begins (+) or ends (-), in rows
};

// What an outline draws, found as it is written: its numbers and curves, and the rows its fill and its line meet.
struct Tally {
  double numbers = 0, curves = 0;
  RowCrossings fill, stroke;
  double mostNumbers = HUGE_VAL;  // past these the drawing is refused, so the rest need not be read
};

// Where a shape's pieces fall in the picture, in rows at the least scale the view box may give them. A line reaches
// past its outline by half its width, and a miter join up to its limit times that.
class Placement {
 public:
  Placement(const Matrix& placed, double least, double most, double reach, double line)
      : placed_(placed), least_(least), most_(most), reach_(reach), line_(line) {}

  // The SVG reader splits each straight segment as a curve until it lies within a share of its own length of
  // straight, which one of no length in floats, or one too short for the floats it lies among, never does: it becomes
  // a thousand pieces, and weighs as a curve. It keeps the shape's own numbers as floats before placing them, and
  // the placed ones too, so a segment must be long enough among both.
  bool Endless(double x0, double y0, double x1, double y1) const {
    constexpr double Shortest = 1e-18, ShortestShare = 1e-6;
    const double dx = x1 - x0, dy = y1 - y0,
                 length = least_ * std::hypot(placed_.a * dx + placed_.c * dy, placed_.b * dx + placed_.d * dy),
                 far = most_ * std::hypot(placed_.a * x0 + placed_.c * y0 + placed_.e,
                                          placed_.b * x0 + placed_.d * y0 + placed_.f) +
                       reach_;
    return !(length >= Shortest && length >= ShortestShare * far &&
             std::hypot(dx, dy) >= ShortestShare * std::hypot(x0, y0));
  }

  // The rows a point may fall on, the SVG reader placing it in floats, and its view box after.
  std::pair<double, double> Rows(double x, double y) const {
    constexpr double Rounding = 1e-6;
    const double row = least_ * (placed_.b * x + placed_.d * y + placed_.f),
                 error = least_ * Rounding * (std::abs(placed_.b * x) + std::abs(placed_.d * y) + std::abs(placed_.f)) +
                         Rounding * reach_;
    return {row - error, row + error};
  }

  // A piece between rows top and bottom: its fill's crossings, and its line's on both sides and at its joins and ends.
  void Add(Tally& tally, double top, double bottom, double crossings, double pieces) const {
    tally.fill.Add(top, bottom, crossings);
    tally.stroke.Add(top - line_, bottom + line_, 2 * crossings + 2 * pieces);
  }

 private:
  Matrix placed_;
  double least_, most_, reach_, line_;  // reach: how far from the picture the view box can move a point at most
};

// An arc as the SVG reader draws it: as a straight line where a radius is none, or else within its ellipse, whose
// radii grow to reach its ends where they are too short, as cubic curves of a quarter turn or less, one more than
// the quarter turns it makes.
struct Arc {
  bool line = true;
  double centreX = 0, centreY = 0, halfWidth = 0, halfHeight = 0;  // the box about its ellipse
  double curves = 0;
};

Arc ArcOf(double x0, double y0, const std::array<double, 7>& args, double x1, double y1) {
  double rx = std::abs(args[0]), ry = std::abs(args[1]);
  if (!(rx > 0 && ry > 0) || (x0 == x1 && y0 == y1)) return {};
  const double turn = args[2] * Pi / 180, cos = std::cos(turn), sin = std::sin(turn);
  const double dx = (x0 - x1) / 2, dy = (y0 - y1) / 2, x = cos * dx + sin * dy, y = -sin * dx + cos * dy;
  const double grow = x * x / (rx * rx) + y * y / (ry * ry);
  if (grow > 1) rx *= std::sqrt(grow), ry *= std::sqrt(grow);
  const double crossed = rx * rx * y * y + ry * ry * x * x,
               root = (args[3] == args[4] ? -1 : 1) * std::sqrt(std::max(0., (rx * rx * ry * ry - crossed) / crossed));
  const double cx = root * rx * y / ry, cy = -root * ry * x / rx;
  const auto angle = [](double ux, double uy, double vx, double vy) {
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  };
  double sweep = angle((x - cx) / rx, (y - cy) / ry, (-x - cx) / rx, (-y - cy) / ry);
  if (args[4] == 0 && sweep > 0) sweep -= 2 * Pi;
  if (args[4] != 0 && sweep < 0) sweep += 2 * Pi;
  Arc arc{false, cos * cx - sin * cy + (x0 + x1) / 2, sin * cx + cos * cy + (y0 + y1) / 2,
          std::hypot(rx * cos, ry * sin), std::hypot(rx * sin, ry * cos),
          // A turn that rounds up to another quarter, and one more
          std::min(5., std::ceil(std::abs(sweep) / (Pi / 2) + 1e-6) + 1)};
  const bool finite = std::ranges::all_of(std::array{arc.centreX, arc.centreY, arc.halfWidth, arc.halfHeight},
                                          [](double v) { return std::isfinite(v); });
  return finite ? arc : Arc{false, (x0 + x1) / 2, (y0 + y1) / 2, HUGE_VAL, HUGE_VAL, 5};
}

// An outline, each command written with its letter and its numbers; what cannot be read ends it, as in SVG.
void PutPath(std::string& out, std::string_view data, const Placement& placement, Tally& tally) {
  Cursor cursor{data};
  char letter = 0;
  // The point drawn from, kept in floats as the SVG reader keeps it, adding each step to it as it does.
  float x = 0, y = 0, startX = 0, startY = 0;
  // The control point that a smooth curve mirrors, for cubic and quadratic curves, where the last command drew one.
  using Point = std::pair<float, float>;
  std::pair<bool, Point> cubic{}, quadratic{};
  double partTop = 0, partBottom = 0;  // the part drawn since the last move
  const auto endPart = [&] {
    if (tally.numbers > 0) placement.Add(tally, partTop, partBottom, 1, 1);
  };
  std::array<double, 7> args{};
  while (!cursor.AtEnd() && tally.numbers <= tally.mostNumbers) {
    if (IsLetter(cursor.Peek())) {
      letter = cursor.text[cursor.at++];
    } else if ((letter | 32) == 'z' || letter == 0) {
      break;
    } else if ((letter | 32) == 'm') {
      letter = letter == 'm' ? 'l' : 'L';  // the points after a move are lines
    }
    const auto command = std::ranges::find(Commands, char(letter | 32), &Command::letter);
    if (command == std::end(Commands) || (tally.numbers == 0 && command->letter != 'm')) break;
    bool read = true;
    for (int i = 0; i < command->numbers && read; ++i) {
      const std::optional<double> number =
          command->letter == 'a' && (i == 3 || i == 4) ? cursor.Flag() : cursor.Number();
      read = number.has_value();
      args[size_t(i)] = float(number.value_or(0));
      cursor.SkipSeparator();
    }
    if (!read) break;
    out += letter;
    for (int i = 0; i < command->numbers; ++i) {
      if (i) out += ' ';
      Put(out, args[size_t(i)]);
    }
    // The points it is drawn within: where it starts and ends, and its control points.
    const bool relative = letter == command->letter;
    const auto point = [&](size_t at) {
      return Point(float(args[at]) + (relative ? x : 0.f), float(args[at + 1]) + (relative ? y : 0.f));
    };
    const auto mirrored = [&](const std::pair<bool, Point>& control) {
      return control.first ? Point(2 * x - control.second.first, 2 * y - control.second.second) : Point(x, y);
    };
    Point to{startX, startY};
    std::array<Point, 4> points;
    size_t count = 0;
    points[count++] = {x, y};
    std::pair<bool, Point> nextCubic{}, nextQuadratic{};
    switch (command->letter) {
      case 'h': to = {float(args[0]) + (relative ? x : 0.f), y}; break;
      case 'v': to = {x, float(args[0]) + (relative ? y : 0.f)}; break;
      case 'c':
        points[count++] = point(0), points[count++] = point(2), nextCubic = {true, point(2)}, to = point(4);
        break;
      case 's':
        points[count++] = mirrored(cubic), points[count++] = point(0), nextCubic = {true, point(0)}, to = point(2);
        break;
      case 'q': points[count++] = point(0), nextQuadratic = {true, point(0)}, to = point(2); break;
      case 't':
        nextQuadratic = {true, mirrored(quadratic)};
        points[count++] = nextQuadratic.second, to = point(0);
        break;
      case 'z': break;
      default: to = point(size_t(command->numbers - 2));
    }
    points[count++] = to;
    cubic = nextCubic, quadratic = nextQuadratic;
    double top = HUGE_VAL, bottom = -HUGE_VAL;
    for (size_t i = 0; i < count; ++i) {
      const auto [low, high] = placement.Rows(points[i].first, points[i].second);
      top = std::min(top, low), bottom = std::max(bottom, high);
    }
    if (command->letter == 'm') {
      endPart();
      std::tie(top, bottom) = placement.Rows(to.first, to.second);
      partTop = top, partBottom = bottom;
      startX = to.first, startY = to.second;
    } else if (command->letter == 'a') {
      const Arc arc = ArcOf(x, y, args, to.first, to.second);
      if (arc.line) {
        placement.Add(tally, top, bottom, 1, 1);
        tally.curves += placement.Endless(x, y, to.first, to.second);
      } else {
        for (const double sideX : {-arc.halfWidth, arc.halfWidth}) {
          for (const double sideY : {-arc.halfHeight, arc.halfHeight}) {
            const auto [low, high] = placement.Rows(arc.centreX + sideX, arc.centreY + sideY);
            top = std::min(top, low), bottom = std::max(bottom, high);
          }
        }
        placement.Add(tally, top, bottom, 2 * arc.curves, arc.curves);
        tally.curves += arc.curves;
      }
      partTop = std::min(partTop, top), partBottom = std::max(partBottom, bottom);
    } else {
      placement.Add(tally, top, bottom, command->crossings, command->pieces);
      partTop = std::min(partTop, top), partBottom = std::max(partBottom, bottom);
    }
    tally.numbers += command->numbers, tally.curves += command->curves;
    if (std::string_view("lhvz").find(command->letter) != std::string_view::npos)
      tally.curves += placement.Endless(x, y, to.first, to.second);
    x = to.first, y = to.second;
  }
  endPart();
}

// A list of points, in pairs; an odd one out is dropped, as in SVG. A polygon closes, as a path does.
void PutPoints(std::string& out, std::string_view data, const Placement& placement, Tally& tally, bool closed) {
  Cursor cursor{data};
  double pairs = 0, top = HUGE_VAL, bottom = -HUGE_VAL;
  float firstX = 0, firstY = 0, lastX = 0, lastY = 0;
  std::pair<double, double> last;  // the rows of the last point
  while (!cursor.AtEnd() && 2 * pairs <= tally.mostNumbers) {
    const std::optional<double> readX = cursor.Number();
    cursor.SkipSeparator();
    const std::optional<double> readY = cursor.Number();
    cursor.SkipSeparator();
    if (!readX || !readY) break;
    const float x = float(*readX), y = float(*readY);
    const std::pair<double, double> rows = placement.Rows(x, y);
    if (pairs++) {
      out += ' ';
      tally.curves += placement.Endless(lastX, lastY, x, y);
      placement.Add(tally, std::min(last.first, rows.first), std::max(last.second, rows.second), 1, 1);
    } else {
      firstX = x, firstY = y;
    }
    top = std::min(top, rows.first), bottom = std::max(bottom, rows.second);
    Put(out, x);
    out += ' ';
    Put(out, y);
    lastX = x, lastY = y, last = rows;
  }
  if (closed && pairs > 1) tally.curves += placement.Endless(lastX, lastY, firstX, firstY);
  // Its close, or the edge that fills it as closed.
  if (pairs > 0) placement.Add(tally, top, bottom, 1, 1);
  tally.numbers += 2 * pairs;
}

// What each shape draws before its outline adds any, and the lengths that place it: the basic shapes as the SVG reader
// draws them, with four curves for a circle, an ellipse or a rectangle's rounded corners. Those three are convex, so
// their fill meets a row twice, the outside of their stroke twice, and its inside, where the line is wider than a
// corner is round, loops back no more often than a curve of the eighth degree meets a line.
constexpr struct Shape {
  std::string_view name;
  double curves, fill, stroke;  // the crossings of its fill and line with a row, anywhere in the picture
  std::array<std::string_view, 6> lengths;
} Shapes[] = {
    {"rect", 4, 2, 10, {"x", "y", "width", "height", "rx", "ry"}},
    {"circle", 4, 2, 10, {"cx", "cy", "r"}},
    {"ellipse", 4, 2, 10, {"cx", "cy", "rx", "ry"}},
    {"line", 1, 2, 6, {"x1", "y1", "x2", "y2"}},  // weighed as a curve, as it may be one of no length
    {"polyline", 0, 0, 0, {}},
    {"polygon", 0, 0, 0, {}},
    {"path", 0, 0, 0, {}},
};
constexpr std::array<std::string_view, 6> LinearLengths{"x1", "y1", "x2", "y2"},
    RadialLengths{"cx", "cy", "r", "fx", "fy"};

// The first of each attribute, as an element's lengths are read.
void PutLengths(std::string& out, pugi::xml_node node, const std::array<std::string_view, 6>& names) {
  for (const std::string_view name : names) {
    if (name.empty()) return;
    const pugi::xml_attribute attribute = node.attribute(std::string(name).c_str());
    if (const std::optional<Length> length = attribute ? LengthOf(attribute.value()) : std::nullopt) {
      out += ' ';
      out += name;
      out += "=\"";
      PutLength(out, *length);
      out += '"';
    }
  }
}

void PutValue(std::string& out, std::string_view name, std::string_view value) {
  out += ' ';
  out += name;
  out += "=\"";
  out += value;
  out += '"';
}

void PutKeyword(std::string& out, pugi::xml_node node, std::string_view name, std::string_view keywords) {
  const std::string_view value = Trim(node.attribute(std::string(name).c_str()).value());
  if (OneOf(keywords, value)) PutValue(out, name, value);
}

// What drawing costs the SVG reader, in pixels touched: each shape may cover the whole picture, once for its fill and
// once for its stroke; each number in its outline may begin an edge that crosses every row, and a round end or join
// as wide as the picture; each curve is flattened into as many as a thousand edges, each with its joins, which are put
// in order with the rest, and a line along them has two more edges and a join for each; and every element is read and
// kept, and read by the check itself before that. At each of its rows of samples the reader also puts the edges that
// the row meets in order along it by swapping neighbours, those of a shape's fill apart from those of its stroke, and
// edges that cross one another take it as many passes over them as there are: so a shape costs, at every row of
// samples, the square of how often its fill can meet one row, and if it has a line, that of how often its stroke can. A
// budget of a third of a second or so: the icons that servers send cost less than a twentieth of it.
constexpr double WorkBudget = double(1 << 25);
constexpr double ElementWork = 1024, EdgesPerCoordinate = 8, CurveWork = 1024 * 8, StrokedCurveWork = 3 * CurveWork;
// What the check's own reading costs for each element, nested deep or not: about a third of a microsecond, as much
// as some thirty pixels drawn.
constexpr double ReadWork = 32;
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
// The SVG reader works out a gradient's colour afresh at every pixel it paints with one, a radial one with a square
// root: such a pixel costs it half as much again as one of a plain colour (1.53 times, measured), taken as 1.6.
constexpr double GradientPixelWork = 1.6;
// It puts a gradient's stops in order one by one, each walking past those before it; a step costs about a
// twenty-fifth of a pixel drawn, taken as a sixteenth.
constexpr double StopOrderWork = 1. / 16;
// The SVG reader follows a gradient's chain of references this far for its stops.
constexpr int MostReferences = 32;

bool IsGradient(std::string_view name) { return name == "linearGradient" || name == "radialGradient"; }

// Elements whose insides draw nothing and hold no gradient to be drawn with.
bool Closed(std::string_view name) { return name == "style" || name == "stop" || IsGradient(name); }

// Visits every element in document order without recursion, since a drawing from outside may nest as deep as it
// likes: enter says whether to go inside, and leave follows what was entered.
template <class Enter, class Leave>
void Walk(pugi::xml_node root, const Enter& enter, const Leave& leave) {
  pugi::xml_node node = root;
  for (;;) {
    const bool inside = node.type() == pugi::node_element && enter(node);
    if (inside && node.first_child()) {
      node = node.first_child();
      continue;
    }
    if (inside) leave(node);
    while (node != root && !node.next_sibling()) {
      node = node.parent();
      leave(node);
    }
    if (node == root) return;
    node = node.next_sibling();
  }
}

// The gradients of a drawing in document order, each with the one whose stops it draws with: its own, or those of the
// first in its chain of references that has any. The reader is given that one alone to follow.
struct Gradient {
  std::string_view name;
  bool stops = false;
  size_t source = SIZE_MAX;  // the gradient whose stops it takes, where not its own
};

std::vector<Gradient> GradientsOf(pugi::xml_node root) {
  std::vector<Gradient> gradients;
  std::unordered_map<std::string_view, size_t> named;
  std::vector<std::string_view> references;
  Walk(
      root,
      [&](pugi::xml_node node) {
        if (!IsGradient(node.name())) return !Closed(node.name());
        gradients.push_back({node.attribute("id").value(), bool(node.child("stop"))});
        references.push_back(node.attribute("xlink:href").value());
        named.insert_or_assign(gradients.back().name, gradients.size() - 1);
        return false;
      },
      [](pugi::xml_node) {});
  const auto find = [&](std::string_view reference) {
    const auto found = reference.starts_with('#') && reference.size() <= MostNameLength + 1
                           ? named.find(reference.substr(1))
                           : named.end();
    return found == named.end() ? SIZE_MAX : found->second;
  };
  for (size_t i = 0; i < gradients.size(); ++i) {
    size_t at = i;
    for (int step = 0; step < MostReferences && !gradients[at].stops && find(references[at]) != SIZE_MAX; ++step)
      at = find(references[at]);
    if (at != i && gradients[at].stops) gradients[i].source = at;
  }
  return gradients;
}

// The root's size in pixels, from a length of a fixed unit.
std::optional<double> RootSide(pugi::xml_node root, const char* name) {
  const std::optional<Length> length = LengthOf(root.attribute(name).value());
  if (!length || !(length->value * length->scale > 0)) return {};
  return length->value * length->scale;
}

class Writer {
 public:
  Writer(pugi::xml_node root, double width, double height)
      : root_(root),
        rows_(std::ceil(height)),
        area_(std::ceil(width) * rows_),
        longest_(std::ceil(std::max(width, height))) {
    // A line wider than the picture draws nothing a fill could not, and its round ends cost with its width.
    const double radius = longest_ / 2,
                 roundEdges = std::ceil(Pi / (2 * std::acos(radius / (radius + StrokeTolerance))));
    numberWork_ = EdgesPerCoordinate * rows_ + 2 * roundEdges;
    gradients_ = GradientsOf(root);
    text_ = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"";
    Put(text_, width);
    text_ += "\" height=\"";
    Put(text_, height);
    text_ += '"';
    ViewBox(width, height);
    PutAspect();
    text_ += '>';
  }

  // None when the drawing would cost too much, or is not one picture.
  std::optional<std::string> Write() {
    levels_.push_back({Matrix{}, 0, false});
    Walk(
        root_, [&](pugi::xml_node node) { return Enter(node); }, [&](pugi::xml_node node) { Leave(node); });
    if (refused_ || work_ + 2 * painted_ * (double(gradients_.size()) + stops_) * GradientWork > WorkBudget) return {};
    return std::move(text_) + "</svg>";
  }

 private:
  struct Level {
    Matrix matrix;
    size_t undo = 0;  // where the changes this level made to the values begin
    bool defs = false;
  };

  // The view box, and how much it stretches what is drawn in it at most. The reader draws at whole pixels, so a drawing
  // smaller than one is stretched to it.
  void ViewBox(double width, double height) {
    stretch_ = std::max({1., longest_ / width, longest_ / height});
    percent_ = std::hypot(width, height) / std::sqrt(2.);
    // The view box's scale on either side, and the picture's from its size to whole pixels.
    const auto scales = [&](double boxWidth, double boxHeight) {
      const auto [fewest, most] = std::minmax({width / boxWidth, height / boxHeight});
      const auto [leastRounding, mostRounding] = std::minmax({std::ceil(width) / width, std::ceil(height) / height});
      least_ = fewest * leastRounding, most_ = most * mostRounding;
    };
    scales(width, height);
    reach_ = 2 * longest_;
    Cursor cursor{root_.attribute("viewBox").value()};
    std::array<double, 4> box{};
    for (double& side : box) {
      const std::optional<double> number = cursor.Number();
      if (!number) return;
      side = *number, cursor.SkipSeparator();
    }
    if (!cursor.AtEnd() || !(box[2] > 0) || !(box[3] > 0)) return;
    text_ += " viewBox=\"";
    for (const double side : box) {
      if (text_.back() != '"') text_ += ' ';
      Put(text_, side);
    }
    text_ += '"';
    stretch_ = std::max({stretch_, longest_ / box[2], longest_ / box[3]});
    percent_ = std::hypot(box[2], box[3]) / std::sqrt(2.);
    scales(box[2], box[3]);
    reach_ += most_ * std::hypot(box[0], box[1]);
  }

  // How the view box fits the picture: an alignment, and "meet" or "slice".
  void PutAspect() {
    constexpr std::string_view Alignments =
        " none xMinYMin xMidYMin xMaxYMin xMinYMid xMidYMid xMaxYMid xMinYMax "
        "xMidYMax xMaxYMax ";
    Cursor cursor{root_.attribute("preserveAspectRatio").value()};
    std::string_view alignment = cursor.Word();
    if (alignment == "defer") alignment = cursor.Word();
    const std::string_view fit = cursor.Word();
    if (!OneOf(Alignments, alignment) || (!fit.empty() && !OneOf(" meet slice ", fit)) || !cursor.AtEnd()) return;
    text_ += " preserveAspectRatio=\"";
    text_ += alignment;
    if (!fit.empty()) text_ += ' ', text_ += fit;
    text_ += '"';
  }

  bool Enter(pugi::xml_node node) {
    if (refused_) return false;
    work_ += ReadWork;
    const std::string_view name = node.name();
    Level level = levels_.back();
    level.undo = undo_.size();
    if (node == root_ || name == "g") {
      // The SVG reader takes a root's transform, as a group's.
      ReadProperties(node, percent_, [&](size_t at, std::string value) {
        undo_.emplace_back(at, values_[at]);
        Apply(values_, at, std::move(value));
      });
      if (const std::optional<Matrix> own = TransformOf(node.attribute("transform").value()))
        level.matrix = level.matrix * *own;
    } else if (name == "svg") {
      // The SVG reader keeps what an inner <svg> sets for all that follows it rather than for its children, and scales
      // the whole from the last size it reads: a drawing from outside is one picture.
      refused_ = true;
      return false;
    } else if (name == "defs") {
      level.defs = true;
    } else if (IsGradient(name)) {
      PutGradient(node);
      return false;
    } else if (Closed(name)) {
      return false;
    } else if (const auto shape = std::ranges::find(Shapes, name, &Shape::name); shape != std::end(Shapes)) {
      if (!level.defs) PutShape(node, *shape, level.matrix);
    }
    refused_ |= work_ > WorkBudget;
    if (refused_) return false;
    levels_.push_back(level);
    return true;
  }

  void Leave(pugi::xml_node) {
    for (; undo_.size() > levels_.back().undo; undo_.pop_back()) values_[undo_.back().first] = undo_.back().second;
    levels_.pop_back();
  }

  void PutShape(pugi::xml_node node, const Shape& shape, const Matrix& placed) {
    Values values = values_;
    ReadProperties(node, percent_, [&](size_t at, std::string value) { Apply(values, at, std::move(value)); });
    if (values[DisplayAt] == "none") return;
    Matrix matrix = placed;
    if (const std::optional<Matrix> own = TransformOf(node.attribute("transform").value())) matrix = matrix * *own;
    if (!matrix.finite()) {
      refused_ = true;
      return;
    }
    text_ += '<';
    text_ += shape.name;
    if (!matrix.identity()) PutMatrix(text_, "transform", matrix);
    PutLengths(text_, node, shape.lengths);
    const bool stroked = !values[StrokeAt].empty() && values[StrokeAt] != "none";
    std::array<double, 2> pixelWork{1, 1};  // for a pixel of its fill and of its line
    for (size_t at = 0; at < ShapeProperties; ++at) {
      if (values[at].empty() || (!stroked && Properties[at].name.starts_with("stroke"))) continue;
      if (values[at].starts_with("url(")) {
        values[at] = PaintNamed(values[at].substr(4));
        if (values[at] != "none") pixelWork[at == StrokeAt] = GradientPixelWork;
      }
      PutValue(text_, Properties[at].name, values[at]);
    }
    // How wide its line is, in the shape's own units; in the picture it may be no wider than the picture.
    double width = 0;
    if (stroked) {
      Cursor cursor{values[WidthAt]};
      width = values[WidthAt].empty() ? 1 : std::abs(cursor.Number().value_or(HUGE_VAL));
      if (!(width * matrix.stretch() * stretch_ <= longest_)) refused_ = true;
    }
    Cursor limit{values[MiterLimitAt]};
    const double reach = (values[JoinAt].empty() || values[JoinAt] == "miter")
                             ? std::max(1.5, values[MiterLimitAt].empty() ? 4 : limit.Number().value_or(HUGE_VAL))
                             : 1.5;
    const Placement placement(matrix, least_, most_, reach_, least_ * matrix.stretch() * width / 2 * reach);
    Tally tally{0, shape.curves, RowCrossings(rows_, most_ / least_), RowCrossings(rows_, most_ / least_),
                (WorkBudget - work_) / numberWork_};
    tally.fill.Add(-HUGE_VAL, HUGE_VAL, shape.fill);
    tally.stroke.Add(-HUGE_VAL, HUGE_VAL, shape.stroke);
    if (shape.name == "path") {
      text_ += " d=\"";
      PutPath(text_, node.attribute("d").value(), placement, tally);
      text_ += '"';
    } else if (shape.name == "polyline" || shape.name == "polygon") {
      text_ += " points=\"";
      PutPoints(text_, node.attribute("points").value(), placement, tally, shape.name == "polygon");
      text_ += '"';
    }
    text_ += "/>";
    const double sorting =
        SamplesPerRow * SortStepWork * (tally.fill.Squares() + (stroked ? tally.stroke.Squares() : 0));
    work_ += ElementWork + tally.numbers * numberWork_ +
             std::ceil(tally.curves) * (stroked ? StrokedCurveWork : CurveWork) +
             (pixelWork[0] + pixelWork[1]) * area_ + sorting;
    painted_ += pixelWork != std::array<double, 2>{1, 1};
  }

  // A gradient's paint names the gradient by the name it is given here: the last of that name before the shape, as the
  // SVG reader finds none that comes after.
  std::string PaintNamed(std::string_view name) const {
    const auto found = written_named_.find(name);
    if (found == written_named_.end()) return "none";
    return "url(#g" + std::to_string(found->second) + ")";
  }

  void PutGradient(pugi::xml_node node) {
    const size_t index = written_++;
    const Gradient& gradient = gradients_[index];
    written_named_.insert_or_assign(gradient.name, index);
    const bool linear = std::string_view(node.name()) == "linearGradient";
    text_ += '<';
    text_ += node.name();
    text_ += " id=\"g" + std::to_string(index) + '"';
    PutLengths(text_, node, linear ? LinearLengths : RadialLengths);
    PutKeyword(text_, node, "gradientUnits", " userSpaceOnUse objectBoundingBox ");
    PutKeyword(text_, node, "spreadMethod", " pad reflect repeat ");
    const std::optional<Matrix> matrix = TransformOf(node.attribute("gradientTransform").value());
    if (matrix && !matrix->identity() && matrix->finite()) PutMatrix(text_, "gradientTransform", *matrix);
    if (gradient.source != SIZE_MAX) text_ += " xlink:href=\"#g" + std::to_string(gradient.source) + '"';
    text_ += '>';
    work_ += ElementWork;
    double own = 0;  // stops so far
    for (pugi::xml_node stop = node.child("stop"); stop; stop = stop.next_sibling("stop")) {
      Values values;  // a stop inherits nothing in the SVG reader
      ReadProperties(stop, percent_, [&](size_t at, std::string value) { Apply(values, at, std::move(value)); });
      text_ += "<stop";
      const std::optional<Length> offset = LengthOf(stop.attribute("offset").value());
      if (offset && (offset->unit == "" || offset->unit == "%")) {
        text_ += " offset=\"";
        PutLength(text_, *offset);
        text_ += '"';
      }
      for (const size_t at : {StopColourAt, StopOpacityAt}) {
        if (!values[at].empty()) PutValue(text_, Properties[at].name, values[at]);
      }
      text_ += "/>";
      work_ += ElementWork + StopOrderWork * own, stops_ += 1, own += 1;
    }
    text_ += "</";
    text_ += node.name();
    text_ += '>';
  }

  pugi::xml_node root_;
  double rows_, area_, longest_, numberWork_ = 0, stretch_ = 1, percent_ = 0, least_ = 1, most_ = 1, reach_ = 0;
  std::unordered_map<std::string_view, size_t> written_named_;
  std::vector<Gradient> gradients_;
  size_t written_ = 0;  // gradients so far
  Values values_;
  std::vector<std::pair<size_t, std::string>> undo_;
  std::vector<Level> levels_;
  double work_ = 0, painted_ = 0, stops_ = 0;
  bool refused_ = false;
  std::string text_;
};

}  // namespace

std::optional<PlainDrawing> PlainDrawingOf(std::string_view bytes) {
  pugi::xml_document document;
  if (!document.load_buffer(bytes.data(), bytes.size(), pugi::parse_escapes)) return {};
  const pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "svg") return {};
  const std::optional<double> width = RootSide(root, "width"), height = RootSide(root, "height");
  if (!width || !height) return {};
  std::optional<std::string> text = Writer(root, *width, *height).Write();
  if (!text) return {};
  return PlainDrawing{*width, *height, std::move(*text)};
}

}  // namespace engine::art
