// The values a build or a player may change without touching code. assets/settings.toml names them all, with their
// defaults; "settings.toml" in the data folder overrides any of them. Keys are dotted: "device.country".
//
// Asking for a key that the defaults lack, or as another kind, is a mistake in the code and throws SettingsError.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::settings {

// One found in a file names the file, and the line when there is one.
struct SettingsError : std::runtime_error {
  explicit SettingsError(std::string fault, std::filesystem::path file = {}, int line = 0);

  std::string fault;
  std::filesystem::path file;
  int line;
};

std::string Text(std::string_view key);
int Int(std::string_view key);
double Number(std::string_view key);
bool Flag(std::string_view key);
std::vector<std::string> Texts(std::string_view key);

// Lays a file over the current values. Throws on bad syntax, an unknown key, a value of the wrong kind or out of
// range, and whatever `check`, called with the key of each value laid, throws. A file may be partly laid by then:
// Reset goes back to the defaults.
void Load(const std::filesystem::path& file, const std::function<void(const std::string& key)>& check = {});
// Changes one value. A text setting takes `value` as it stands; the others read it as TOML: "12", "true", ["a"].
void Set(std::string_view key, std::string_view value);
// Back to the defaults.
void Reset();

}  // namespace engine::settings
