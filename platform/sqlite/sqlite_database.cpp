/*
 * Wraps the SQLite C API in owning objects that throw on failure. Database::open turns
 * DatabaseOpening into open flags, turns on extended result codes and installs a busy handler.
 * That handler's Waiting state sits on the heap, so its address stays fixed when the Database
 * moves. Each Statement keeps the raw connection so its failures can carry the connection's
 * message. Every error path ends in fail, which throws SqliteError with the extended code.
 * WriteTransaction brackets writes with BEGIN IMMEDIATE and COMMIT, and rolls back in its
 * destructor otherwise.
 */
#include "platform/sqlite/sqlite_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <thread>
#include <utility>

#include "platform/file_system.h"

namespace obleg::platform {

namespace {

// Prefers the connection's own message, which names the table or column, when the connection has
// an error; otherwise, as with no connection, SQLite's generic text for the code.
std::string messageOf(sqlite3* db, int code) {
  if (db != nullptr && sqlite3_errcode(db) != SQLITE_OK) return sqlite3_errmsg(db);
  return sqlite3_errstr(code);
}

[[noreturn]] void fail(sqlite3* db, int code) {
  // Takes the connection's extended code when it has one; if the connection reports OK, the code
  // passed in is thrown instead.
  const int extended = db != nullptr ? sqlite3_extended_errcode(db) : code;
  throw SqliteError(extended != SQLITE_OK ? extended : code, messageOf(db, code));
}

void check(sqlite3* db, int code) {
  if (code != SQLITE_OK) fail(db, code);
}

int length(std::string_view text) {
  // SQLite takes lengths as int, so longer text is passed cut at INT32_MAX bytes.
  return static_cast<int>(std::min<size_t>(text.size(), static_cast<size_t>(INT32_MAX)));
}

}  // namespace

SqliteError::SqliteError(int code, const std::string& message)
    : std::runtime_error(message), code_(code) {}

bool SqliteError::busy() const {
  // Extended codes keep the primary code in the low byte, e.g. SQLITE_BUSY_SNAPSHOT 517 & 0xff
  // gives 5, SQLITE_BUSY.
  const int primary = code_ & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool SqliteError::notADatabase() const { return (code_ & 0xff) == SQLITE_NOTADB; }

bool SqliteError::damaged() const { return (code_ & 0xff) == SQLITE_CORRUPT; }

// The busy handler's state: SQLite calls it again and again while a lock is
// held elsewhere; it sleeps a little each time until the wait is used up.
struct Database::Waiting {
  std::chrono::milliseconds bound{0};
  std::function<void()> onWait;
  std::chrono::steady_clock::time_point started;

  // SQLite counts calls from 0 for each new wait. The first call records the start and calls
  // onWait once. Returning 0 gives up and makes the statement fail as busy. With a 300 ms bound,
  // ten 5 ms sleeps are followed by 50 ms sleeps until 300 ms have passed; with a bound of 0, the
  // first call gives up at once.
  static int handle(void* self, int calls) {
    auto& waiting = *static_cast<Waiting*>(self);
    const auto now = std::chrono::steady_clock::now();
    if (calls == 0) {
      waiting.started = now;
      if (waiting.onWait) waiting.onWait();
    }
    if (now - waiting.started >= waiting.bound) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(calls < 10 ? 5 : 50));
    return 1;
  }
};

Database Database::open(const std::filesystem::path& path, const DatabaseOpening& opening) {
  int flags = opening.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  // readOnly wins over create: a read-only open never makes the file.
  if (opening.create && !opening.readOnly) flags |= SQLITE_OPEN_CREATE;
  if (opening.noFollow) flags |= SQLITE_OPEN_NOFOLLOW;
  // No URI names: the path is a file name, whatever it holds.
  flags |= SQLITE_OPEN_NOMUTEX;
  sqlite3* db = nullptr;
  const std::string name = utf8FromPath(systemPath(path));
#ifdef _WIN32
  // SQLite's default Windows file layer stops at about 1040 bytes of path;
  // its long-path layer takes the \\?\ form the platform gives long paths.
  const char* const fileLayer = "win32-longpath";
#else
  const char* const fileLayer = nullptr;
#endif
  const int code = sqlite3_open_v2(name.c_str(), &db, flags, fileLayer);
  // A failed open may still hand back a connection; its message and code are read before it is
  // closed, and the path is added to the message.
  if (code != SQLITE_OK) {
    const std::string message = messageOf(db, code);
    const int extended = db != nullptr ? sqlite3_extended_errcode(db) : code;
    sqlite3_close_v2(db);
    throw SqliteError(extended, message + " (" + name + ")");
  }
  // Turned on so every SqliteError carries the extended code that busy, notADatabase and damaged
  // mask down.
  sqlite3_extended_result_codes(db, 1);
  auto waiting = std::make_unique<Waiting>();
  waiting->bound = opening.busyWait;
  waiting->onWait = opening.onWait;
  sqlite3_busy_handler(db, &Waiting::handle, waiting.get());
  return Database(db, std::move(waiting));
}

Database::Database(sqlite3* db, std::unique_ptr<Waiting> waiting)
    : db_(db), waiting_(std::move(waiting)) {}

Database::Database(Database&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), waiting_(std::move(other.waiting_)) {}

Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    // The connection held so far is closed before the other's is taken over.
    close();
    db_ = std::exchange(other.db_, nullptr);
    waiting_ = std::move(other.waiting_);
  }
  return *this;
}

Database::~Database() { close(); }

void Database::close() noexcept {
  // sqlite3_close_v2 defers the real close until every statement prepared on the connection is
  // finalized.
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void Database::execute(std::string_view sql) {
  // Copied because sqlite3_exec needs NUL-terminated text, which a string_view need not be.
  const std::string text(sql);
  check(db_, sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr));
}

Statement Database::prepare(std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  // The length is passed explicitly, so no copy is needed; only the first statement of the text is
  // compiled.
  check(db_, sqlite3_prepare_v2(db_, sql.data(), length(sql), &statement, nullptr));
  return Statement(db_, statement);
}

std::optional<int64_t> Database::queryInt(std::string_view sql) {
  Statement statement = prepare(sql);
  // Only the first row is read; no row and a NULL value both give nullopt.
  if (!statement.step() || statement.columnIsNull(0)) return std::nullopt;
  return statement.columnInt(0);
}

std::optional<std::string> Database::queryText(std::string_view sql) {
  Statement statement = prepare(sql);
  if (!statement.step() || statement.columnIsNull(0)) return std::nullopt;
  return statement.columnText(0);
}

int64_t Database::lastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), statement_(std::exchange(other.statement_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(statement_);
    db_ = other.db_;
    statement_ = std::exchange(other.statement_, nullptr);
  }
  return *this;
}

Statement::~Statement() { sqlite3_finalize(statement_); }

Statement& Statement::bind(int index, int64_t value) {
  check(db_, sqlite3_bind_int64(statement_, index, value));
  return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT: SQLite copies the text, so a temporary may be bound.
  check(db_, sqlite3_bind_text(statement_, index, text.data(), length(text), SQLITE_TRANSIENT));
  return *this;
}

Statement& Statement::bind(int index, std::optional<int64_t> value) {
  return value ? bind(index, *value) : bindNull(index);
}

Statement& Statement::bindNull(int index) {
  check(db_, sqlite3_bind_null(statement_, index));
  return *this;
}

bool Statement::step() {
  const int code = sqlite3_step(statement_);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  // Any code but ROW or DONE throws; fail never returns, so nothing follows.
  fail(db_, code);
}

void Statement::reset() {
  sqlite3_reset(statement_);
  // Every parameter goes back to NULL, so a later run that binds fewer values leaves the rest
  // NULL.
  sqlite3_clear_bindings(statement_);
}

int Statement::columnCount() const { return sqlite3_column_count(statement_); }

int64_t Statement::columnInt(int column) const { return sqlite3_column_int64(statement_, column); }

std::string Statement::columnText(int column) const {
  const auto* text = sqlite3_column_text(statement_, column);
  // The byte count is read after the text, so it matches the converted text; a NULL column gives
  // an empty string.
  const int bytes = sqlite3_column_bytes(statement_, column);
  return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text), bytes);
}

bool Statement::columnIsNull(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

WriteTransaction::WriteTransaction(Database& database) : database_(database) {
  // Waits through the busy handler; if this throws, the object never exists and no rollback is
  // tried.
  database_.execute("BEGIN IMMEDIATE");
}

WriteTransaction::~WriteTransaction() {
  // open_ stays true when COMMIT throws, so a failed commit is still rolled back here.
  if (!open_) return;
  // A failed statement may have ended the transaction already; then there
  // is nothing to roll back.
  if (sqlite3_get_autocommit(database_.handle()) == 0) {
    // The result is ignored: a destructor must not throw.
    sqlite3_exec(database_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

void WriteTransaction::commit() {
  database_.execute("COMMIT");
  open_ = false;
}

}  // namespace obleg::platform
