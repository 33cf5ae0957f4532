/*
 * Backs two stores. Lists of texts are joined into one entry of the shared preferences, with the
 * separator in an entry beside it, and are saved within the call. Serialised objects go enciphered
 * into a store of their own, where they wait for Commit.
 */
#include "foundation/storage/data.h"

#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/text/strings.h"

namespace Halvenor::Basic::Data {

bool CheckKey(const std::string& key) {
  if (key.empty()) Debug::Log("keyが設定されていません。");
  return !key.empty();
}

namespace Preferences {

std::string SaveTexts(const std::string& key, const std::string& separator, const std::vector<std::string>& texts,
                      bool given) {
  if (!CheckKey(key)) return "";
  if (!given) {
    Debug::Log("parameterが設定されていません。");
    return "";
  }
  if (separator.empty()) Debug::Log("separatorが設定されていません。");
  std::string joined;
  for (const std::string& text : texts) joined += joined.empty() ? text : separator + text;
  // LoadTexts can split the text only with this entry: "a" and "b" joined by "," are stored as
  // "a,b" and ",".
  engine::Prefs().SetString("Separator_" + key, separator);
  engine::Prefs().SetString(key, joined);
  engine::Prefs().Save();
  return joined;
}

std::optional<std::vector<std::string>> LoadTexts(const std::string& key, bool& separated) {
  if (!CheckKey(key)) return std::nullopt;
  const std::string joined = engine::Prefs().GetString(key);
  // An entry that holds an empty text counts as no entry.
  if (joined.empty()) {
    Debug::Log("保存データがありません。");
    return std::nullopt;
  }
  const std::string separator = engine::Prefs().GetString("Separator_" + key);
  separated = !separator.empty();
  return separated ? engine::Split(joined, separator) : std::vector{joined};
}

}  // namespace Preferences

namespace Serialize {
namespace {

engine::Preferences& Store() {
  static std::optional<engine::Preferences> store;
  const std::filesystem::path file = engine::PersistentFolder() / "objects.json";
  // The store is opened on first use, and replaced when the persistent folder no longer leads to
  // the same file.
  if (!store || store->file() != file) store.emplace(file);
  return *store;
}

}  // namespace

void SaveText(const std::string& key, const std::string& serialised) {
  // Base64 comes before the cipher, which takes texts as UTF-8. LoadText undoes the steps in
  // reverse.
  Store().SetString(key, Security::EncryptString(ToBase64(Bytes(serialised.begin(), serialised.end()))));
}

std::optional<std::string> LoadText(const std::string& key) {
  if (!Store().HasKey(key)) return std::nullopt;
  const Bytes bytes = FromBase64(Security::DecryptString(Store().GetString(key)));
  return std::string(bytes.begin(), bytes.end());
}

void Commit() { Store().Save(); }

}  // namespace Serialize
}  // namespace Halvenor::Basic::Data
