// The storage kit's front: any value by key, a list in one key, and enciphered objects in a file of their own.
// Where a value may be absent it is passed by pointer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/io/json.h"
#include "foundation/storage/prefs_database.h"
#include "foundation/util/strings.h"

namespace Halvenor::Basic::Data {

// Logs a key that is empty.
bool CheckKey(const std::string& key);

namespace PrefsDatabase {

using Key = const std::string&;

inline ::PrefsDatabase& Store() { return ::PrefsDatabase::instance(); }

inline bool LoadBool(Key key, bool defaultValue) { return Store().ReadBool(key, defaultValue); }
inline int LoadInt(Key key, int defaultValue) { return Store().ReadInt(key, defaultValue); }
inline float LoadFloat(Key key, float defaultValue) { return Store().ReadFloat(key, defaultValue); }
inline auto LoadString(Key key) { return Store().ReadString(key); }
inline auto LoadBytes(Key key) { return Store().ReadBytes(key); }
inline auto LoadTexture2D(Key key) { return Store().ReadTexture2D(key); }
inline auto LoadVector2(Key key) { return Store().ReadVector2(key); }
inline auto LoadVector3(Key key) { return Store().ReadVector3(key); }
inline auto LoadVector4(Key key) { return Store().ReadVector4(key); }

// A kind that the store knows is written as that; any other as JSON.
template <class T>
void Save(Key key, const T* data) {
  CheckKey(key);
  if (!data) return Debug::Log("dataが設定されていません。");
  if constexpr (requires { Store().Write(key, *data); }) {
    Store().Write(key, *data);
    if constexpr (requires { String::TextOf(*data); }) {
      Debug::Log(String::Append("Key : ", key, "\nSave : ", *data));
    } else {
      Debug::Log(String::Append("Key : ", key, "\nSave : ", ShortTypeName(typeid(T))));
    }
  } else {
    const std::string json = engine::ToJson(*data);
    Save(key, &json);
  }
}

template <class T>
T Load(Key key, T defaultValue) {
  const std::string json = LoadString(key);
  if (json.empty()) return defaultValue;
  std::optional<T> value = engine::FromJson<T>(json);
  if (!value) Debug::Log("読み込みに失敗しました。");
  return std::move(value).value_or(std::move(defaultValue));
}

}  // namespace PrefsDatabase

namespace Preferences {

std::string SaveTexts(const std::string& key, const std::string& separator, const std::vector<std::string>& texts,
                      bool given);
// Absent without an entry. `separated` tells whether it was stored with a separator.
std::optional<std::vector<std::string>> LoadTexts(const std::string& key, bool& separated);

// Joins the values that are texts and skips the others. Gives the joined text.
template <class... Values>
std::string Save(const std::string& key, const std::string& separator, const Values&... values) {
  std::vector<std::string> texts;
  [[maybe_unused]] const auto add = [&](const auto& value) {
    if constexpr (std::is_convertible_v<decltype(value), std::string>) texts.push_back(value);
  };
  (add(values), ...);
  return SaveTexts(key, separator, texts, sizeof...(values) > 0);
}

template <class T>
std::optional<std::vector<T>> Load(const std::string& key, [[maybe_unused]] const T& defaultValue) {
  bool separated = false;
  const auto texts = LoadTexts(key, separated);
  if (!texts) return std::nullopt;
  if constexpr (std::is_constructible_v<T, std::string>) {
    return std::vector<T>(texts->begin(), texts->end());
  } else {
    return separated ? std::optional(std::vector<T>(texts->size(), defaultValue)) : std::nullopt;
  }
}

}  // namespace Preferences

namespace Serialize {

enum class Key { SaveData, StageStarsData };

void SaveText(const std::string& key, const std::string& serialised);
std::optional<std::string> LoadText(const std::string& key);
// Nothing reaches the disk before this.
void Commit();

template <class T>
void Save(const std::string& key, const T* serializableObject) {
  if (!serializableObject) return Debug::Log("serializableObjectが設定されていません。");
  SaveText(key, engine::ToJson(*serializableObject));
}

// Absent without an entry; throws when it holds another kind of thing.
template <class T>
std::optional<T> Load(const std::string& key) {
  const std::optional<std::string> serialised = LoadText(key);
  if (!serialised) return std::nullopt;
  std::optional<T> object = engine::FromJson<T>(*serialised);
  if (!object) throw std::bad_cast();
  return object;
}

}  // namespace Serialize
}  // namespace Halvenor::Basic::Data
