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
  if (done && inMemory && !inTransaction && WriteBack()) Close();
  if (done && !inTransaction) SyncLogSoon();
  return done;
}

// A log's commits do not wait for the disk; this has them reach it soon after, on the writer's thread, so that a power
// cut loses only the last moments of play.
void DatabaseManager::SyncLogSoon() {
  if (logAhead && connection && !inMemory) engine::SyncFileSoon(WorkingCopyPath().string() + "-wal");
}

// Through a connection of the file's own, which first reads any log that the lost one left; laying the bytes over the
// file would have that log laid over them later.
bool DatabaseManager::WriteBack() {
  try {
    engine::OpenWorkingCopy(WorkingCopyPath(), TemplateBytes(), logAhead).CopyFrom(*connection);
    return true;
  } catch (const engine::DatabaseError& error) {
    engine::LogError("{}: {}", name, error.what());
    return false;
  }
}

bool DatabaseManager::Attempt(const std::function<void(engine::Database&)>& work) {
  try {
    if (!Open()) return false;
    work(*connection);
    return true;
  } catch (const engine::DatabaseError& error) {
    if (inTransaction) throw;
    Report(error);
    return false;
  }
}

bool DatabaseManager::Open() {
  if (connection) return true;
  try {
    connection = engine::OpenWorkingCopy(WorkingCopyPath(), TemplateBytes(), logAhead);
  } catch (const engine::DatabaseError& error) {
    Report(error);
  }
  return connection.has_value();
}

void DatabaseManager::Report(const engine::DatabaseError& error) {
  // Not through Debug: a save that fails must leave a trace in a release build too.
  engine::LogError("{}: {}", name, error.what());
  if (dynamic_cast<const engine::DiskError*>(&error)) MoveIntoMemory();
}

// Without this a star or a cat won meanwhile would be lost for good, even if room were made a moment later.
// A first start has no file to copy, and so none to spoil when the copy is written back. An existing file that did
// not open, in a folder that cannot be written to, say, is played from a copy read into memory, or else left alone.
void DatabaseManager::MoveIntoMemory() {
  std::error_code unknown;
  const bool absent = !connection && !std::filesystem::exists(WorkingCopyPath(), unknown) && !unknown;
  std::optional<engine::Database> copy;
  if (connection || absent) {
    const std::string bytes = connection ? connection->Bytes() : TemplateBytes();
    if (!bytes.empty()) copy = engine::Database::FromBytes(bytes);
  } else {
    copy = engine::ReadIntoMemory(WorkingCopyPath(), TemplateBytes());
  }
  if (!copy) return;
  connection = std::move(copy);
  inMemory = true;
}
