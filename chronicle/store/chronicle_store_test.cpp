/*
 * Tests for ChronicleStore: what opening a new file sets up, how recording the same war again
 * replaces rather than adds, how a siege shared by several wars is stored once, and how damaged,
 * foreign, later or linked files are refused without being touched. Most tests go through the
 * Chronicle fixture, which opens a fresh store for every recording, so each recording passes
 * through open's checks again. Content comparisons use chronicleContent, so two files count as
 * equal when their stored records are equal.
 */
#include "chronicle/store/chronicle_store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "chronicle/store/chronicle_schema.h"
#include "support/chronicle_wars.h"
#include "support/temp_folder.h"

namespace obleg::chronicle {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A temporary folder and the chronicle path inside it; `file` is built from `folder`, so `folder`
// must stay declared first.
struct Chronicle {
  TempFolder folder;
  fs::path file = folder.path() / "kronika.sqlite";

  RecordedWar record(const WarRecord& war) { return ChronicleStore::open(file).recordWar(war); }
  std::string content() { return chronicleContent(file); }
  int64_t count(const std::string& sql) {
    // Opened read-only and without create, so a check never makes or changes the file; a query
    // with no value gives -1 rather than a plausible count.
    platform::Database db = platform::Database::open(file, {.create = false, .readOnly = true});
    return db.queryInt(sql).value_or(-1);
  }
  std::string warOf(const std::string& identity) {
    platform::Database db = platform::Database::open(file, {.create = false, .readOnly = true});
    platform::Statement query = db.prepare(
        "SELECT w.name FROM siege s JOIN war w ON w.id = s.war_id WHERE s.identity = ?");
    query.bind(1, identity);
    // Empty when no siege has that identity; the deletion test relies on this.
    return query.step() ? query.columnText(0) : "";
  }
};

TEST(ChronicleStore, NewFileGetsTheTablesItsVersionAndItsApplication) {
  Chronicle chronicle;
  ChronicleStore store = ChronicleStore::open(chronicle.file);
  EXPECT_EQ(store.database().queryInt("PRAGMA user_version"), kChronicleSchemaVersion);
  EXPECT_EQ(store.database().queryInt("PRAGMA application_id"), kChronicleApplicationId);
  EXPECT_EQ(store.database().queryInt("PRAGMA foreign_keys"), 1);
  // Journal mode "delete" removes the journal after each transaction; the refusal test later
  // checks that no journal is left behind. The five tables include war, siege, line, appearance
  // and war_medal, which the tests below query.
  EXPECT_EQ(store.database().queryInt("PRAGMA synchronous"), 2);  // FULL
  EXPECT_EQ(store.database().queryText("PRAGMA journal_mode"), "delete");
  EXPECT_EQ(store.database().queryInt("SELECT count(*) FROM sqlite_schema WHERE type = 'table'"), 5);
}

TEST(ChronicleStore, SameWarRecordedTwiceCountsOnceUnderTheSameId) {
  Chronicle chronicle;
  const WarRecord war = testWar("wojna1", {"a", "b", "c"}, 3);
  const RecordedWar first = chronicle.record(war);
  EXPECT_EQ(first.sieges, 3u);
  EXPECT_EQ(first.newSieges, 3u);
  const std::string once = chronicle.content();
  const RecordedWar second = chronicle.record(war);
  EXPECT_EQ(second.warId, first.warId);
  EXPECT_EQ(second.newSieges, 0u);
  EXPECT_EQ(chronicle.content(), once);
  // testWar with 3 gives 6 lines per siege (the benchmark's 15 gives 30), so 3 sieges hold 18
  // lines. Recording the war a second time must leave that count as it was.
  EXPECT_EQ(chronicle.count("SELECT count(*) FROM line"), 3 * 6);
  EXPECT_EQ(chronicle.count("SELECT count(*) FROM war_medal"), 2);

  // A re-run with other numbers replaces the war's records, not adds to them.
  chronicle.record(testWar("wojna1", {"a", "b", "c"}, 3, 5));
  EXPECT_EQ(chronicle.count("SELECT count(*) FROM line"), 3 * 6);
  // A fourth argument of 5 scales the numbers: damage0 goes from 100 to 500 per siege and the
  // medal value to 42 * 5, while the row counts stay the same.
  EXPECT_EQ(chronicle.count("SELECT sum(damage0) FROM siege"), 3 * 500);
  EXPECT_EQ(chronicle.count("SELECT value FROM war_medal WHERE position = 0"), 42 * 5);
}

// A re-run writes only the rows that changed; what it leaves stored must be
// what recording the changed war into a new file stores.
TEST(ChronicleStore, RerunWithChangedLinesStoresWhatANewFileStores) {
  // Each case changes one kind of data. Recording `after` over `before` must leave exactly what a
  // fresh recording of `after` leaves, so a row updated in place keeps nothing of its old values.
  const struct {
    const char* change;
    void (*apply)(WarRecord&);
  } kCases[] = {
      {"a number", [](WarRecord& w) { w.sieges[1].lines[2].damage += 1; }},
      {"a text", [](WarRecord& w) { w.sieges[0].lines[0].weapon = "topór ąę"; }},
      {"a nick", [](WarRecord& w) { w.sieges[2].lines.back().nick = "nowy"; }},
      {"a line gone", [](WarRecord& w) { w.sieges[1].lines.pop_back(); }},
      {"a line more",
       [](WarRecord& w) {
         WarLine extra = w.sieges[0].lines.back();
         extra.position += 1;
         w.sieges[0].lines.push_back(extra);
       }},
      {"a line moved",
       [](WarRecord& w) {
         w.sieges[2].lines.pop_back();
         // Drops the last line and shifts the new last one by 5 places, so a line's position key
         // changes.
         w.sieges[2].lines.back().position += 5;
       }},
      {"the siege's own columns",
       [](WarRecord& w) {
         w.sieges[0].damage[1] = 1;
         w.sieges[0].winner = std::nullopt;
         w.sieges[0].rounds.clear();
       }},
  };
  // Every case uses its own two chronicles, so the cases cannot affect one another.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.change);
    const WarRecord before = testWar("wojna1", {"a", "b", "c"}, 3);
    WarRecord after = before;
    c.apply(after);
    Chronicle rerun;
    rerun.record(before);
    rerun.record(after);
    Chronicle fresh;
    fresh.record(after);
    EXPECT_EQ(rerun.content(), fresh.content());
  }
}

// Two lines of one card place: refused as on the first recording, and the
// file keeps the run before.
TEST(ChronicleStore, RerunWithTwoLinesInOneCardPlaceIsRefusedWhole) {
  Chronicle chronicle;
  const WarRecord war = testWar("wojna1", {"a", "b"}, 3);
  chronicle.record(war);
  const std::string before = chronicle.content();
  WarRecord twice = war;
  twice.sieges[1].lines[1].position = twice.sieges[1].lines[0].position;
  twice.sieges[1].lines[1].side = twice.sieges[1].lines[0].side;
  EXPECT_THROW(chronicle.record(twice), ChronicleError);
  EXPECT_EQ(chronicle.content(), before);
}

TEST(ChronicleStore, SiegeInTwoWarsIsStoredOnceAndCountedUnderTheFirst) {
  Chronicle chronicle;
  chronicle.record(testWar("wojna1", {"a", "b"}));
  // "b" is in both wars: wojna2 holds 2 sieges, but only "c" is new. There are 3 siege rows and 2
  // + 2 appearances, and the 12 lines are 3 sieges of 4, so the shared siege's lines are stored
  // once.
  const RecordedWar second = chronicle.record(testWar("wojna2", {"b", "c"}, 2, 3));
  EXPECT_EQ(second.sieges, 2u);
  EXPECT_EQ(second.newSieges, 1u);
  EXPECT_EQ(chronicle.count("SELECT count(*) FROM siege"), 3);
  EXPECT_EQ(chronicle.count("SELECT count(*) FROM appearance"), 4);
  EXPECT_EQ(chronicle.count("SELECT count(*) FROM line"), 3 * 4);
  EXPECT_EQ(chronicle.warOf("b"), "wojna1");
  // The second war's numbers for the shared siege do not replace the first's.
  EXPECT_EQ(chronicle.count("SELECT damage0 FROM siege WHERE identity = 'b'"), 100);
  EXPECT_EQ(chronicle.warOf("c"), "wojna2");

  // One report twice in one war: the first stands for both.
  EXPECT_EQ(chronicle.record(testWar("wojna3", {"d", "d"})).sieges, 1u);
  EXPECT_EQ(chronicle.count("SELECT count(*) FROM line JOIN siege ON siege.id = line.siege_id "
                            "WHERE identity = 'd'"),
            4);
}

TEST(ChronicleStore, RerunThatDropsASiegeMovesItOrDeletesIt) {
  Chronicle chronicle;
  chronicle.record(testWar("wojna1", {"a", "b"}));
  // Recorded in the order wojna1, wojna3, wojna2. "First" means first recorded, not first by name,
  // so when wojna1 drops "b" it moves to wojna3.
  chronicle.record(testWar("wojna3", {"b"}));
  chronicle.record(testWar("wojna2", {"b"}));

  // "b" is still in wojna2 and wojna3: it counts under the one recorded first.
  chronicle.record(testWar("wojna1", {"a"}));
  EXPECT_EQ(chronicle.warOf("b"), "wojna3");
  EXPECT_EQ(chronicle.count("SELECT count(*) FROM line JOIN siege ON siege.id = line.siege_id "
                            "WHERE identity = 'b'"),
            4);

  // "a" is in no other war: it goes, lines and all.
  chronicle.record(testWar("wojna1", {}));
  EXPECT_EQ(chronicle.warOf("a"), "");
  EXPECT_EQ(chronicle.count("SELECT count(*) FROM siege"), 1);
  EXPECT_EQ(chronicle.count("SELECT count(*) FROM line"), 4);
  EXPECT_EQ(chronicle.count("SELECT count(*) FROM war"), 3);
  EXPECT_EQ(chronicle.count("SELECT count(*) FROM appearance WHERE war_id = "
                            "(SELECT id FROM war WHERE name = 'wojna1')"),
            0);
}

TEST(ChronicleStore, WeekdayOfADate) {
  // A leap day and a Monday check the arithmetic. The rejected inputs cover an impossible date,
  // another layout, a trailing space and a non-digit.
  EXPECT_EQ(isoWeekday("2026-11-07"), 6);  // a Saturday
  EXPECT_EQ(isoWeekday("2024-02-29"), 4);
  EXPECT_EQ(isoWeekday("2026-11-09"), 1);
  for (const char* none : {"", "2026-02-30", "07.11.2026", "2026-11-7 ", "2026-1x-07"}) {
    EXPECT_EQ(isoWeekday(none), 0) << none;
  }
}

// A real chronicle's bytes, cut or spoiled in the ways a file may reach us.
std::string chronicleBytes(const fs::path& folder) {
  const fs::path file = folder / "source.sqlite";
  std::vector<std::string> identities;
  // 60 sieges of 10 lines make a file well over 20,000 bytes, so the 5,000 bytes spoiled from the
  // middle lie inside it.
  for (int i = 0; i < 60; ++i) identities.push_back("s" + std::to_string(i));
  ChronicleStore::open(file).recordWar(testWar("w", identities, 5));
  return TempFolder::read(file);
}

TEST(ChronicleStore, FilesThatAreNoSoundChronicleAreRefusedAndKeepTheirBytes) {
  TempFolder scratch;
  const std::string sound = chronicleBytes(scratch.path());
  ASSERT_GT(sound.size(), 20'000u);
  std::string spoiled = sound;
  // Overwrites 5,000 bytes with one fixed byte, starting at the file's midpoint.
  for (size_t at = sound.size() / 2; at < sound.size() / 2 + 5000; ++at) spoiled[at] = '\x5a';

  // Builds a real database file from the given SQL and returns its bytes, for files that are sound
  // databases but not sound chronicles.
  auto otherDatabase = [&](const std::string& name, const std::string& sql) {
    const fs::path file = scratch.path() / name;
    platform::Database db = platform::Database::open(file);
    db.execute(sql);
    return TempFolder::read(file);
  };
  struct Case {
    std::string name;
    std::string bytes;
    ChronicleProblem problem;
  };
  // The current tables plus user_version 1 make a file that passes everything but the altered
  // part: a wrong application id, an extra table, or version 2, which is later than this
  // program's.
  const std::string schema(chronicleSchemaSql());
  const std::vector<Case> cases = {
      {"garbage", std::string(5000, 'g'), ChronicleProblem::kNotChronicle},
      {"text", "stary nick = nowy nick\n", ChronicleProblem::kNotChronicle},
      {"truncated", sound.substr(0, sound.size() / 3), ChronicleProblem::kDamaged},
      {"spoiled pages", spoiled, ChronicleProblem::kDamaged},
      {"another program's", otherDatabase("other.sqlite", "CREATE TABLE notes (x)"),
       ChronicleProblem::kNotChronicle},
      {"another application id",
       otherDatabase("app.sqlite", schema + "PRAGMA application_id = 7; PRAGMA user_version = 1;"),
       ChronicleProblem::kNotChronicle},
      {"a table too many",
       otherDatabase("extra.sqlite", schema + "CREATE TABLE extra (x); PRAGMA user_version = 1;"),
       ChronicleProblem::kNotChronicle},
      {"a later version",
       otherDatabase("later.sqlite", schema + "PRAGMA user_version = 2;"),
       ChronicleProblem::kNewerVersion},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path file = folder.write("kronika.sqlite", c.bytes);
    try {
      ChronicleStore store = ChronicleStore::open(file);
      store.recordWar(testWar("nowa", {"x"}));
      ADD_FAILURE() << "recorded into it";
    } catch (const ChronicleError& error) {
      EXPECT_EQ(static_cast<int>(error.problem()), static_cast<int>(c.problem)) << error.what();
    }
    // Neither open nor the attempted recording may change a refused file's bytes or leave a
    // journal behind.
    EXPECT_TRUE(TempFolder::read(file) == c.bytes);
    EXPECT_FALSE(fs::exists(folder.path() / "kronika.sqlite-journal"));
  }
}

#ifndef _WIN32
TEST(ChronicleStore, LinkAtTheDatabasesOrItsJournalsNameIsRefused) {
  // A link pointing at victim.txt is placed at the database's name or its journal's name. Either
  // must be refused as kCannotOpen, and the victim keeps its text.
  for (const char* planted : {"kronika.sqlite", "kronika.sqlite-journal"}) {
    SCOPED_TRACE(planted);
    TempFolder folder;
    const fs::path victim = folder.write("victim.txt", "keep");
    fs::create_symlink(victim, folder.path() / planted);
    try {
      ChronicleStore::open(folder.path() / "kronika.sqlite").recordWar(testWar("w", {"a"}));
      ADD_FAILURE() << "recorded through a link";
    } catch (const ChronicleError& error) {
      EXPECT_EQ(error.problem(), ChronicleProblem::kCannotOpen) << error.what();
    }
    EXPECT_EQ(TempFolder::read(victim), "keep");
  }
}
#endif

TEST(ChronicleStore, OlderFileIsUpgradedStepByStepInPlace) {
  Chronicle chronicle;
  chronicle.record(testWar("wojna1", {"a"}));
  const std::string before = chronicle.content();

  // The file is at version 1, so upgrades[0] takes it to 2 and upgrades[1] to 3. The alias table
  // is added to `tables` so the table check accepts the upgraded file.
  ChronicleSchema later = currentChronicleSchema();
  later.version = 3;
  later.upgrades = {"ALTER TABLE war ADD COLUMN note TEXT NOT NULL DEFAULT ''",
                    "CREATE TABLE alias (old TEXT, new TEXT)"};
  later.tables.push_back("alias");
  ChronicleOpening opening;
  opening.schema = &later;
  {
    ChronicleStore store = ChronicleStore::open(chronicle.file, opening);
    EXPECT_EQ(store.database().queryInt("PRAGMA user_version"), 3);
    EXPECT_EQ(store.database().queryText("SELECT note FROM war"), "");
    EXPECT_EQ(store.database().queryInt("SELECT count(*) FROM alias"), 0);
  }
  // Upgrading keeps the recorded content the same.
  EXPECT_EQ(chronicle.content(), before);

  // This program cannot read the upgraded file.
  try {
    // The default schema is older than the file now, so opening it is refused as a newer version.
    ChronicleStore::open(chronicle.file);
    ADD_FAILURE() << "opened a later version";
  } catch (const ChronicleError& error) {
    EXPECT_EQ(error.problem(), ChronicleProblem::kNewerVersion);
  }
}

TEST(ChronicleStore, FailedUpgradeLeavesTheFileAtItsVersion) {
  Chronicle chronicle;
  chronicle.record(testWar("wojna1", {"a"}));
  const std::string bytes = TempFolder::read(chronicle.file);
  ChronicleSchema later = currentChronicleSchema();
  later.version = 3;
  // The second step fails on a table that does not exist. The whole upgrade is rolled back, so the
  // first step's column is not kept and the bytes match.
  later.upgrades = {"ALTER TABLE war ADD COLUMN note TEXT", "ALTER TABLE missing ADD COLUMN x"};
  ChronicleOpening opening;
  opening.schema = &later;
  EXPECT_THROW(ChronicleStore::open(chronicle.file, opening), ChronicleError);
  EXPECT_EQ(TempFolder::read(chronicle.file), bytes);
}

TEST(ChronicleStore, RecordingWaitsForAnotherHolder) {
  Chronicle chronicle;
  chronicle.record(testWar("wojna1", {"a"}));
  ChronicleStore holder = ChronicleStore::open(chronicle.file);
  std::atomic<bool> holding{false};
  // Another thread holds a write transaction for 300 ms. The main thread spins until it is held,
  // so the open below starts while the database is locked and must wait, calling onWait at least
  // once.
  std::thread other([&] {
    platform::WriteTransaction held(holder.database());
    holding = true;
    std::this_thread::sleep_for(300ms);
    held.commit();
  });
  while (!holding) std::this_thread::yield();
  int waits = 0;
  ChronicleOpening opening;
  opening.onWait = [&] { ++waits; };
  ChronicleStore waiting = ChronicleStore::open(chronicle.file, opening);
  waiting.recordWar(testWar("wojna2", {"b"}));
  other.join();
  EXPECT_GE(waits, 1);
  EXPECT_EQ(chronicle.count("SELECT count(*) FROM war"), 2);

  // Held past the wait: told as busy, nothing recorded.
  platform::WriteTransaction held(holder.database());
  opening.busyWait = 100ms;
  try {
    ChronicleStore::open(chronicle.file, opening).recordWar(testWar("wojna3", {"c"}));
    ADD_FAILURE() << "recorded while held";
  } catch (const ChronicleError& error) {
    EXPECT_EQ(error.problem(), ChronicleProblem::kBusy);
  }
}

}  // namespace
}  // namespace obleg::chronicle
