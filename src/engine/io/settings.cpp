#include "engine/io/settings.h"

#include <fmt/core.h>
#include <toml++/toml.h>

#include <optional>

#include "engine/io/files.h"

namespace engine::settings {
namespace {

std::optional<toml::table> current;

toml::table ParseFile(const std::filesystem::path& file) {
  const auto text = ReadFile(file);
  if (!text) throw SettingsError(fmt::format("cannot read {}", file.string()));
  try {
    return toml::parse(*text);
  } catch (const toml::parse_error& error) {
    throw SettingsError(fmt::format("{}, line {}: {}", file.string(), error.source().begin.line, error.description()));
  }
}

toml::table& Current() {
  if (!current) current = ParseFile(AssetPath("settings.toml"));
  return *current;
}

// Every change is held against the default it replaces, so a slip in a player's file is caught at start-up.
void Replace(const std::string& key, const toml::node& value) {
  toml::node* old = Current().at_path(key).node();
  if (!old) throw SettingsError(fmt::format("there is no setting \"{}\"", key));
  const toml::array* list = value.as_array();
  if (old->is_table() && value.is_table()) {
    for (const auto& [name, member] : *value.as_table()) Replace(fmt::format("{}.{}", key, name.str()), member);
  } else if (old->is_string() && value.is_string()) {
    old->ref<std::string>() = value.ref<std::string>();
  } else if (old->is_boolean() && value.is_boolean()) {
    old->ref<bool>() = value.ref<bool>();
  } else if (old->is_integer() && value.is_integer() && value.value<int>()) {
    old->ref<int64_t>() = value.ref<int64_t>();
  } else if (old->is_floating_point() && value.is_number()) {
    old->ref<double>() = value.value_or(0.0);
  } else if (old->is_array() && list && (list->empty() || list->is_homogeneous(toml::node_type::string))) {
    *old->as_array() = *list;
  } else {
    throw SettingsError(fmt::format("the setting \"{}\" has the wrong kind of value", key));
  }
}

template <class T>
T Get(std::string_view key) {
  if (auto value = Current().at_path(key).value<T>()) return *value;
  throw SettingsError(fmt::format("there is no setting \"{}\" of the kind asked for", key));
}

}  // namespace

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

void Load(const std::filesystem::path& file) {
  const toml::table changes = ParseFile(file);
  try {
    for (const auto& [name, value] : changes) Replace(std::string(name.str()), value);
  } catch (const SettingsError& error) {
    throw SettingsError(fmt::format("{}: {}", file.string(), error.what()));
  }
}

void Set(std::string_view key, std::string_view value) {
  if (Current().at_path(key).is_string()) return Replace(std::string(key), toml::value<std::string>(value));
  try {
    const toml::table parsed = toml::parse(fmt::format("value = {}", value));
    Replace(std::string(key), *parsed.get("value"));
  } catch (const toml::parse_error&) {
    throw SettingsError(fmt::format("\"{}\" is no value for a setting \"{}\"", value, key));
  }
}

void Reset() { current.reset(); }

}  // namespace engine::settings
