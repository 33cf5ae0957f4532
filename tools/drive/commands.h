// The commands of a script, one a line.
#pragma once

#include <string>
#include <string_view>

namespace drive {

class Driver;

// Gives the answer, "ok" or JSON; throws when the command is unknown, malformed or fails.
std::string RunCommand(Driver& driver, std::string_view line);

// A line for each command.
std::string CommandHelp();

}  // namespace drive
