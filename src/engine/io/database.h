// An SQLite connection. Values are always bound to the statement's "?" marks, and rows come back as records (see
// record.h) filled by column name, whatever its case; a field without a column, or with NULL in it, keeps its default.
//
//   db.Execute("UPDATE cat SET name = ? WHERE id = ?", name, id);
//   auto cats = db.Query<Cat>("SELECT * FROM cat WHERE room = ?", room);
//   int count = db.First<int>("SELECT count(*) FROM cat").value_or(0);
//
// Every failure throws DatabaseError. One thread at a time.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/io/record.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct DatabaseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The disk is full or takes no writing; the statement itself was sound.
struct DiskError : DatabaseError {
  using DatabaseError::DatabaseError;
};

// One run of a statement: bind its parameters, then step through its rows.
class Statement {
 public:
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Binds the next parameter: a number, an enumeration, a text, or an optional of those (absent is NULL).
  template <class T>
  void Bind(const T& value) {
    if constexpr (detail::IsOptional<T>) {
      value ? Bind(*value) : BindNull();
    } else if constexpr (std::is_same_v<T, std::nullopt_t>) {
      BindNull();
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
      BindInteger(static_cast<int64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
      BindReal(value);
    } else {
      BindText(value);
    }
  }

  // Moves to the next row; false when there is none.
  bool Step();

  // The current row as a record, or its first column as a plain value.
  template <class T>
  T Row() const {
    T row{};
    if constexpr (Record<T>) {
      row.VisitFields([this](std::string_view name, auto& field) { this->Read(ColumnNamed(name), field); });
    } else {
      Read(0, row);
    }
    return row;
  }

 private:
  friend class Database;
  explicit Statement(sqlite3_stmt* statement) : statement_(statement) {}

  template <class T>
  void Read(int column, T& out) const {
    if (column < 0 || IsNull(column)) return;
    if constexpr (detail::IsOptional<T>) {
      Read(column, out.emplace());
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
      out = Narrow<T>(Integer(column));
    } else if constexpr (std::is_floating_point_v<T>) {
      out = static_cast<T>(Real(column));
    } else if constexpr (std::is_same_v<T, std::string>) {
      out = Text(column);
    }  // Lists and nested records are no column's: a record that has them fills them itself.
  }

  // A number too big for its field saturates: wrapped, a huge id or count from a changed file would pass for a
  // small sound one.
  template <class T>
  static T Narrow(int64_t value) {
    using Held = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
    if constexpr (std::is_same_v<Held, bool> || sizeof(Held) >= sizeof(int64_t)) {
      return static_cast<T>(value);
    } else {
      using Limits = std::numeric_limits<Held>;
      return static_cast<T>(std::clamp<int64_t>(value, Limits::min(), Limits::max()));
    }
  }

  void BindNull();
  void BindInteger(int64_t value);
  void BindReal(double value);
  void BindText(std::string_view value);
  void Check(int code) const;

  int ColumnNamed(std::string_view name) const;
  bool IsNull(int column) const;
  int64_t Integer(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;

  sqlite3_stmt* statement_;  // The database's cache owns it.
  int bound_ = 0;
};

class Database {
 public:
  // Opens the file, making it and its folders when they are not there. ":memory:" is a database without a file.
  explicit Database(const std::filesystem::path& file);

  // Runs one statement and gives the number of rows it changed.
  template <class... Args>
  int Execute(std::string_view sql, const Args&... args) {
    Statement statement = Prepare(sql);
    (statement.Bind(args), ...);
    while (statement.Step()) {
    }
    return Changes();
  }

  template <class T, class... Args>
  std::vector<T> Query(std::string_view sql, const Args&... args) {
    Statement statement = Prepare(sql);
    (statement.Bind(args), ...);
    std::vector<T> rows;
    while (statement.Step()) rows.push_back(statement.Row<T>());
    return rows;
  }

  template <class T, class... Args>
  std::optional<T> First(std::string_view sql, const Args&... args) {
    Statement statement = Prepare(sql);
    (statement.Bind(args), ...);
    if (!statement.Step()) return std::nullopt;
    return statement.Row<T>();
  }

  // For a list of parameters known only at run time. The same text must not be running already.
  Statement Prepare(std::string_view sql);
  // Runs any number of statements without parameters.
  void ExecuteScript(const std::string& sql);

  int64_t LastInsertRowId() const;
  bool InTransaction() const;
  // False when the file is not a database or fails SQLite's own check.
  bool IsSound();
  // The bytes a file holding this database would have.
  std::string Bytes() const;
  // The reverse: a database without a file.
  static Database FromBytes(std::string_view bytes);
  // All of another's content in place of this one's, in one transaction.
  void CopyFrom(Database& source);
  // Closing then leaves the log as it is, rather than copying it into the file.
  void LeaveLogOnClose();

 private:
  struct Close {
    void operator()(sqlite3* connection) const;
    void operator()(sqlite3_stmt* statement) const;
  };

  int Changes() const;

  std::unique_ptr<sqlite3, Close> connection_;
  std::map<std::string, std::unique_ptr<sqlite3_stmt, Close>, std::less<>> statements_;
};

// Whatever is done while this lives is undone unless Commit is reached. Transactions may nest.
class Transaction {
 public:
  explicit Transaction(Database& database);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void Commit();

 private:
  Database& database_;
  bool nested_;
  bool committed_ = false;
};

// The bytes of the database that a script of SQL builds; the same script always gives the same bytes.
std::string BuildDatabaseTemplate(const std::string& sql);

// Removes the log of a file that is gone or replaced, which would otherwise be laid onto the new one.
void ForgetLog(const std::filesystem::path& file);

// Opens a working copy, first making it from the template when it is missing, or damaged (it is then set aside).
// One that lacks a column of the template counts as damaged. When it cannot be made, it throws DiskError.
// With logAhead, commits go through a log beside the file, and no other connection may open it meanwhile.
Database OpenWorkingCopy(const std::filesystem::path& file, std::string_view templateBytes, bool logAhead = false);

// A working copy that cannot be opened for writing, read into memory with any log it has, and nothing written beside
// it. Absent when it cannot be read or is damaged, as OpenWorkingCopy judges.
std::optional<Database> ReadIntoMemory(const std::filesystem::path& file, std::string_view templateBytes);

}  // namespace engine
