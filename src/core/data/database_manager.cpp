#include "core/data/database_manager.h"

#include "engine/io/files.h"
#include "engine/io/log.h"

std::filesystem::path DatabaseManager::WorkingCopyPath() const {
  return engine::PersistentFolder().replace_filename("DB") / (name + ".bytes");
}

const std::string& DatabaseManager::TemplateBytes() {
  if (templateBytes.empty()) {
    const std::string script = "master/" + name + ".sql";
    const std::optional<std::string> sql = engine::ReadAsset(script);
    if (!sql) throw engine::DatabaseError("cannot read " + script);
    templateBytes = engine::BuildDatabaseTemplate(*sql);
  }
  return templateBytes;
}

void DatabaseManager::Close() {
  connection.reset();
  inMemory = false;
}

bool DatabaseManager::Transact(const std::function<void()>& work) {
  const bool done = Attempt([&](engine::Database& database) {
    struct Leave {
      ~Leave() { flag = before; }
      bool& flag;
      bool before;
    } leave{inTransaction, std::exchange(inTransaction, true)};

    engine::Transaction transaction(database);
    work();
    transaction.Commit();
  });
  if (done && inMemory && !inTransaction && engine::WriteFile(WorkingCopyPath(), connection->Bytes())) Close();
  return done;
}

bool DatabaseManager::Attempt(const std::function<void(engine::Database&)>& work) {
  try {
    if (!connection) connection = engine::OpenWorkingCopy(WorkingCopyPath(), TemplateBytes());
    work(*connection);
    return true;
  } catch (const engine::DatabaseError& error) {
    if (inTransaction) throw;
    // Not through Debug: a save that fails must leave a trace in a release build too.
    engine::LogError("{}: {}", name, error.what());
    if (dynamic_cast<const engine::DiskError*>(&error)) MoveIntoMemory();
    return false;
  }
}

// Without this a star or a cat won meanwhile would be lost for good, even if room were made a moment later.
void DatabaseManager::MoveIntoMemory() {
  const std::string bytes = connection ? connection->Bytes() : "";
  if (bytes.empty()) return;
  connection = engine::Database::FromBytes(bytes);
  inMemory = true;
}
