/*
 * Checks when an SQLCipher database can be opened, keyed and given a new key. The fixture puts an
 * empty database in a temporary folder and points the shared manager at it. A key belongs to a
 * connection, so the tests reopen before each new attempt.
 */
#include "foundation/storage/keyed/sqlite_manager.h"

#include <gmock/gmock.h>
#include <sqlcipher/sqlite3.h>

#include "engine/io/files.h"
#include "engine/scene/world.h"

namespace {

class Keyed : public testing::Test {
 protected:
  Keyed() {
    engine::SetDataFolder(folder.path());
    engine::SetAssetFolder(folder.path());
    // SQLite takes an empty file for an empty database, so this is a valid asset to start from.
    engine::WriteFile(folder.path() / "cats.db", "");
    manager.databaseFile = "cats";
  }
  ~Keyed() override { engine::world::Clear(); }

  bool Runs(const char* sql) { return sqlite3_exec(manager.Connection(), sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  void Reopen() {
    manager.Close();
    manager.Open("cats");
  }

  engine::TemporaryFolder folder;
  Halv::SQLite::SingleDatabaseSQLiteManager& manager = Halv::SQLite::SingleDatabaseSQLiteManager::Instance();
};

TEST_F(Keyed, FileOpensOnlyWithItsLatestKey) {
  Reopen();
  // The quote and bracket would break out of an SQL text if the key were pasted into one
  // unescaped.
  manager.Key("it's'); DROP");
  ASSERT_TRUE(Runs("CREATE TABLE cat(name); INSERT INTO cat VALUES('Mikan')"));
  EXPECT_EQ(manager.LastInsertRowId(), 1);
  manager.Rekey("second");
  // The name was stored before the key changed, and must not be readable in the file afterwards.
  EXPECT_THAT(*engine::ReadFile(engine::PersistentFolder() / "cats.db"), testing::Not(testing::HasSubstr("Mikan")));

  Reopen();
  EXPECT_FALSE(Runs("SELECT * FROM cat"));
  Reopen();
  EXPECT_ANY_THROW(manager.Key("it's'); DROP"));
  Reopen();
  manager.Key("second");
  EXPECT_TRUE(Runs("SELECT * FROM cat"));

  // The existing file is now replaced by the empty asset, so a table of the same name can be
  // created without a key.
  manager.overwriteIfExists = true;
  Reopen();
  EXPECT_TRUE(Runs("CREATE TABLE cat(name)"));
}

TEST_F(Keyed, NeverClaimsToHaveEncipheredAPlainFile) {
  // Nothing has been opened yet, so both calls must throw and not pass in silence.
  EXPECT_ANY_THROW(manager.Key("key"));
  EXPECT_ANY_THROW(manager.Rekey("key"));
  Reopen();
  EXPECT_ANY_THROW(manager.Open("twice"));
  // This writes the file as plain SQLite. From then on both calls throw, and so does Key on a new
  // connection.
  ASSERT_TRUE(Runs("CREATE TABLE cat(name)"));
  EXPECT_ANY_THROW(manager.Rekey("key"));
  EXPECT_ANY_THROW(manager.Key("key"));
  Reopen();
  EXPECT_ANY_THROW(manager.Key("key"));
}

}  // namespace
