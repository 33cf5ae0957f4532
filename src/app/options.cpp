#include "app/options.h"

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdlib>

#include "engine/io/log.h"
#include "engine/io/mishap.h"
#include "engine/io/settings.h"

namespace app {
namespace {

namespace settings = engine::settings;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool IsCountry(std::string_view code) {
  return code.size() == 2 && std::ranges::all_of(code, [](char c) { return c >= 'A' && c <= 'Z'; });
}

// "ja_JP.UTF-8" gives "JP".
std::string LocaleCountry() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string locale = Environment(name);
    if (locale.empty()) continue;
    const size_t mark = locale.find('_');
    if (mark != std::string::npos && IsCountry(locale.substr(mark + 1, 2))) return locale.substr(mark + 1, 2);
    break;
  }
  return "US";
}

// A text that the game reads in a form of its own is written so, and one that it cannot use is refused.
void Settle(const std::string& key) {
  if (key == "device.country") {
    std::string country = settings::Text(key);
    for (char& letter : country) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (!country.empty() && !IsCountry(country)) {
      throw settings::SettingsError(fmt::format("\"{}\" is not a two-letter country", country));
    }
    settings::Set(key, country);
  } else if (key == "server.url") {
    std::string url = settings::Text(key);
    while (url.ends_with('/')) url.pop_back();
    if (!url.empty() && !url.starts_with("http://") && !url.starts_with("https://")) {
      throw settings::SettingsError(fmt::format("the server \"{}\" is not an http or https address", url));
    }
    settings::Set(key, url);
  } else if (key == "window.height_share") {
    // A window of no height, or taller than the screen, is no share of it; clamping would hide the mistake.
    const double share = settings::Number(key);
    if (!(share > 0 && share <= 1))
      throw settings::SettingsError(fmt::format("the setting \"{}\" is out of range", key));
  }
}

// A player who started the game from the desktop sees no terminal, so a fault in the profile's own file does not stop
// the start: the game opens on the defaults, leaves the file as it is, and says in its window what is wrong.
void LoadOwnFile(const std::filesystem::path& file) {
  try {
    settings::Load(file, Settle);
  } catch (const settings::SettingsError& error) {
    settings::Reset();
    engine::LogError("{}", error.what());
    engine::ReportMishap({engine::Mishap::Kind::BadSettings, file, error.fault, error.line});
  }
}

}  // namespace

void AddOptions(CLI::App& commandLine, Options& options) {
  const auto addSetting = [&](const char* name, const std::string& key, const char* help) {
    return commandLine.add_option_function<std::string>(
        name, [&options, key](const std::string& value) { options.settings.push_back(key + "=" + value); }, help);
  };
  commandLine
      .add_option("--data-dir", options.dataFolder, "Where the profile is kept (default: $XDG_DATA_HOME/felimoor)")
      ->type_name("DIR");
  addSetting("--server", "server.url", "The game server (default: the built-in local one)")->type_name("URL");
  addSetting("--country", "device.country", "Two letters; JP starts in Japanese (default: from the locale)")
      ->type_name("CC");
  commandLine.add_option("--settings", options.settingsFile, "A settings file (default: settings.toml in the profile)")
      ->type_name("FILE");
  commandLine.add_flag("--verbose", options.verbose, "Show the whole log");
  commandLine.set_version_flag("--version", "Felimoor " FELIMOOR_VERSION);
  commandLine.failure_message([](const CLI::App* program, const CLI::Error& error) {
    return fmt::format("{}: {}\n", program->get_name(), error.what());
  });
}

void ApplySettings(const Options& options) {
  settings::Reset();
  const auto own = std::filesystem::path(DataFolderOf(options)) / "settings.toml";
  std::error_code unreachable;
  if (!options.settingsFile.empty()) {
    settings::Load(options.settingsFile, Settle);
  } else if (std::filesystem::exists(own, unreachable)) {
    LoadOwnFile(own);
  }
  for (const std::string_view setting : options.settings) {
    const size_t equals = setting.find('=');
    const std::string key(setting.substr(0, equals));
    settings::Set(key, setting.substr(equals + 1));
    Settle(key);
  }
  if (settings::Text("device.country").empty()) settings::Set("device.country", LocaleCountry());
}

std::string DataFolderOf(const Options& options) {
  if (!options.dataFolder.empty()) return std::filesystem::absolute(options.dataFolder);
  if (const std::string shared = Environment("XDG_DATA_HOME"); shared.starts_with('/')) return shared + "/felimoor";
  if (const std::string home = Environment("HOME"); !home.empty()) return home + "/.local/share/felimoor";
  throw std::runtime_error("there is no home folder; name a data folder with --data-dir");
}

}  // namespace app
