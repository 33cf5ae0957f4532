#include "engine/io/database.h"

#include <sqlite3.h>

#include "engine/io/files.h"
#include "engine/io/log.h"
#include "engine/io/mishap.h"

namespace engine {
namespace {

// Some statements are put together from numbers, so the cache needs a bound.
constexpr size_t CachedStatements = 256;

[[noreturn]] void Fail(sqlite3* connection, std::string_view doing) {
  const std::string what = fmt::format("{} ({})", sqlite3_errmsg(connection), doing);
  const int code = sqlite3_errcode(connection);
  if (code != SQLITE_FULL && code != SQLITE_IOERR && code != SQLITE_READONLY && code != SQLITE_CANTOPEN) {
    throw DatabaseError(what);
  }
  const char* file = sqlite3_db_filename(connection, "main");
  if (!file) file = "a database";
  ReportMishap({Mishap::Kind::CannotWrite, file});
  throw DiskError(fmt::format("cannot write {}: {}", file, what));
}

// SQLite's own check passes a file in which a name has been scrambled.
bool HasColumnsOf(Database& database, std::string_view templateBytes) {
  constexpr std::string_view Columns =
      "SELECT t.name || '.' || c.name FROM sqlite_schema t, pragma_table_info(t.name) c ORDER BY 1";
  return templateBytes.empty() || std::ranges::includes(database.Query<std::string>(Columns),
                                                        Database::FromBytes(templateBytes).Query<std::string>(Columns));
}

// Held alone, a connection keeps the log's index in memory, so that a full disk can still be read.
Database OpenFile(const std::filesystem::path& file, bool logAhead) {
  Database database(file);
  if (logAhead) database.ExecuteScript("PRAGMA locking_mode = EXCLUSIVE");
  return database;
}

// A commit then appends to the log and never waits for the disk, not even as a fresh log begins, so that no save
// stalls a frame. The log is laid into the file only as the connection closes, and that waits for the disk (see Close).
// As the log only grows until then, a killed game keeps every commit, and a power cut may lose the last ones, never
// the file. On a full disk the file stays as it was.
void LogAhead(Database& database) {
  try {
    if (database.First<std::string>("PRAGMA journal_mode = WAL") != "wal") return;
    database.ExecuteScript("PRAGMA synchronous = OFF; PRAGMA wal_autocheckpoint = 0");
  } catch (const DiskError& error) {
    LogError("{}", error.what());
  }
}

}  // namespace

Statement::~Statement() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

void Statement::Check(int code) const {
  if (code != SQLITE_OK) Fail(sqlite3_db_handle(statement_), sqlite3_sql(statement_));
}

void Statement::BindNull() { Check(sqlite3_bind_null(statement_, ++bound_)); }
void Statement::BindInteger(int64_t value) { Check(sqlite3_bind_int64(statement_, ++bound_, value)); }
void Statement::BindReal(double value) { Check(sqlite3_bind_double(statement_, ++bound_, value)); }

void Statement::BindText(std::string_view value) {
  const char* bytes = value.empty() ? "" : value.data();  // A null pointer would bind NULL.
  Check(sqlite3_bind_text64(statement_, ++bound_, bytes, value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

bool Statement::Step() {
  if (bound_ != sqlite3_bind_parameter_count(statement_)) {
    throw DatabaseError(fmt::format("too few parameters ({})", sqlite3_sql(statement_)));
  }
  const int code = sqlite3_step(statement_);
  if (code != SQLITE_ROW && code != SQLITE_DONE) Check(code);
  return code == SQLITE_ROW;
}

int Statement::ColumnNamed(std::string_view name) const {
  for (int column = 0, count = sqlite3_column_count(statement_); column < count; ++column) {
    const std::string_view own = sqlite3_column_name(statement_, column);
    if (own.size() == name.size() && sqlite3_strnicmp(own.data(), name.data(), static_cast<int>(own.size())) == 0) {
      return column;
    }
  }
  return -1;
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
int64_t Statement::Integer(int column) const { return sqlite3_column_int64(statement_, column); }
double Statement::Real(int column) const { return sqlite3_column_double(statement_, column); }

std::string Statement::Text(int column) const {
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  return bytes ? std::string(bytes, sqlite3_column_bytes(statement_, column)) : std::string();
}

// Whatever the play used, a log laid into its file as the connection closes waits for the disk, so that a power cut
// never finds the file half laid and its log gone.
void Database::Close::operator()(sqlite3* connection) const {
  sqlite3_exec(connection, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  sqlite3_close_v2(connection);
}
void Database::Close::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

Database::Database(const std::filesystem::path& file) {
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  sqlite3* connection = nullptr;
  const int code = sqlite3_open(file.c_str(), &connection);
  connection_.reset(connection);
  if (code != SQLITE_OK) Fail(connection, file.string());
}

Statement Database::Prepare(std::string_view sql) {
  auto cached = statements_.find(sql);
  if (cached == statements_.end()) {
    if (statements_.size() >= CachedStatements) {
      std::erase_if(statements_, [](const auto& entry) { return !sqlite3_stmt_busy(entry.second.get()); });
    }
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection_.get(), sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    if (!statement) Fail(connection_.get(), sql);
    cached = statements_.emplace(sql, std::unique_ptr<sqlite3_stmt, Close>(statement)).first;
  }
  return Statement(cached->second.get());
}

void Database::ExecuteScript(const std::string& sql) {
  if (sqlite3_exec(connection_.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    Fail(connection_.get(), "in a script");
  }
}

int Database::Changes() const { return sqlite3_changes(connection_.get()); }
int64_t Database::LastInsertRowId() const { return sqlite3_last_insert_rowid(connection_.get()); }
bool Database::InTransaction() const { return !sqlite3_get_autocommit(connection_.get()); }

bool Database::IsSound() {
  try {
    return First<std::string>("PRAGMA quick_check") == "ok";
  } catch (const DatabaseError&) {
    // A file that is only locked or unreachable for now must not be taken for a damaged one.
    const int code = sqlite3_errcode(connection_.get());
    // The plain error is that of a header which names no known format.
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR) return false;
    throw;
  }
}

std::string Database::Bytes() const {
  sqlite3_int64 size = 0;
  const std::unique_ptr<unsigned char, void (*)(void*)> bytes(sqlite3_serialize(connection_.get(), "main", &size, 0),
                                                              sqlite3_free);
  return bytes ? std::string(reinterpret_cast<const char*>(bytes.get()), size) : std::string();
}

Database Database::FromBytes(std::string_view bytes) {
  Database database(":memory:");
  auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
  if (!copy) throw DatabaseError("no database to copy");
  std::ranges::copy(bytes, copy);
  // Memory keeps no log, and refuses a header that asks for one.
  constexpr size_t WriteVersion = 18, ReadVersion = 19;
  if (bytes.size() > ReadVersion && copy[WriteVersion] == 2) copy[WriteVersion] = copy[ReadVersion] = 1;
  const int code = sqlite3_deserialize(database.connection_.get(), "main", copy, std::ssize(bytes), std::ssize(bytes),
                                       SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
  if (code != SQLITE_OK) Fail(database.connection_.get(), "copying");
  return database;
}

void Database::CopyFrom(Database& source) {
  sqlite3_backup* backup = sqlite3_backup_init(connection_.get(), "main", source.connection_.get(), "main");
  if (!backup) Fail(connection_.get(), "copying");
  sqlite3_backup_step(backup, -1);
  if (sqlite3_backup_finish(backup) != SQLITE_OK) Fail(connection_.get(), "copying");
}

void Database::LeaveLogOnClose() { sqlite3_db_config(connection_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

Transaction::Transaction(Database& database) : database_(database), nested_(database.InTransaction()) {
  database_.Execute("SAVEPOINT work");
}

void Transaction::Commit() {
  database_.Execute("RELEASE work");
  committed_ = true;
}

Transaction::~Transaction() {
  // After some failures, a full disk for one, SQLite has rolled back by itself.
  if (committed_ || !database_.InTransaction()) return;
  try {
    database_.ExecuteScript(nested_ ? "ROLLBACK TO work; RELEASE work" : "ROLLBACK");
  } catch (const DatabaseError& error) {
    LogError("rolling back: {}", error.what());
  }
}

std::string BuildDatabaseTemplate(const std::string& sql) {
  Database database(":memory:");
  database.ExecuteScript(sql);
  return database.Bytes();
}

void ForgetLog(const std::filesystem::path& file) {
  std::error_code ignored;
  std::filesystem::remove(file.string() + "-wal", ignored);
  std::filesystem::remove(file.string() + "-shm", ignored);
}

Database OpenWorkingCopy(const std::filesystem::path& file, std::string_view templateBytes, bool logAhead) {
  namespace fs = std::filesystem;
  const fs::path log = file.string() + "-wal";
  std::error_code absent, ignored;
  const bool empty = fs::file_size(file, absent) == 0;
  if (!absent && !(empty && templateBytes.empty())) {
    {
      Database database = OpenFile(file, logAhead);
      if (database.IsSound() && HasColumnsOf(database, templateBytes)) {
        if (logAhead) LogAhead(database);
        return database;
      }
      database.LeaveLogOnClose();  // It belongs to the damaged file, and is kept with it.
    }
    const std::optional<fs::path> aside = SetAside(file);
    if (!aside) throw DatabaseError(fmt::format("{} is damaged", file.string()));
    fs::rename(log, aside->string() + "-wal", ignored);
  }
  ForgetLog(file);
  if (!WriteFile(file, templateBytes)) throw DiskError(fmt::format("cannot make {}", file.string()));
  Database database = OpenFile(file, logAhead);
  if (logAhead) LogAhead(database);
  return database;
}

std::optional<Database> ReadIntoMemory(const std::filesystem::path& file, std::string_view templateBytes) {
  namespace fs = std::filesystem;
  try {
    const fs::path log = file.string() + "-wal";
    std::error_code absent;
    std::optional<std::string> bytes;
    if (fs::exists(log, absent)) {
      // Only a connection can lay a log into its file, and one that reads needs to write beside it: it gets copies.
      const TemporaryFolder folder;
      const fs::path copy = folder.path() / "copy";
      fs::copy_file(file, copy);
      fs::copy_file(log, copy.string() + "-wal");
      bytes = Database(copy).Bytes();
    } else {
      bytes = ReadFile(file);
    }
    if (!bytes || bytes->empty()) return std::nullopt;
    Database database = Database::FromBytes(*bytes);
    if (!database.IsSound() || !HasColumnsOf(database, templateBytes)) return std::nullopt;
    return database;
  } catch (const std::exception& error) {
    LogError("reading {}: {}", file.string(), error.what());
    return std::nullopt;
  }
}

}  // namespace engine
