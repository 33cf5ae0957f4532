/*
 * Reads the options and runs one script, on one of two paths. A new run goes through FirstState,
 * which settles the starting clock and queues the monkey's events; with --resume the state comes
 * from Script::Resume, and the other options do not reach the script from here. Exceptions on
 * either path become one line on stderr and exit code 1.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "drive/commands.h"
#include "drive/script.h"
#include "engine/platform/heap.h"

namespace {

drive::Script::State FirstState(drive::Setup setup, const std::string& date, const std::string& script,
                                int monkeyEvents) {
  if (script.empty() && monkeyEvents == 0) throw drive::Failure("name a script, or - for standard input");
  // A given date wins, then the present for a kept profile; with neither, the date already in
  // Setup stands.
  if (!date.empty()) {
    const auto parsed = engine::DateTime::Parse(date);
    if (!parsed) throw drive::Failure(fmt::format("\"{}\" is not a date", date));
    setup.date = parsed->ToTicks();
  } else if (!setup.options.dataFolder.empty()) {
    setup.date = engine::clock::Now();  // A profile that lasts must not see the same noon at every run.
  }
  drive::Script::State state = drive::Script::Begin(std::move(setup), script);
  if (monkeyEvents > 0) state.pending.insert(state.pending.begin(), {fmt::format("monkey {}", monkeyEvents)});
  return state;
}

}  // namespace

int main(int argc, char** argv) {
  engine::KeepFreedMemory();
  drive::Setup setup;
  std::string date, script;
  // For `resume`, -1 means that the option is absent; 0 already resumes.
  int resume = -1, monkeyEvents = 0;
  CLI::App commandLine("Plays Felimoor by a script, with no display and on a virtual clock.", "felimoor-drive");
  // This must come first: get_option throws for an option that is not yet registered.
  app::AddOptions(commandLine, setup.options);
  commandLine.get_option("--data-dir")->description("Where the profile is kept (default: a temporary folder)");
  commandLine.add_option("--seed", setup.seed, "For every random draw (default: 1)")->type_name("N");
  commandLine
      .add_option("--date", date, "The wall clock at the start (default: 2025-06-04T12:00:00; with --data-dir, now)")
      ->type_name("YYYY-MM-DDThh:mm:ss");
  commandLine.add_option("--monkey", monkeyEvents, "After the script, if there is one: that many random inputs")
      ->type_name("EVENTS");
  commandLine
      .add_option("--timings", setup.timingsFile, "Play in a real window, and add each frame's cost to this file")
      ->type_name("FILE");
  commandLine.add_option("--resume", resume)->group("");
  commandLine.add_option("SCRIPT", script, "A file of commands, or - for standard input");
  commandLine.footer("Commands (points are pixels from the top left of 480 x 800):\n" + drive::CommandHelp() +
                     drive::ScriptCommandHelp);
  // On --help or a bad option this returns from main, before anything below runs.
  CLI11_PARSE(commandLine, argc, argv);

  try {
    return drive::Script(resume >= 0 ? drive::Script::Resume(resume) : FirstState(setup, date, script, monkeyEvents))
        .Run();
  } catch (const std::exception& error) {
    fmt::print(stderr, "felimoor-drive: {}\n", error.what());
    return 1;
  }
}
