// The command line that the game and the driver share.
#pragma once

#include <string>
#include <vector>

#include "engine/io/record.h"

namespace CLI {
class App;
}

namespace app {

struct Options {
  std::string dataFolder;             // Empty: $XDG_DATA_HOME/felimoor.
  std::string settingsFile;           // Empty: "settings.toml" in the data folder, if it is there.
  std::vector<std::string> settings;  // Each "KEY=VALUE"; laid over the file in this order.
  bool verbose = false;
  std::string firstScene = "Start";  // A test may register a scene of its own and name it here.

  RECORD_FIELDS(dataFolder, settingsFile, settings, verbose, firstScene)
};

void AddOptions(CLI::App& commandLine, Options& options);

// Fills the settings from the options, and then the country from the locale if none is set. Throws on a bad one of the
// command line's; a fault in the profile's own file leaves the defaults, and is reported as a mishap.
void ApplySettings(const Options& options);
std::string DataFolderOf(const Options& options);

}  // namespace app
