// Checks, where only Windows (or wine) can, the SQLite that
// scripts/windows-libraries builds, as the chronicle uses it: a database in a
// folder whose path is longer than 260 characters and holds Polish letters is
// created, written and read back, and two processes writing the same database
// at once both succeed, one waiting for the other's transaction.
// Prints one line per check ("ok" or "FAIL") and ends with 1 when any failed.
//   windows_sqlite_check check <scratch folder>
//   windows_sqlite_check writer <database> <name> <rows>   (a child of "check")
#include <windows.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/process/child_process.h"
#include "platform/program_arguments.h"

namespace {

namespace fs = std::filesystem;
using obleg::platform::ChildProcess;
using obleg::platform::pathFromUtf8;
using obleg::platform::utf8FromPath;

constexpr char kUsage[] = "usage: windows_sqlite_check check <scratch folder>\n";
// How long a writer waits for the other one's transaction before it gives up.
constexpr int kBusyMilliseconds = 20000;
// How long a writer keeps its transaction open: long enough that the other
// one surely tries to write meanwhile.
constexpr DWORD kHoldMilliseconds = 300;
// SQLite's Windows file layer for paths of any length: the default one ("win32")
// refuses a name longer than 1040 bytes of UTF-8, which a deep archive passes.
constexpr char kLongPathVfs[] = "win32-longpath";

// The database's name as SQLite takes it: UTF-8, in the form the platform
// layer hands to the system (the "\\?\" form past the plain limit).
std::string databaseName(const fs::path& file) {
  return utf8FromPath(obleg::platform::systemPath(file));
}

// An open connection, closed at the end of its scope.
class Database {
 public:
  explicit Database(const fs::path& file, const char* vfs = kLongPathVfs) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(databaseName(file).c_str(), &db_, flags, vfs) != SQLITE_OK) {
      error_ = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      db_ = nullptr;
      return;
    }
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
  }
  ~Database() { sqlite3_close(db_); }
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  bool isOpen() const { return db_ != nullptr; }
  const std::string& error() const { return error_; }

  bool execute(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    error_ = message != nullptr ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
  }
  // The first column of the first row, as text; nullopt on an error or no row.
  std::optional<std::string> text(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    std::optional<std::string> result;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      const unsigned char* value = sqlite3_column_text(statement, 0);
      result = value != nullptr ? reinterpret_cast<const char*>(value) : "";
    } else {
      error_ = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(statement);
    return result;
  }

 private:
  sqlite3* db_ = nullptr;
  std::string error_;
};

struct Checks {
  int failed = 0;
  void expect(bool ok, const std::string& what, const std::string& detail = "") {
    std::printf("%s %s%s%s\n", ok ? "ok" : "FAIL", what.c_str(), detail.empty() ? "" : ": ",
                detail.empty() ? "" : detail.c_str());
    std::fflush(stdout);
    if (!ok) ++failed;
  }
};

// "writer": adds `rows` rows named `name`, each in its own immediate
// transaction held open a while, so that the other writer has to wait.
int runWriter(const fs::path& file, const std::string& name, int rows) {
  Database db(file);
  if (!db.isOpen()) {
    std::printf("cannot open: %s\n", db.error().c_str());
    return 2;
  }
  for (int i = 0; i < rows; ++i) {
    if (!db.execute("BEGIN IMMEDIATE") ||
        !db.execute("INSERT INTO wpis(kto, nr) VALUES('" + name + "', " + std::to_string(i) + ")")) {
      std::printf("%s: row %d: %s\n", name.c_str(), i, db.error().c_str());
      return 3;
    }
    Sleep(kHoldMilliseconds);
    if (!db.execute("COMMIT")) {
      std::printf("%s: commit %d: %s\n", name.c_str(), i, db.error().c_str());
      return 4;
    }
  }
  return 0;
}

void checkLongPolishPath(Checks& checks, const fs::path& scratch) {
  // Nested folders with Polish letters, until the database's path is far past
  // 260 characters and past the 1040 bytes of SQLite's default file layer.
  fs::path folder = scratch / pathFromUtf8("Kronika wojen żółć ĄĘŚŁ");
  while (folder.native().size() < 1200) folder /= pathFromUtf8("oblężenie zamku ąęółżźćń 0123456789");
  checks.expect(obleg::platform::createFolders(folder), "long folder created",
                std::to_string(folder.native().size()) + " characters");
  const fs::path file = folder / "kronika.sqlite";
  {
    Database db(file);
    checks.expect(db.isOpen(), "database opened in a long Polish path", db.error());
    if (!db.isOpen()) return;
    checks.expect(db.execute("PRAGMA journal_mode=WAL") &&
                      db.execute("CREATE TABLE gracz(nick TEXT NOT NULL)") &&
                      db.execute("INSERT INTO gracz VALUES('Żółw Łucznik')"),
                  "written", db.error());
  }
  checks.expect(obleg::platform::isRegularFile(file), "the file lies in the long folder");
  Database again(file);
  const std::optional<std::string> nick = again.text("SELECT nick FROM gracz");
  checks.expect(nick == "Żółw Łucznik", "read back by a new connection",
                nick.value_or("(nothing) " + again.error()));
  // Why the long-path layer is named: the default one cannot open it.
  Database plain(file, nullptr);
  checks.expect(!plain.isOpen(), "the default file layer refuses the long path",
                "so the chronicle must open with " + std::string(kLongPathVfs));
}

void checkTwoWriters(Checks& checks, const fs::path& scratch, const fs::path& self) {
  const fs::path folder = scratch / pathFromUtf8("dwa zapisy łączne");
  obleg::platform::createFolders(folder);
  const fs::path file = folder / "kronika.sqlite";
  {
    Database db(file);
    checks.expect(db.isOpen() && db.execute("CREATE TABLE wpis(kto TEXT, nr INTEGER)"),
                  "shared database made", db.error());
  }
  constexpr int kRows = 8;
  std::vector<ChildProcess> writers;
  for (const char* name : {"pierwszy", "drugi"}) {
    std::optional<ChildProcess> child = ChildProcess::start(
        self, {"writer", utf8FromPath(file), name, std::to_string(kRows)}, {true, {}});
    checks.expect(child.has_value(), std::string("writer ") + name + " started");
    if (child) writers.push_back(std::move(*child));
  }
  for (ChildProcess& writer : writers) {
    std::string output;
    while (writer.outputOpen()) {
      output += writer.readAvailableOutput();
      Sleep(20);
    }
    const int code = writer.waitForExit();
    checks.expect(code == 0, "a writer finished while the other wrote",
                  "exit " + std::to_string(code) + " " + output);
  }
  Database db(file);
  checks.expect(db.text("SELECT count(*) FROM wpis") == std::to_string(2 * kRows),
                "every row of both writers is there");
  checks.expect(db.text("PRAGMA integrity_check") == "ok", "the database is sound");
}

}  // namespace

int main(int argc, char** argv) {
  // The arguments after the program's name, in UTF-8 whatever the code page.
  const std::vector<std::string> args = obleg::platform::programArguments(argc, argv);
  if (args.size() == 4 && args[0] == "writer") {
    return runWriter(pathFromUtf8(args[1]), args[2], std::stoi(args[3]));
  }
  if (args.size() != 2 || args[0] != "check") {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const fs::path scratch = pathFromUtf8(args[1]);
  Checks checks;
  checks.expect(std::string(sqlite3_libversion()) == SQLITE_VERSION, "SQLite linked",
                sqlite3_libversion());
  checks.expect(sqlite3_threadsafe() != 0, "SQLite built for threads");
  checkLongPolishPath(checks, scratch);
  checkTwoWriters(checks, scratch,
                  obleg::platform::programFolder() / "windows_sqlite_check.exe");
  if (checks.failed != 0) {
    std::printf("%d checks failed\n", checks.failed);
    return 1;
  }
  std::printf("all checks passed\n");
  return 0;
}
