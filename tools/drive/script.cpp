/*
 * Plays commands one by one from a stack of pending lines, or from standard input once that stack
 * is empty. Run takes each line from NextLine and gives it to Perform, which handles the script's
 * own commands and passes the rest to the driver. A restart writes the whole State to a file in
 * memory and replaces the process with a new one, which picks the State up through Resume.
 * Whatever must outlast a restart therefore has to be in State before Restart is called.
 */
#include "drive/script.h"

#include <fmt/core.h>
#include <sys/mman.h>
#include <unistd.h>

#include "engine/io/json.h"
#include "engine/text/number.h"
#include "engine/text/strings.h"

namespace drive {
namespace {

namespace fs = std::filesystem;
using Line = Script::Line;

constexpr int DeepestInclude = 16;

bool IsCommand(std::string_view text) { return !text.empty() && !text.starts_with('#'); }

// What follows the command's name, when the line is that command.
std::optional<std::string> ArgumentOf(std::string_view name, std::string_view text) {
  // The whole first word must agree: "restart 5" gives "5", "restart" gives an empty argument, and
  // "restarting" gives nothing.
  if (text.substr(0, text.find(' ')) != name) return std::nullopt;
  return std::string(engine::Trim(text.substr(name.size())));
}

// The commands of a file. An include is read only as it is reached, so that the lines of a long script, freed as they
// are played, do not pass for memory that the game gives back.
void Queue(const fs::path& file, bool answering, int depth, std::vector<Line>& pending) {
  const auto content = engine::ReadFile(file);
  if (!content) throw Failure("cannot read " + file.string());
  if (depth > DeepestInclude) throw Failure(file.string() + " includes itself");
  std::vector<Line> lines;
  int number = 0;
  for (const std::string& raw : engine::Split(*content, "\n")) {
    // Blank lines and remarks are numbered too, so that the origin agrees with the file.
    Line line{std::string(engine::Trim(raw)), fmt::format("{}:{}", file.string(), ++number), answering, depth};
    if (!IsCommand(line.text)) continue;
    if (const auto name = ArgumentOf("include", line.text))
      line.text = "include " + (file.parent_path() / *name).string();
    lines.push_back(std::move(line));
  }
  // Reversed, because NextLine takes from the back: lines a, b, c are stored as c, b, a.
  pending.insert(pending.end(), lines.rbegin(), lines.rend());
}

// Byte by byte: what a buffer had read ahead would be lost at a restart.
std::optional<std::string> ReadStandardInput() {
  std::string text;
  for (char byte; read(STDIN_FILENO, &byte, 1) == 1; text += byte) {
    if (byte == '\n') return text;
  }
  // A last line without a line break still counts. An empty line comes back as empty text, so only
  // the end of input gives nothing.
  return text.empty() ? std::nullopt : std::optional(text);
}

void Answer(std::string_view text) {
  fmt::print("{}\n", engine::ReplaceAll(text, "\n", " "));
  // Besides reaching a waiting reader at once, this keeps the answer from being lost in the buffer
  // when a restart replaces the process.
  std::fflush(stdout);
}

}  // namespace

Script::State Script::Begin(Setup setup, const std::string& file) {
  State state{.setup = std::move(setup), .fromStandardInput = file == "-"};
  state.temporaryProfile = state.setup.options.dataFolder.empty();
  if (!state.fromStandardInput && !file.empty()) Queue(file, true, 0, state.pending);
  return state;
}

Script::State Script::Resume(int descriptor) {
  // Opening the descriptor through /proc starts reading at the beginning, while the descriptor
  // itself stands at the end of what Restart wrote.
  const auto state =
      engine::FromJson<State>(engine::ReadFile(fmt::format("/proc/self/fd/{}", descriptor)).value_or(""));
  close(descriptor);
  if (!state) throw Failure("there is no run to resume");
  Monkey::Resuming(state->monkey);
  return *state;
}

// The driver must read state_, since the parameter has been moved from by then; this relies on
// state_ being declared first.
Script::Script(State state) : state_(std::move(state)), driver_(state_.setup) {}

// After a restart the temporary profile is no longer the driver's own.
Script::~Script() {
  std::error_code ignored;
  if (state_.temporaryProfile) fs::remove_all(driver_.DataFolder(), ignored);
}

int Script::Run() {
  bool failed = false;
  while (const auto line = NextLine()) {
    try {
      Perform(*line);
    } catch (const CannotStart&) {
      throw;
    } catch (const std::exception& error) {
      Answer(fmt::format("error: {}{}{}", line->origin, line->origin.empty() ? "" : ": ", error.what()));
      // This drops the rest of an include along with its pending "ok", so the failed command gets
      // the error as its one answer. In a file run it also ends the loop.
      state_.pending.clear();
      failed = !state_.fromStandardInput;
    }
  }
  if (!failed && !driver_.started()) driver_.Start();
  driver_.Close();
  return failed || state_.faulted || driver_.faulted() ? 1 : 0;
}

std::optional<Line> Script::NextLine() {
  while (state_.pending.empty()) {
    const auto text = state_.fromStandardInput ? ReadStandardInput() : std::nullopt;
    if (!text) return std::nullopt;
    if (IsCommand(engine::Trim(*text))) return Line{std::string(engine::Trim(*text))};
  }
  Line line = std::move(state_.pending.back());
  state_.pending.pop_back();
  return line;
}

void Script::Perform(const Line& line) {
  const Line answerLater{"", line.origin, line.answers};
  if (const auto file = ArgumentOf("include", line.text)) {
    // Pushed before the file's lines, so it comes up after them and answers "ok" for the whole
    // include.
    state_.pending.push_back(answerLater);
    Queue(*file, false, line.depth + 1, state_.pending);
  } else if (const auto wait = ArgumentOf("restart", line.text)) {
    // No number means one second. Text that is no number becomes -1 and is refused by the range
    // check.
    const double seconds = wait->empty() ? 1 : engine::ParseDouble(*wait).value_or(-1);
    if (seconds < 0 || seconds > 1e10) throw Failure("usage: restart [SECONDS]");
    state_.pending.push_back(answerLater);
    Restart(seconds);
  } else if (const auto count = ArgumentOf("monkey", line.text)) {
    const auto events = engine::ParseInt(*count);
    if (!events || *events < 0) throw Failure("usage: monkey EVENTS");
    RunMonkey(line, *events);
  } else {
    const std::string answer = line.text.empty() ? "ok" : driver_.Run(line.text);
    if (line.answers) Answer(answer);
  }
}

void Script::RunMonkey(const Line& line, int events) {
  Monkey monkey(driver_, state_.monkey);
  // If 120 of 500 events were played, "monkey 380" is queued for the next process. Restart does
  // not return, so only the process that finishes the count reports.
  if (const int left = events - monkey.Run(events); left > 0) {
    state_.pending.push_back({fmt::format("monkey {}", left), line.origin, line.answers});
    Restart(monkey.Absence());
  }
  if (line.answers) Answer(monkey.Report());
}

void Script::Restart(double secondsClosed) {
  if (!driver_.started()) driver_.Start();
  driver_.End();
  state_.setup = driver_.setup;
  state_.setup.date = engine::clock::Now() + std::llround(secondsClosed * engine::TicksPerSecond);
  state_.faulted |= driver_.faulted();

  const std::string text = engine::ToJson(state_);
  // Without the close-on-exec flag the descriptor stays open in the new process.
  const int descriptor = memfd_create("script", 0);
  if (descriptor >= 0 && write(descriptor, text.data(), text.size()) == std::ssize(text)) {
    // On success this does not return and no destructor runs, which leaves the temporary profile
    // in place for the next process.
    execl("/proc/self/exe", "felimoor-drive", "--resume", std::to_string(descriptor).c_str(), nullptr);
  }
  throw std::system_error(errno, std::generic_category(), "cannot restart");
}

}  // namespace drive
