// Runs a script, from a file or from standard input, answering each command with one line on standard output. Blank
// lines and lines that start with # are passed over. Beside the table's commands it knows three of its own, include,
// restart and monkey.
#pragma once

#include "drive/driver.h"
#include "drive/monkey.h"

namespace drive {

class Script {
 public:
  struct Line {
    std::string text;    // Empty for a line that only answers, which ends an include or a restart.
    std::string origin;  // "file:line", or empty for standard input.
    bool answers = true;
    int depth = 0;  // Of includes.
    RECORD_FIELDS(text, origin, answers, depth)
  };

  // All that a run carries across a restart. The game keeps static state, so starting it again takes a new process.
  struct State {
    Setup setup;
    std::vector<Line> pending;  // The next one last.
    bool fromStandardInput = false;
    bool temporaryProfile = false;
    bool faulted = false;
    Monkey::Memory monkey;
    RECORD_FIELDS(setup, pending, fromStandardInput, temporaryProfile, faulted, monkey)
  };

  // `file` is "-" for standard input, or empty for no script.
  static State Begin(Setup setup, const std::string& file);
  // Takes over what a restart left behind in an open file.
  static State Resume(int descriptor);

  explicit Script(State state);
  ~Script();

  // Gives the exit status. A file stops at its first error; standard input goes on.
  int Run();

 private:
  std::optional<Line> NextLine();
  void Perform(const Line& line);
  void RunMonkey(const Line& line, int events);
  [[noreturn]] void Restart(double secondsClosed);

  State state_;
  Driver driver_;
};

inline constexpr char ScriptCommandHelp[] =
    "  include FILE                run a file, named from the including one's folder, as one command\n"
    "  restart [SECONDS]           close the game; it starts again, that much later, when a command needs it\n"
    "  monkey EVENTS               random input, with restarts; answers with the scenes and windows it reached\n";

}  // namespace drive
