/*
 * Runs the SQLite layer against real files in a temporary folder. The tests show that bound text
 * is stored as data and never run as SQL, and that failures carry SQLite's message and code. A
 * file that is no database keeps its bytes. Uncommitted transactions roll back. A busy writer
 * gives up at its bound, yet goes on once the lock is released. Outside Windows, noFollow refuses
 * links in the database's place.
 */
#include "platform/sqlite/sqlite_database.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "support/temp_folder.h"

namespace obleg::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(SqliteDatabase, BoundTextIsStoredAsGivenAndNeverRunAsSql) {
  TempFolder folder;
  Database db = Database::open(folder.path() / "a.sqlite");
  db.execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, n INTEGER)");
  // The length is given explicitly, so the embedded NUL and the bytes after it are kept; the
  // stored text must come back byte for byte.
  const std::string hostile = std::string("x'); DROP TABLE t; --\0zażółć", 28);
  // -5'000'000'000 does not fit in 32 bits, so this checks the 64-bit binding path.
  db.prepare("INSERT INTO t (name, n) VALUES (?, ?)").run(hostile, int64_t{-5'000'000'000});
  // Empty text must be stored as '' and the empty optional as NULL, and the two read back
  // differently.
  db.prepare("INSERT INTO t (name, n) VALUES (?, ?)").run("", std::optional<int64_t>());

  Statement rows = db.prepare("SELECT name, n FROM t ORDER BY id");
  ASSERT_TRUE(rows.step());
  EXPECT_EQ(rows.columnText(0), hostile);
  EXPECT_EQ(rows.columnInt(1), -5'000'000'000);
  ASSERT_TRUE(rows.step());
  EXPECT_EQ(rows.columnText(0), "");
  EXPECT_TRUE(rows.columnIsNull(1));
  EXPECT_FALSE(rows.step());
  EXPECT_EQ(db.queryInt("SELECT count(*) FROM t"), 2);
}

TEST(SqliteDatabase, FailuresCarrySqlitesMessage) {
  TempFolder folder;
  Database db = Database::open(folder.path() / "a.sqlite");
  try {
    db.execute("SELECT * FROM missing");
    FAIL() << "no error";
  } catch (const SqliteError& error) {
    EXPECT_NE(std::string(error.what()).find("no such table: missing"), std::string::npos);
  }
  // With create off, a missing file must fail and must not be made as a side effect.
  EXPECT_THROW(Database::open(folder.path() / "none.sqlite", {.create = false}), SqliteError);
  EXPECT_FALSE(fs::exists(folder.path() / "none.sqlite"));
}

TEST(SqliteDatabase, FileThatIsNoDatabaseIsToldAndKeepsItsBytes) {
  TempFolder folder;
  const fs::path file = folder.write("a.sqlite", std::string(3000, 'x'));
  // Opening succeeds; SQLite reads the file's header only when the first statement needs it, so
  // the error comes from the transaction or the CREATE.
  Database db = Database::open(file);
  try {
    WriteTransaction transaction(db);
    db.execute("CREATE TABLE t (x)");
    transaction.commit();
    FAIL() << "no error";
  } catch (const SqliteError& error) {
    EXPECT_TRUE(error.notADatabase()) << error.what();
  }
  // The failed attempt must not have written over the 3000 bytes.
  EXPECT_EQ(TempFolder::read(file), std::string(3000, 'x'));
}

TEST(SqliteDatabase, TransactionNotCommittedIsRolledBack) {
  TempFolder folder;
  Database db = Database::open(folder.path() / "a.sqlite");
  db.execute("CREATE TABLE t (x)");
  {
    WriteTransaction transaction(db);
    db.execute("INSERT INTO t VALUES (1)");
  }
  EXPECT_EQ(db.queryInt("SELECT count(*) FROM t"), 0);
  {
    WriteTransaction transaction(db);
    db.execute("INSERT INTO t VALUES (1)");
    transaction.commit();
  }
  EXPECT_EQ(db.queryInt("SELECT count(*) FROM t"), 1);
}

TEST(SqliteDatabase, WriterWaitsForAnotherWriterAndGivesUpAtItsBound) {
  TempFolder folder;
  const fs::path file = folder.path() / "a.sqlite";
  Database first = Database::open(file);
  first.execute("CREATE TABLE t (x)");

  int waits = 0;
  // 300 ms bound, with a counter showing how often a wait begins.
  Database second = Database::open(file, {.busyWait = 300ms, .onWait = [&] { ++waits; }});
  {
    WriteTransaction held(first);
    const auto start = std::chrono::steady_clock::now();
    try {
      WriteTransaction blocked(second);
      FAIL() << "the lock was not held";
    } catch (const SqliteError& error) {
      EXPECT_TRUE(error.busy()) << error.what();
    }
    // The busy error must come only after the whole bound has passed.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    // One blocked BEGIN is one wait, so onWait runs once however often the handler sleeps.
    EXPECT_EQ(waits, 1);
  }

  // Released while the second waits: the second goes on.
  Database patient = Database::open(file, {.busyWait = 60s});
  std::atomic<bool> holding{false};
  // Holds the write lock for 200 ms after its insert; patient's 60 s bound outlasts that, so
  // patient must get the lock once it is committed.
  std::thread holder([&] {
    WriteTransaction held(first);
    first.execute("INSERT INTO t VALUES (1)");
    holding = true;
    std::this_thread::sleep_for(200ms);
    held.commit();
  });
  while (!holding) std::this_thread::yield();
  WriteTransaction after(patient);
  patient.execute("INSERT INTO t VALUES (2)");
  after.commit();
  holder.join();
  // Both inserts survive: neither writer's row is lost.
  EXPECT_EQ(patient.queryInt("SELECT count(*) FROM t"), 2);
}

#ifndef _WIN32
// noFollow must refuse a database path that is a link and leave the link's target untouched.
TEST(SqliteDatabase, LinksInTheDatabasesPlaceAreNotFollowed) {
  TempFolder folder;
  const fs::path victim = folder.write("victim.txt", "keep me");
  fs::create_symlink(victim, folder.path() / "a.sqlite");
  EXPECT_THROW(Database::open(folder.path() / "a.sqlite", {.noFollow = true}), SqliteError);
  EXPECT_EQ(TempFolder::read(victim), "keep me");

  // A journal planted as a link: the write fails instead of writing through it.
  Database db = Database::open(folder.path() / "b.sqlite", {.noFollow = true});
  db.execute("CREATE TABLE t (x)");
  // A link planted where the journal will be made; the write must fail rather than write through
  // the link.
  fs::create_symlink(victim, folder.path() / "b.sqlite-journal");
  EXPECT_THROW(
      {
        WriteTransaction transaction(db);
        db.execute("INSERT INTO t VALUES (1)");
        transaction.commit();
      },
      SqliteError);
  EXPECT_EQ(TempFolder::read(victim), "keep me");
}
#endif

}  // namespace
}  // namespace obleg::platform
