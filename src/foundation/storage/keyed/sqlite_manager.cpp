/*
 * Copies a template database from the assets into the persistent folder, opens the copy through
 * SQLCipher and sets or changes its key. The order is Open, Key, then Rekey if wanted, with Close
 * before another Open. What needs a connection gets it from Ready, which throws when there is
 * none.
 */
#include "foundation/storage/keyed/sqlite_manager.h"

#define SQLITE_HAS_CODEC
#include <sqlcipher/sqlite3.h>

#include <stdexcept>

#include "engine/io/files.h"
#include "engine/scene/world.h"
#include "foundation/debug.h"

namespace Halv::SQLite {
namespace {

bool HasCodec(sqlite3* db) {
  bool answered = false;
  const auto note = [](void* flag, int, char**, char**) { return *static_cast<bool*>(flag) = true, 0; };
  sqlite3_exec(db, "PRAGMA cipher_version", note, &answered, nullptr);
  return answered;
}

}  // namespace

// A component already on the node of this name is reused before one is added.
SingleDatabaseSQLiteManager& SingleDatabaseSQLiteManager::Instance() {
  if (instance) return *instance;
  const std::string name = "SingleDatabaseSQLiteManager";
  engine::Node* node = engine::world::Find(name);
  if (!node) node = &engine::world::NewNode(name);
  instance = node->Get<SingleDatabaseSQLiteManager>();
  if (!instance) instance = node->Add<SingleDatabaseSQLiteManager>();
  return *instance;
}

void SingleDatabaseSQLiteManager::Open(std::string_view filename) {
  if (db) throw std::logic_error("Error database already open!");
  if (databaseFile.empty()) return Debug::Log("データベースが設定されていません。");

  const std::string name = databaseFile + std::string(DatabeseFileUnit);
  const std::filesystem::path working = engine::PersistentFolder() / name;
  const std::runtime_error failure("Error with opening database " + std::string(filename) + " !");
  // Without overwriting, an existing working file is kept, so changes to it survive later opens.
  if (overwriteIfExists || !std::filesystem::exists(working)) {
    const std::optional<std::string> bytes = engine::ReadAsset(name);
    if (!bytes || !engine::WriteFile(working, *bytes)) throw failure;
  }
  sqlite3* connection = nullptr;
  const int result = sqlite3_open(working.c_str(), &connection);
  // SQLite usually hands out a connection even when opening fails, so it is owned before the
  // result is looked at and Close can release it.
  db = {connection, sqlite3_close_v2};
  if (result == SQLITE_OK) return;
  Close();
  throw failure;
}

void SingleDatabaseSQLiteManager::Key(std::string_view hexkey) { ApplyKey(hexkey, sqlite3_key); }

void SingleDatabaseSQLiteManager::Rekey(std::string_view hexkey) {
  // The codec reports success for a plain file and leaves it plain.
  if (Ready() && !keyed) throw std::logic_error("the database has no key to change");
  ApplyKey(hexkey, sqlite3_rekey);
}

// After a failure the connection stays open but keyed is false, so Rekey refuses until Key has
// succeeded.
void SingleDatabaseSQLiteManager::ApplyKey(std::string_view hexkey, int (*apply)(sqlite3*, const void*, int)) {
  if (!HasCodec(Ready())) throw std::runtime_error("this SQLite cannot encipher");
  if (hexkey.empty()) throw std::invalid_argument("the key is empty");
  // A wrong key shows only at the first read.
  keyed = apply(db.get(), hexkey.data(), static_cast<int>(hexkey.size())) == SQLITE_OK &&
          sqlite3_exec(db.get(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!keyed) throw std::runtime_error("the key does not open the database");
}

std::int64_t SingleDatabaseSQLiteManager::LastInsertRowId() const { return sqlite3_last_insert_rowid(Ready()); }

void SingleDatabaseSQLiteManager::Close() {
  // Closing with nothing open does nothing, since the deleter is not run on a null pointer.
  db.reset();
  keyed = false;
}

sqlite3* SingleDatabaseSQLiteManager::Ready() const {
  if (!db) throw std::logic_error("Error database not ready!");
  return db.get();
}

}  // namespace Halv::SQLite
