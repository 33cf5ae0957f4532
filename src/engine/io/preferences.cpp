#include "engine/io/preferences.h"

#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "engine/io/http.h"

namespace engine {
namespace {

// The largest values are copies of what a server sent, such as the ad table and the roulette's prizes, and a reply is
// taken up to its own bound: a file larger than a few such was never written by the game.
constexpr size_t LargestFile = 4 * HttpRequest::LongestReply;

std::uint64_t NextRevision() {
  static std::uint64_t last = 0;
  return ++last;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)), revision_(NextRevision()) {
  const auto [text, tooLarge] = ReadSmallFile(file_, LargestFile);
  if (tooLarge || (text && !Parse(*text))) {
    values_.clear();
    SetAside(file_);
  }
}

// The file is one JSON object; a float is told from an integer by its decimal point.
bool Preferences::Parse(std::string_view text) {
  const auto document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object()) return false;
  for (const auto& [key, value] : document.items()) {
    if (value.is_number_integer()) {
      values_[key] = value.get<int>();
    } else if (value.is_number_float()) {
      values_[key] = value.get<float>();
    } else if (value.is_string()) {
      values_[key] = value.get<std::string>();
    } else if (!value.is_null()) {  // JSON writes an infinity or NaN as null; that key alone is lost.
      return false;
    }
  }
  return true;
}

template <class T>
const T* Preferences::Find(std::string_view key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
  const int* value = Find<int>(key);
  return value ? *value : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  const float* value = Find<float>(key);
  return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(fallback);
}

void Preferences::Set(std::string_view key, Value value) {
  const auto [entry, added] = values_.try_emplace(std::string(key));
  changed_ |= added || entry->second != value;
  entry->second = std::move(value);
  revision_ = NextRevision();
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool Preferences::HasKey(std::string_view key) const { return values_.contains(key); }

void Preferences::DeleteAll() {
  changed_ |= !values_.empty();
  values_.clear();
  revision_ = NextRevision();
}

bool Preferences::Save() {
  if (!changed_) return true;
  auto document = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    std::visit([&slot = document[key]](const auto& held) { slot = held; }, value);
  }
  changed_ = false;
  return WriteFileSoon(file_, document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

Preferences& Prefs() {
  static std::filesystem::path folder;
  static std::optional<Preferences> store;
  if (folder.native() != DataFolder().native()) {
    folder = DataFolder();
    store.emplace(folder / "preferences.json");
  }
  return *store;
}

}  // namespace engine
