// One connection to a database copied from the assets, which a key can encipher. It needs SQLCipher, whose symbols
// clash with SQLite's, so it is a library of its own that the game does not link.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/node.h"

struct sqlite3;

namespace Halv::SQLite {

class SingleDatabaseSQLiteManager : public engine::Component {
 public:
  static constexpr std::string_view DatabeseFileUnit = ".db";

  static SingleDatabaseSQLiteManager& Instance();

  std::string databaseFile;  // the template's name in the asset folder, without the unit
  bool overwriteIfExists = false;

  // `filename` only names the database in an error.
  void Open(std::string_view filename);
  // Both throw unless the file really is enciphered under that key afterwards. A plain file cannot be given one.
  void Key(std::string_view hexkey);
  void Rekey(std::string_view hexkey);
  sqlite3* Connection() const { return db.get(); }
  std::int64_t LastInsertRowId() const;
  void Close();

  void OnStart() override { node().KeepAcrossScenes(); }

 private:
  sqlite3* Ready() const;
  void ApplyKey(std::string_view hexkey, int (*apply)(sqlite3*, const void*, int));

  static inline engine::Ref<SingleDatabaseSQLiteManager> instance;

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> db{nullptr, nullptr};
  bool keyed = false;
};

}  // namespace Halv::SQLite
