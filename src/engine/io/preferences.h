// Small values kept by key in one file. A key holds an integer, a float or a text; reading it as another kind gives
// the fallback. Changes stay in memory until Save, which the app also calls at every pause and at quit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Preferences {
 public:
  // A file that cannot be understood is set aside, and the store starts empty.
  explicit Preferences(std::filesystem::path file);

  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteAll();

  // Names the contents as they are now: it moves on with every write, and no other contents ever had it. A reader
  // that keeps what it read knows by this whether it still holds.
  std::uint64_t revision() const { return revision_; }

  // Queues the file to be written when something has changed; false while its writes are failing.
  bool Save();

  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int, float, std::string>;

  bool Parse(std::string_view text);
  void Set(std::string_view key, Value value);
  template <class T>
  const T* Find(std::string_view key) const;

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  bool changed_ = false;
  std::uint64_t revision_;
};

// The profile's preferences, in the data folder.
Preferences& Prefs();

}  // namespace engine
