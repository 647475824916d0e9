// A thin layer over SQLite: a database connection and its prepared
// statements as owning objects, values bound as parameters (never pasted into
// the SQL text), and every failure thrown as SqliteError with SQLite's own
// message.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace obleg::platform {

class SqliteError : public std::runtime_error {
 public:
  // `code` is SQLite's extended result code.
  SqliteError(int code, const std::string& message);
  int code() const { return code_; }
  // SQLITE_BUSY or SQLITE_LOCKED: another connection held the lock longer
  // than the wait allowed.
  bool busy() const;
  // SQLITE_NOTADB: the file is no database (or one encrypted).
  bool notADatabase() const;
  // SQLITE_CORRUPT: a database whose pages do not hold together.
  bool damaged() const;

 private:
  int code_;
};

struct DatabaseOpening {
  bool create = true;     // make the file when it is missing
  bool readOnly = false;  // open for reading only (never creates)
  // Refuse a path that leads through a symbolic link, so that a link planted
  // in the database's place cannot send the writes elsewhere. (The journal
  // beside it is never opened through a link either.)
  bool noFollow = false;
  // How long a statement waits for another connection's lock before it fails
  // as busy.
  std::chrono::milliseconds busyWait{0};
  // Called once per wait, when a statement first finds the database locked.
  std::function<void()> onWait = nullptr;
};

class Statement;

class Database {
 public:
  // Opens (or creates) the database; throws SqliteError. The path is handed
  // to SQLite as UTF-8, in the form the system's file calls take.
  static Database open(const std::filesystem::path& path, const DatabaseOpening& opening = {});

  Database(Database&&) noexcept;
  Database& operator=(Database&&) noexcept;
  ~Database();

  // Runs SQL text that takes no parameters (one statement or several).
  void execute(std::string_view sql);
  Statement prepare(std::string_view sql);
  // The single value of a query of one row and one column (NULL: nullopt).
  std::optional<int64_t> queryInt(std::string_view sql);
  std::optional<std::string> queryText(std::string_view sql);
  int64_t lastInsertRowId() const;

  sqlite3* handle() const { return db_; }

 private:
  struct Waiting;
  Database(sqlite3* db, std::unique_ptr<Waiting> waiting);
  void close() noexcept;

  sqlite3* db_ = nullptr;
  std::unique_ptr<Waiting> waiting_;
};

class Statement {
 public:
  Statement(Statement&&) noexcept;
  Statement& operator=(Statement&&) noexcept;
  ~Statement();

  // Parameters count from 1, as in the SQL text's "?" order.
  Statement& bind(int index, int64_t value);
  Statement& bind(int index, int value) { return bind(index, int64_t{value}); }
  Statement& bind(int index, std::string_view text);
  Statement& bind(int index, const char* text) { return bind(index, std::string_view(text)); }
  Statement& bind(int index, const std::string& text) { return bind(index, std::string_view(text)); }
  Statement& bind(int index, std::optional<int64_t> value);
  Statement& bindNull(int index);

  // Binds the values to parameters 1, 2, ... in order.
  template <typename... Values>
  Statement& bindAll(const Values&... values) {
    int index = 0;
    (bind(++index, values), ...);
    return *this;
  }

  // Runs one step: true when a row is ready to be read, false when done.
  bool step();
  // Binds the values and runs the statement to its end (after a reset, so
  // one prepared statement serves many rows).
  template <typename... Values>
  void run(const Values&... values) {
    reset();
    bindAll(values...);
    while (step()) {
    }
  }
  // Back to the start, the bindings cleared.
  void reset();

  int columnCount() const;
  int64_t columnInt(int column) const;
  std::string columnText(int column) const;
  bool columnIsNull(int column) const;

 private:
  friend class Database;
  Statement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}

  sqlite3* db_ = nullptr;
  sqlite3_stmt* statement_ = nullptr;
};

// BEGIN IMMEDIATE on construction: the write lock is taken at once (waiting
// as the database allows), so two writers queue instead of one failing
// half-way. Rolled back on destruction unless committed.
class WriteTransaction {
 public:
  explicit WriteTransaction(Database& database);
  ~WriteTransaction();
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;
  void commit();

 private:
  Database& database_;
  bool open_ = true;
};

}  // namespace obleg::platform
