/*
 * Keeps one TOML table, read from the defaults on first use, and lays changes onto it in place.
 * Load and Set both go through Replace, which walks nested tables down to single values and
 * accepts one only where the table already has a setting of a fitting kind. The readers look up
 * dotted keys in that same table, so a change shows at the next read.
 */
#include "engine/io/settings.h"

#include <fmt/core.h>
#include <toml++/toml.h>

#include <cmath>
#include <optional>

#include "engine/io/files.h"

namespace engine::settings {
namespace {

using Check = std::function<void(const std::string& key)>;

// Empty until the first access and again after Reset; the next access then reads the defaults
// anew.
std::optional<toml::table> current;

std::string Describe(const std::string& fault, const std::filesystem::path& file, int line) {
  if (file.empty()) return fault;
  if (line <= 0) return fmt::format("{}: {}", file.string(), fault);
  return fmt::format("{}, line {}: {}", file.string(), line, fault);
}

toml::table ParseFile(const std::filesystem::path& file) {
  const auto [text, tooLarge] = ReadSmallFile(file, SmallFileBound);
  if (tooLarge) throw SettingsError(fmt::format("it is larger than {} bytes", SmallFileBound), file);
  if (!text) throw SettingsError("it cannot be read", file);
  try {
    return toml::parse(*text);
  } catch (const toml::parse_error& error) {
    throw SettingsError(std::string(error.description()), file, static_cast<int>(error.source().begin.line));
  }
}

toml::table& Current() {
  if (!current) current = ParseFile(AssetPath("settings.toml"));
  return *current;
}

// Every change is held against the default it replaces, so a slip in a player's file is caught at start-up. A value
// from a file names its line when refused.
void Replace(const std::string& key, const toml::node& value, bool fromFile = false, const Check& check = {}) {
  // The file stays empty here, since Replace knows only the line; Load catches the error and
  // throws it again with the path.
  const auto refusal = [&](const std::string& fault) {
    return SettingsError(fault, {}, fromFile ? static_cast<int>(value.source().begin.line) : 0);
  };
  toml::node* old = Current().at_path(key).node();
  if (!old) throw refusal(fmt::format("there is no setting \"{}\"", key));
  // Tables merge member by member, so keys that the new table leaves out keep their values. Under
  // "device", a member "country" is laid as "device.country".
  if (old->is_table() && value.is_table()) {
    for (const auto& [name, member] : *value.as_table()) {
      Replace(fmt::format("{}.{}", key, name.str()), member, fromFile, check);
    }
    return;
  }
  const toml::array* list = value.as_array();
  if (old->is_string() && value.is_string()) {
    old->ref<std::string>() = value.ref<std::string>();
  } else if (old->is_boolean() && value.is_boolean()) {
    old->ref<bool>() = value.ref<bool>();
  } else if (old->is_integer() && value.is_integer()) {
    // TOML integers have 64 bits, but Int reads an int: 3000000000 is refused here and not at some
    // later read.
    if (!value.value<int>()) throw refusal(fmt::format("the setting \"{}\" is out of range", key));
    old->ref<int64_t>() = value.ref<int64_t>();
  } else if (old->is_floating_point() && value.is_number()) {
    // A whole number will do for a float setting and is stored as a double, so 2 becomes 2.0 and
    // the setting keeps its kind. TOML can also write inf and nan, which are refused.
    const double number = value.value_or(0.0);
    if (!std::isfinite(number)) throw refusal(fmt::format("the setting \"{}\" is out of range", key));
    old->ref<double>() = number;
  } else if (old->is_array() && list && (list->empty() || list->is_homogeneous(toml::node_type::string))) {
    *old->as_array() = *list;
  } else {
    throw refusal(fmt::format("the setting \"{}\" has the wrong kind of value", key));
  }
  // The new value is already stored, so the check can read it by its key; it stays stored when the
  // check throws.
  if (!check) return;
  try {
    check(key);
  } catch (const SettingsError& error) {
    throw refusal(error.fault);
  }
}

template <class T>
T Get(std::string_view key) {
  if (auto value = Current().at_path(key).value<T>()) return *value;
  throw SettingsError(fmt::format("there is no setting \"{}\" of the kind asked for", key));
}

}  // namespace

// The base is built first, so Describe reads the arguments before the moves empty them.
SettingsError::SettingsError(std::string fault, std::filesystem::path file, int line)
    : std::runtime_error(Describe(fault, file, line)), fault(std::move(fault)), file(std::move(file)), line(line) {}

std::string Text(std::string_view key) { return Get<std::string>(key); }
int Int(std::string_view key) { return Get<int>(key); }
double Number(std::string_view key) { return Get<double>(key); }
bool Flag(std::string_view key) { return Get<bool>(key); }

std::vector<std::string> Texts(std::string_view key) {
  const toml::array* list = Current().at_path(key).as_array();
  if (!list) throw SettingsError(fmt::format("there is no list setting \"{}\"", key));
  std::vector<std::string> texts;
  for (const toml::node& element : *list) texts.push_back(element.value_or(std::string()));
  return texts;
}

void Load(const std::filesystem::path& file, const Check& check) {
  // Parsed whole before anything is laid, so a syntax error leaves the current values as they
  // were.
  const toml::table changes = ParseFile(file);
  try {
    for (const auto& [name, value] : changes) Replace(std::string(name.str()), value, true, check);
  } catch (const SettingsError& error) {
    throw SettingsError(error.fault, file, error.line);
  }
}

void Set(std::string_view key, std::string_view value) {
  if (Current().at_path(key).is_string()) return Replace(std::string(key), toml::value<std::string>(value));
  try {
    // Wrapped as "value = 12", the text gets its kind from the TOML parser. Its line would mean
    // nothing to the caller, so Replace is not told of a file.
    const toml::table parsed = toml::parse(fmt::format("value = {}", value));
    Replace(std::string(key), *parsed.get("value"));
  } catch (const toml::parse_error&) {
    throw SettingsError(fmt::format("\"{}\" is no value for a setting \"{}\"", value, key));
  }
}

void Reset() { current.reset(); }

}  // namespace engine::settings
