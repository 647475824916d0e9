/*
 * Creates SQLite chronicle databases for tests and fills them with wars, sieges, fighter lines and
 * appearances. The constructor opens the file, runs the schema script and sets user_version.
 * addWar then writes one war per call inside a single transaction. It prepares its statements once
 * and rebinds them for every siege. fillArchive builds a deterministic archive from an
 * ArchiveShape and passes it war by war to addWar, and weekdayOf supplies the weekday column. Any
 * SQLite failure prints the message and aborts the process, so callers never handle error codes.
 */
#include "chronicle/site/chronicle_test_database.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "chronicle/store/chronicle_schema.h"
#include "platform/file_system.h"

namespace obleg::chronicle::testing {

namespace {

// Aborting stops a test from going on against a half-filled database; when db is null the SQLite
// message is replaced by '?'.
[[noreturn]] void fail(sqlite3* db, const char* what) {
  std::fprintf(stderr, "test chronicle: %s: %s\n", what, db ? sqlite3_errmsg(db) : "?");
  std::abort();
}

// Callers always get a prepared statement or the process aborts with the SQL text, so the binding
// code never sees a null statement.
sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) fail(db, sql);
  return statement;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so temporaries such as "/archiwum/" + name may die
// right after the call; the length is in bytes, so UTF-8 letters are bound whole.
void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Only used for INSERTs, which end in SQLITE_DONE. Resetting and clearing bindings readies the
// statement for the next row, so a parameter left unbound would become NULL rather than keep the
// previous row's value.
void stepDone(sqlite3* db, sqlite3_stmt* statement) {
  if (sqlite3_step(statement) != SQLITE_DONE) fail(db, sqlite3_sql(statement));
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

}  // namespace

int weekdayOf(const std::string& date) {
  int y = std::atoi(date.substr(0, 4).c_str());
  const int m = std::atoi(date.substr(5, 2).c_str());
  const int d = std::atoi(date.substr(8, 2).c_str());
  // Days since 1970-01-01 (a Thursday), from the civil calendar.
  y -= m <= 2;
  // Moving January and February to the end of the previous year puts the leap day last, so
  // day-of-year needs no leap test; the era split keeps the division right for negative years.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long days = static_cast<long>(era) * 146097 + doe - 719468;
  // days % 7 is negative before 1970, hence the +7; the +3 maps day 0 to 3. For 1970-01-01: y
  // 1969, era 4, yoe 369, doy 306, doe 135080, days 0, result 4 (Thursday); 1970-01-05 gives 1.
  return static_cast<int>(((days % 7) + 7 + 3) % 7) + 1;
}

// The date is read from fixed offsets 0, 5 and 8 with atoi, so any layout other than YYYY-MM-DD
// yields wrong numbers, not an error.
TestChronicle::TestChronicle(const std::filesystem::path& file) {
  if (sqlite3_open(platform::utf8FromPath(file).c_str(), &db_) != SQLITE_OK) fail(db_, "open");
  exec(std::string(chronicleSchemaSql()));
  exec("PRAGMA user_version = " + std::to_string(kChronicleSchemaVersion));
}

TestChronicle::~TestChronicle() { sqlite3_close(db_); }

void TestChronicle::exec(const std::string& sql) {
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(db_, sql.c_str());
}

// A query with no rows returns 0, which looks the same as a stored 0.
int64_t TestChronicle::queryNumber(const std::string& sql) {
  sqlite3_stmt* statement = prepare(db_, sql.c_str());
  const int64_t value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
  sqlite3_finalize(statement);
  return value;
}

// siege_count is the number of sieges passed in, including ones already stored by an earlier war;
// the mob, player and clan counts stay 0.
void TestChronicle::addWar(const std::string& name, const std::vector<TestSiege>& sieges) {
  exec("BEGIN");
  sqlite3_stmt* war = prepare(db_,
      "INSERT INTO war (name, folder, options, generated, recorded_at, siege_count,"
      " mob_siege_count, player_count, clan_count) VALUES (?, ?, '', '2026-12-01',"
      " '2026-12-01T00:00:00Z', ?, 0, 0, 0)");
  bindText(war, 1, name);
  bindText(war, 2, "/archiwum/" + name);
  sqlite3_bind_int64(war, 3, static_cast<int64_t>(sieges.size()));
  stepDone(db_, war);
  sqlite3_finalize(war);
  const int64_t warId = sqlite3_last_insert_rowid(db_);

  // find decides whether a siege is new or only reappears in this war; all four statements are
  // rebound for every siege.
  sqlite3_stmt* find = prepare(db_, "SELECT id FROM siege WHERE identity = ?");
  sqlite3_stmt* siegeRow = prepare(db_,
      "INSERT INTO siege (identity, war_id, date_time, date, time, weekday, location, kind,"
      " clan0, clan1, winner, damage0, damage1, kills0, kills1, rounds)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, 'oblezenie', ?, ?, ?, ?, ?, ?, ?, '[]')");
  sqlite3_stmt* appearance = prepare(db_,
      "INSERT INTO appearance (war_id, siege_id, report_file, siege_page, replay_page)"
      " VALUES (?, ?, ?, ?, ?)");
  // This INSERT has no column list, so its values follow the line table's column order in the
  // schema.
  sqlite3_stmt* lineRow = prepare(db_,
      "INSERT INTO line VALUES (?, ?, ?, ?, ?, ?, ?, 10, ?, ?, 3, 3, ?, 0, 1, 1, 1, 1, ?, ?,"
      " 10, 5, 5, 0, 0, 4, 6, 'miecz', 'Miecz')");
  for (const TestSiege& siege : sieges) {
    // madeUp_ lives on the object, so made-up identities stay unique across every addWar call:
    // zmyslony1, zmyslony2 and so on.
    const std::string identity =
        siege.identity.empty() ? "zmyslony" + std::to_string(++madeUp_) : siege.identity;
    bindText(find, 1, identity);
    int64_t siegeId = 0;
    const bool stored = sqlite3_step(find) == SQLITE_ROW;
    if (stored) siegeId = sqlite3_column_int64(find, 0);
    // Resetting keeps the binding, which is replaced at the top of the next iteration.
    sqlite3_reset(find);
    // A siege already stored keeps its first war, lines and totals; it only gains an appearance
    // row below.
    if (!stored) {
      int64_t damage[2] = {0, 0};
      int64_t kills[2] = {0, 0};
      // side indexes these two-element arrays, so every line's side must be 0 or 1.
      for (const TestLine& line : siege.lines) {
        damage[line.side] += line.damage;
        kills[line.side] += line.kills;
      }
      bindText(siegeRow, 1, identity);
      sqlite3_bind_int64(siegeRow, 2, warId);
      // Without a date, date_time is '?', time is empty and weekday NULL; with one, date_time is
      // like "2020-02-08 12:00".
      bindText(siegeRow, 3, siege.date.empty() ? "?" : siege.date + " " + siege.time);
      bindText(siegeRow, 4, siege.date);
      bindText(siegeRow, 5, siege.date.empty() ? "" : siege.time);
      if (siege.date.empty()) {
        sqlite3_bind_null(siegeRow, 6);
      } else {
        sqlite3_bind_int(siegeRow, 6, weekdayOf(siege.date));
      }
      bindText(siegeRow, 7, siege.location);
      bindText(siegeRow, 8, siege.clan0);
      bindText(siegeRow, 9, siege.clan1);
      // An empty winner is a draw and is stored as NULL.
      if (siege.winner) {
        sqlite3_bind_int(siegeRow, 10, *siege.winner);
      } else {
        sqlite3_bind_null(siegeRow, 10);
      }
      sqlite3_bind_int64(siegeRow, 11, damage[0]);
      sqlite3_bind_int64(siegeRow, 12, damage[1]);
      sqlite3_bind_int64(siegeRow, 13, kills[0]);
      sqlite3_bind_int64(siegeRow, 14, kills[1]);
      stepDone(db_, siegeRow);
      siegeId = sqlite3_last_insert_rowid(db_);
      // Positions count each side separately from 0: lines on sides 0, 1, 0 get positions 0, 0, 1.
      int position[2] = {0, 0};
      for (const TestLine& line : siege.lines) {
        sqlite3_bind_int64(lineRow, 1, siegeId);
        sqlite3_bind_int(lineRow, 2, line.side);
        sqlite3_bind_int(lineRow, 3, position[line.side]++);
        bindText(lineRow, 4, line.nick);
        bindText(lineRow, 5, line.clan);
        bindText(lineRow, 6, line.race);
        // Only lines on the winner's side are marked won, so a draw marks none.
        sqlite3_bind_int(lineRow, 7, siege.winner && *siege.winner == line.side ? 1 : 0);
        sqlite3_bind_int64(lineRow, 8, line.damage);
        sqlite3_bind_int64(lineRow, 9, line.kills);
        sqlite3_bind_int64(lineRow, 10, line.life);
        sqlite3_bind_int64(lineRow, 11, line.accuracy);
        sqlite3_bind_int64(lineRow, 12, line.accuracy);
        stepDone(db_, lineRow);
      }
    }
    // Every siege, new or stored, gets an appearance; default pages include the war name, e.g.
    // oblegi_wojna1/zmyslony1.html.
    sqlite3_bind_int64(appearance, 1, warId);
    sqlite3_bind_int64(appearance, 2, siegeId);
    bindText(appearance, 3, identity + ".htm");
    bindText(appearance, 4, siege.siegePage.empty() ? "oblegi_" + name + "/" + identity + ".html" : siege.siegePage);
    bindText(appearance, 5, siege.replayPage.empty() ? "graficzne_" + name + "/" + identity + ".html" : siege.replayPage);
    stepDone(db_, appearance);
  }
  // All statements are finalized before COMMIT so none is still active when the transaction ends.
  sqlite3_finalize(find);
  sqlite3_finalize(siegeRow);
  sqlite3_finalize(appearance);
  sqlite3_finalize(lineRow);
  exec("COMMIT");
}

}  // namespace obleg::chronicle::testing

namespace obleg::chronicle::testing {

void fillArchive(TestChronicle& db, const ArchiveShape& shape) {
  // The fixed seed makes every run produce the same archive, so results can be compared between
  // runs.
  std::mt19937 random(20261218);
  // Clans 0..ownClans-1 are own and the rest enemies; with spice, clan 0 and the first enemy clan
  // get names with Polish letters, markup and quotes.
  const auto clanName = [&](int clan) {
    if (shape.spice && clan == 0) return std::string("Wilki Północy");
    if (shape.spice && clan == shape.ownClans) return std::string("<b>Źli</b> & \"spółka\"");
    return "Klan " + std::to_string(clan);
  };
  const auto nick = [&](int clan, int member) {
    if (shape.spice && clan == 0 && member == 1) return std::string("Łucznik Żółwik");
    if (shape.spice && clan == 0 && member == 2) return std::string("<script>x()</script>");
    return "Gracz_" + std::to_string(clan) + "_" + std::to_string(member);
  };
  for (int w = 0; w < shape.wars; ++w) {
    std::vector<TestSiege> sieges;
    for (int s = 0; s < shape.siegesPerWar; ++s) {
      TestSiege siege;
      // own is below ownClans and enemy at or above it, so a siege never pits a clan against
      // itself.
      const int own = static_cast<int>(random() % static_cast<unsigned>(shape.ownClans));
      const int enemy = shape.ownClans + static_cast<int>(random() % static_cast<unsigned>(shape.enemyClans));
      // Fourteen consecutive sieges share a day. Months of 28 days and years of 336 keep every
      // date valid: with 500 sieges per war, war 1 siege 0 is index 500, day 35, giving
      // 2020-02-08.
      const int day = (w * shape.siegesPerWar + s) / 14;
      char date[32];
      std::snprintf(date, sizeof date, "20%02d-%02d-%02d", 20 + day / 336, 1 + (day / 28) % 12,
                    1 + day % 28);
      siege.date = date;
      // Times cycle from 10:00 to 21:00.
      siege.time = std::to_string(10 + s % 12) + ":00";
      siege.clan0 = clanName(own);
      // With spice every seventh siege has no enemy clan; its side 1 is three fighters named
      // Szkielet 1..3 with race '', the mob marker.
      const bool mobs = shape.spice && s % 7 == 6;
      siege.clan1 = mobs ? "" : clanName(enemy);
      const auto outcome = random() % 3;  // a third of the sieges a draw
      if (outcome < 2) siege.winner = static_cast<int>(outcome);
      for (int side = 0; side < 2; ++side) {
        const int clan = side == 0 ? own : enemy;
        const int first = static_cast<int>(random() % static_cast<unsigned>(shape.membersPerClan));
        const int fighters = mobs && side == 1 ? 3 : shape.fightersPerSide;
        for (int f = 0; f < fighters; ++f) {
          TestLine line;
          // Stepping by 7 from a random start: 7 and the default 40 share no factor, so 15
          // fighters are 15 different members, e.g. first 38 gives 38, 5, 12.
          int member = (first + f * 7) % shape.membersPerClan;
          int lineClan = clan;
          // Member 3 of the first clan also fights for the second from the middle war on.
          if (shape.spice && side == 0 && own == 1 && f == 0 && w >= shape.wars / 2) {
            member = 3;
            lineClan = 0;
          }
          line.nick = mobs && side == 1 ? "Szkielet " + std::to_string(f + 1) : nick(lineClan, member);
          line.race = mobs && side == 1 ? "" : "elf";
          // The line takes the side's clan name, so the switched member is filed under the second
          // clan.
          line.clan = side == 0 ? siege.clan0 : siege.clan1;
          line.side = side;
          // Damage 0..4999, kills 0..4, accuracy 0..99, life 500..999.
          line.damage = static_cast<int64_t>(random() % 5000);
          line.kills = static_cast<int64_t>(random() % 5);
          line.accuracy = static_cast<int64_t>(random() % 100);
          line.life = 500 + static_cast<int64_t>(random() % 500);
          siege.lines.push_back(std::move(line));
        }
      }
      sieges.push_back(std::move(siege));
    }
    // With spice the second war's name holds a space, '#', parentheses and a Polish letter.
    db.addWar(shape.spice && w == 1 ? "wojna #2 (jesień)" : "wojna" + std::to_string(w + 1), sieges);
  }
}

}  // namespace obleg::chronicle::testing
