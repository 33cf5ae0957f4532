// One database: its template, built from "master/NAME.sql", and its working copy "DB/NAME.bytes", opened on first use.
// A failing statement is logged and reads as nothing; inside Transact it undoes the whole transaction instead.
// When the disk fills up, or has no room for a first working copy, the database works in memory, and goes back after
// the first transaction that finds room.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/database.h"
#include "foundation/singleton.h"

class DatabaseManager : public engine::Component {
 public:
  // logAhead: see engine::OpenWorkingCopy.
  explicit DatabaseManager(std::string name, bool logAhead = false) : name(std::move(name)), logAhead(logAhead) {}
  DatabaseManager(const DatabaseManager&) = delete;

  std::filesystem::path WorkingCopyPath() const;
  const std::string& TemplateBytes();
  // The next statement opens the file again.
  void Close();

  template <class... Args>
  void Execute(std::string_view sql, const Args&... args) {
    const auto run = [&](engine::Database& database) { database.Execute(sql, args...); };
    if (const bool wasOnDisk = !inMemory; !Attempt(run) && wasOnDisk && inMemory) Attempt(run);
    if (!inTransaction) SyncLogSoon();
  }

  template <class Row, class... Args>
  std::vector<Row> Query(std::string_view sql, const Args&... args) {
    std::vector<Row> rows;
    Attempt([&](engine::Database& database) { rows = database.Query<Row>(sql, args...); });
    return rows;
  }

  template <class Row, class... Args>
  std::optional<Row> First(std::string_view sql, const Args&... args) {
    std::optional<Row> row;
    Attempt([&](engine::Database& database) { row = database.First<Row>(sql, args...); });
    return row;
  }

  // All of the work or none of it; false when it was undone.
  bool Transact(const std::function<void()>& work);

 private:
  bool Attempt(const std::function<void(engine::Database&)>& work);
  // False when the working copy did not open and could not be started in memory either.
  bool Open();
  void Report(const engine::DatabaseError& error);
  void MoveIntoMemory();
  bool WriteBack();
  void SyncLogSoon();

  std::string name;
  bool logAhead;
  std::string templateBytes;
  std::optional<engine::Database> connection;
  bool inTransaction = false;
  bool inMemory = false;
};

// These keep a database manager's object alive across scenes, and remove a later copy of it.
class DBManagerBasic : public Halv::SingletonDontDestroy<DBManagerBasic> {};
class DBManagerBasicMst : public Halv::SingletonDontDestroy<DBManagerBasicMst> {};
