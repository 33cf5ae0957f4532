/*
 * Parses template source into a tree of steps once, then expands that tree into text as often as
 * asked. TemplateParser descends recursively: Block collects steps until it meets a tag it does
 * not know, and its caller decides whether that tag closes the block. Each expansion has its own
 * Expansion, which holds the output, the parts defined so far and the include depth, so the
 * Template itself stays unchanged. Errors get the file and line of the innermost step that failed.
 */
#include "engine/art/template.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace engine::art {

// One node of the parsed tree. If uses body and otherwise, For and Part use body alone, and
// arguments belong to Include. An Include has a value only if its name is computed.
struct Template::Step {
  enum class Kind { Text, Print, If, For, Set, Part, Include };

  Kind kind = Kind::Text;
  int line = 0;
  std::string text;  // The literal text, or the name of the variable or part.
  Expression value;
  std::vector<Step> body, otherwise;
  std::vector<std::pair<std::string, Expression>> arguments;
};

namespace {

using Step = Template::Step;
using Steps = std::vector<Step>;

constexpr std::string_view WhiteSpace = " \t\r\n";
constexpr int MaxIncludeDepth = 48;
constexpr int MaxRepeats = 100000;

// An error that already names its file and line.
struct PlacedError : Error {
  PlacedError(const std::string& file, int line, const char* what)
      : Error(fmt::format("{}:{}: {}", file, line, what)) {}
};

// For blank text both searches find nothing: the prefix is cut to the whole length, and npos + 1
// wraps to 0, which gives an empty view.
std::string_view Trim(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(WhiteSpace), text.size()));
  return text.substr(0, text.find_last_not_of(WhiteSpace) + 1);
}

// Takes text up to the first space that is outside brackets and quotes.
std::string_view TakeWord(std::string_view& text) {
  // Lets an argument such as `w=(a + 2)` pass as one word. Brackets within quotes are not counted.
  int depth = 0;
  char quote = 0;
  size_t end = 0;
  for (; end < text.size(); ++end) {
    const char c = text[end];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (depth == 0 && WhiteSpace.find(c) != WhiteSpace.npos) {
      break;
    } else {
      depth += (c == '(' || c == '[') - (c == ')' || c == ']');
    }
  }
  const std::string_view word = text.substr(0, end);
  text = Trim(text.substr(end));
  return word;
}

class TemplateParser {
 public:
  explicit TemplateParser(std::string_view source) : rest_(source) {}

  // Reads steps up to the given closing tag; the empty one is the end of the source.
  Steps Until(std::string_view closer) {
    // On return from Block, keyword_ holds the tag that stopped it, or nothing at the end of the
    // source, so an unclosed block fails in Expect.
    Steps steps = Block();
    Expect(closer);
    return steps;
  }

  int line() const { return line_; }

 private:
  void Expect(std::string_view closer) const {
    if (keyword_ == closer) return;
    throw Error(closer.empty() ? fmt::format("unexpected {}", keyword_) : fmt::format("expected {}", closer));
  }

  std::string_view Take(size_t length) {
    const std::string_view taken = rest_.substr(0, length);
    rest_.remove_prefix(taken.size());
    // Everything consumed passes through here, which keeps line_ right for error messages.
    line_ += int(std::ranges::count(taken, '\n'));
    return taken;
  }

  std::string_view TakeBetween(std::string_view opener, std::string_view closer) {
    // The search starts after the opener, so that `<!-->` does not close itself with its own
    // dashes. The first closer ends the tag, even one inside quotes.
    const size_t end = rest_.find(closer, opener.size());
    if (end == rest_.npos) throw Error(fmt::format("unclosed {}", opener));
    return Take(end + closer.size()).substr(opener.size(), end - opener.size());
  }

  Step& Append(Steps& steps, Step::Kind kind) const {
    Step& step = steps.emplace_back();
    step.kind = kind;
    // Tags are consumed before their step is appended, so this is the line on which the tag ends.
    step.line = line_;
    return step;
  }

  // Stops at a tag that belongs to the enclosing block, leaving it in keyword_ and tag_.
  Steps Block() {
    Steps steps;
    while (!rest_.empty()) {
      if (rest_.starts_with("<!--")) {
        TakeBetween("<!--", "-->");
      } else if (!rest_.starts_with("{{")) {
        const size_t tag = rest_.find("{{");
        // Literal text runs to the next tag or comment, whichever is nearer, or to the end of the
        // source if there is neither.
        Append(steps, Step::Kind::Text).text = Take(std::min(tag, rest_.substr(0, tag).find("<!--")));
      } else if (tag_ = Trim(TakeBetween("{{", "}}")); tag_.starts_with('>')) {
        Include(Append(steps, Step::Kind::Include), Trim(tag_.substr(1)));
      } else if (!tag_.starts_with('#') && !tag_.starts_with('/')) {
        Append(steps, Step::Kind::Print).value = ParseExpression(tag_);
      } else if (keyword_ = TakeWord(tag_); !Directive(steps)) {
        return steps;
      }
    }
    keyword_ = {};
    return steps;
  }

  bool Directive(Steps& steps) {
    if (keyword_ == "#if") {
      If(Append(steps, Step::Kind::If));
    } else if (keyword_ == "#for" || keyword_ == "#set") {
      Step& step = Append(steps, keyword_ == "#for" ? Step::Kind::For : Step::Kind::Set);
      step.text = TakeWord(tag_);
      step.value = ParseExpression(tag_);
      if (step.kind == Step::Kind::For) step.body = Until("/for");
    } else if (keyword_ == "#part") {
      Step& step = Append(steps, Step::Kind::Part);
      step.text = tag_;
      step.body = Until("/part");
    } else {
      return false;
    }
    return true;
  }

  // An #elif becomes a lone If inside otherwise, and that inner call consumes the shared /if,
  // hence the return. `#if a, #elif b, #else` gives a's step an otherwise holding b's step, whose
  // own otherwise is the #else block.
  void If(Step& step) {
    step.value = ParseExpression(tag_);
    step.body = Block();
    if (keyword_ == "#elif") return If(Append(step.otherwise, Step::Kind::If));
    if (keyword_ == "#else") step.otherwise = Block();
    Expect("/if");
  }

  static void Include(Step& step, std::string_view words) {
    step.text = TakeWord(words);
    if (step.text.starts_with('(')) step.value = ParseExpression(step.text);
    while (!words.empty()) {
      const std::string_view word = TakeWord(words);
      // Only the first equals sign splits, so `on=a==b` passes `a==b` as the value.
      const size_t equals = word.find('=');
      if (equals == word.npos) throw Error(fmt::format("expected key=value, not `{}`", word));
      step.arguments.emplace_back(word.substr(0, equals), ParseExpression(word.substr(equals + 1)));
    }
  }

  std::string_view rest_, keyword_, tag_;
  int line_ = 1;
};

}  // namespace

// The state of one expansion. Parts point into the steps of the templates that define them, so
// those templates must outlive it. The owner is kept with each part so that errors name the file
// the part was written in.
struct Template::Expansion {
  struct Part {
    const Template* owner;
    const Steps* steps;
  };

  void Run(const Template& owner, const Steps& steps, Variables& variables) {
    for (const Step& step : steps) {
      // Tested between steps, so a step may write past the tag; ExpandRootTag cuts off the excess.
      if (rootTagOnly && RootTagEnd() != output.npos) return;
      try {
        Run(owner, step, variables);
      } catch (const PlacedError&) {
        // Already placed by a deeper step; placing it again would bury the line that failed.
        throw;
      } catch (const std::exception& error) {
        throw PlacedError(owner.file_, step.line, error.what());
      }
    }
  }

  void Run(const Template& owner, const Step& step, Variables& variables) {
    switch (step.kind) {
      case Step::Kind::Text: output += step.text; break;
      case Step::Kind::Print: output += step.value(variables).Text(); break;
      case Step::Kind::If: Run(owner, step.value(variables).Truth() ? step.body : step.otherwise, variables); break;
      case Step::Kind::For: Repeat(owner, step, variables); break;
      case Step::Kind::Set: variables[step.text] = step.value(variables); break;
      case Step::Kind::Part: parts[step.text] = {&owner, &step.body}; break;
      case Step::Kind::Include: Include(owner, step, variables); break;
    }
  }

  void Repeat(const Template& owner, const Step& step, Variables& variables) {
    const Value range = step.value(variables);
    const Value shadowed = variables[step.text];
    // A list repeats once per item, a number counts from 0: 3 gives 0, 1, 2, while 2.5 also gives
    // three rounds and a negative number none.
    const double count = range.AsList() ? double(range.AsList()->size()) : range.Number();
    if (count > MaxRepeats) throw Error("too many repeats");
    for (int i = 0; i < count; ++i) {
      variables[step.text] = range.AsList() ? (*range.AsList())[i] : Value(i);
      Run(owner, step.body, variables);
    }
    // Only the loop variable is put back; other variables set in the body keep their values after
    // the loop.
    variables[step.text] = shadowed;
  }

  void Include(const Template& owner, const Step& step, const Variables& outer) {
    const std::string name = step.value ? step.value(outer).Text() : step.text;
    if (name.empty()) return;
    if (++depth > MaxIncludeDepth) throw Error(name + " includes itself");
    Variables inner = outer;
    // Arguments are worked out in the outer variables, not in those already replaced, so `a=b b=a`
    // swaps the two.
    for (const auto& [key, value] : step.arguments) inner[key] = value(outer);
    // Parts are looked up first, so a part hides a file of the same name. A part is known only
    // once its #part step has run.
    if (const auto part = parts.find(name); part != parts.end()) {
      Run(*part->second.owner, *part->second.steps, inner);
    } else if (!includes) {
      throw Error("no part named " + name);
    } else if (const Template* file = includes->FindPart(name, owner)) {
      Run(*file, file->steps_, inner);
    } else {
      output += includes->Embed(name, inner);
    }
    --depth;
  }

  // Without `<svg` the inner search gives npos, and the outer one, starting there, gives npos as
  // well.
  size_t RootTagEnd() const { return output.find('>', output.find("<svg")); }

  Includes* includes = nullptr;
  bool rootTagOnly = false;
  std::unordered_map<std::string, Part> parts;
  std::string output;
  int depth = 0;
};

Template::Template(std::string_view source, std::string file) : file_(std::move(file)) {
  TemplateParser parser(source);
  try {
    steps_ = parser.Until({});
  } catch (const Error& error) {
    throw PlacedError(file_, parser.line(), error.what());
  }
}

// Defined here because Step is incomplete in the header, and destroying the vector needs the whole
// type.
Template::~Template() = default;

std::string Template::Expand(Variables variables, Includes* includes) const {
  Expansion expansion{.includes = includes};
  expansion.Run(*this, steps_, variables);
  return std::move(expansion.output);
}

std::string Template::ExpandRootTag(Variables variables, Includes* includes) const {
  Expansion expansion{.includes = includes, .rootTagOnly = true};
  expansion.Run(*this, steps_, variables);
  // If no root tag was completed, npos + 1 wraps to 0 and the result is empty.
  return expansion.output.substr(0, expansion.RootTagEnd() + 1);
}

}  // namespace engine::art
