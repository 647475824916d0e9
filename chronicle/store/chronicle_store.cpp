#include "chronicle/store/chronicle_store.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chronicle/store/chronicle_schema.h"
#include "platform/file_system.h"
#include "platform/guarded_file.h"

namespace obleg::chronicle {

namespace {

using platform::Database;
using platform::SqliteError;
using platform::Statement;
using platform::WriteTransaction;

ChronicleError classified(const SqliteError& error) {
  if (error.busy()) return {ChronicleProblem::kBusy, error.what()};
  if (error.notADatabase()) return {ChronicleProblem::kNotChronicle, error.what()};
  if (error.damaged()) return {ChronicleProblem::kDamaged, error.what()};
  return {ChronicleProblem::kWriteFailed, error.what()};
}

std::string integerText(int64_t value) { return std::to_string(value); }

// Creates the tables in an empty file, or checks and upgrades a chronicle's.
// Runs inside the opening's write transaction, so a refusal leaves the file
// as it was and two first runs do not both create the tables.
void prepareTables(Database& db, const ChronicleSchema& schema) {
  const int64_t application = db.queryInt("PRAGMA application_id").value_or(0);
  const int64_t version = db.queryInt("PRAGMA user_version").value_or(0);
  if (application != 0 && application != kChronicleApplicationId) {
    throw ChronicleError(ChronicleProblem::kNotChronicle,
                         "application_id " + integerText(application));
  }
  if (version == 0) {
    if (db.queryInt("SELECT count(*) FROM sqlite_schema").value_or(0) != 0) {
      throw ChronicleError(ChronicleProblem::kNotChronicle, "tables without a chronicle version");
    }
    db.execute(schema.createSql);
    db.execute("PRAGMA application_id = " + integerText(kChronicleApplicationId));
    db.execute("PRAGMA user_version = " + integerText(schema.version));
    return;
  }
  if (version > schema.version) {
    throw ChronicleError(ChronicleProblem::kNewerVersion, "user_version " + integerText(version));
  }
  const std::string check = db.queryText("PRAGMA quick_check").value_or("");
  if (check != "ok") throw ChronicleError(ChronicleProblem::kDamaged, check);
  for (int64_t step = version; step < schema.version; ++step) {
    db.execute(schema.upgrades.at(static_cast<size_t>(step - 1)));
  }
  if (version != schema.version) {
    db.execute("PRAGMA user_version = " + integerText(schema.version));
  }
  std::vector<std::string> tables;
  Statement names = db.prepare(
      "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
      "ORDER BY name");
  while (names.step()) tables.push_back(names.columnText(0));
  std::vector<std::string> expected(schema.tables.begin(), schema.tables.end());
  std::sort(expected.begin(), expected.end());
  if (tables != expected) {
    throw ChronicleError(ChronicleProblem::kNotChronicle, "tables that are not a chronicle's");
  }
}

std::string utcNow() {
  using namespace std::chrono;
  const auto now = floor<seconds>(system_clock::now());
  const auto day = floor<days>(now);
  const year_month_day date(day);
  const hh_mm_ss<seconds> time(now - day);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

// [[round, damage0, damage1, kills0, kills1], ...]: numbers only.
std::string roundsJson(const std::vector<WarRound>& rounds) {
  std::string json = "[";
  for (const WarRound& round : rounds) {
    if (json.size() > 1) json += ',';
    json += '[' + integerText(round.round) + ',' + integerText(round.damage[0]) + ',' +
            integerText(round.damage[1]) + ',' + integerText(round.kills[0]) + ',' +
            integerText(round.kills[1]) + ']';
  }
  return json + ']';
}

std::optional<int64_t> winnerValue(const WarSiege& siege) {
  if (!siege.winner) return std::nullopt;
  return *siege.winner;
}

std::optional<int64_t> weekdayValue(const WarSiege& siege) {
  const int weekday = isoWeekday(siege.date);
  if (weekday == 0) return std::nullopt;
  return weekday;
}

// The columns of a line beyond its key, and the same taken from the row
// that an upsert would have inserted.
constexpr std::string_view kLineValues =
    "nick, clan, race, won, level, damage, kills, rounds_survived, rounds_fought, life, "
    "life_left, agility, perception, resistance, defence, accuracy, accuracy2, attacks, "
    "attacks_not_dodged, hits, evasions, dodges, hits_taken, attacks_on_player, weapon_kind, "
    "weapon";

std::string excludedLineValues() {
  std::string columns;
  size_t start = 0;
  while (start < kLineValues.size()) {
    size_t end = kLineValues.find(',', start);
    if (end == std::string_view::npos) end = kLineValues.size();
    columns += (columns.empty() ? "excluded." : ", excluded.");
    columns += kLineValues.substr(start, end - start);
    start = end + 2;
  }
  return columns;
}

// The statements of one recording, prepared once.
struct RecordingStatements {
  explicit RecordingStatements(Database& db)
      : findSiege(db.prepare("SELECT id, war_id FROM siege WHERE identity = ?")),
        insertSiege(db.prepare(
            "INSERT INTO siege (date_time, date, time, weekday, location, kind, clan0, clan1, "
            "winner, damage0, damage1, kills0, kills1, rounds, identity, war_id) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")),
        // The siege's row is written only when a column changed: a war run
        // again over the same reports then leaves its pages untouched.
        updateChangedSiege(db.prepare(
            "UPDATE siege SET (date_time, date, time, weekday, location, kind, clan0, clan1, "
            "winner, damage0, damage1, kills0, kills1, rounds) = (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
            "?9, ?10, ?11, ?12, ?13, ?14) WHERE id = ?15 AND (date_time, date, time, weekday, "
            "location, kind, clan0, clan1, winner, damage0, damage1, kills0, kills1, rounds) IS NOT "
            "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)")),
        deleteLines(db.prepare("DELETE FROM line WHERE siege_id = ?")),
        countLines(db.prepare("SELECT count(*) FROM line WHERE siege_id = ?")),
        insertLine(db.prepare(
            "INSERT INTO line (siege_id, side, position, nick, clan, race, won, level, damage, "
            "kills, rounds_survived, rounds_fought, life, life_left, agility, perception, "
            "resistance, defence, accuracy, accuracy2, attacks, attacks_not_dodged, hits, "
            "evasions, dodges, hits_taken, attacks_on_player, weapon_kind, weapon) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?)")),
        // A line of a siege recorded before: written only when it changed.
        upsertLine(db.prepare(
            "INSERT INTO line (siege_id, side, position, nick, clan, race, won, level, damage, "
            "kills, rounds_survived, rounds_fought, life, life_left, agility, perception, "
            "resistance, defence, accuracy, accuracy2, attacks, attacks_not_dodged, hits, "
            "evasions, dodges, hits_taken, attacks_on_player, weapon_kind, weapon) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?) ON CONFLICT (siege_id, side, position) DO UPDATE SET (" +
            std::string(kLineValues) + ") = (" + excludedLineValues() + ") WHERE (" +
            std::string(kLineValues) + ") IS NOT (" + excludedLineValues() + ")")),
        insertAppearance(db.prepare(
            "INSERT INTO appearance (war_id, siege_id, report_file, siege_page, replay_page) "
            "VALUES (?, ?, ?, ?, ?)")) {}

  // Binds the siege's own columns as parameters 1 to 14.
  void bindSiege(Statement& statement, const WarSiege& siege) {
    statement.reset();
    statement.bindAll(siege.dateTime, siege.date, siege.time, weekdayValue(siege), siege.location,
                      siege.kind, siege.clans[0], siege.clans[1], winnerValue(siege),
                      siege.damage[0], siege.damage[1], siege.kills[0], siege.kills[1],
                      roundsJson(siege.rounds));
  }

  void insertLines(int64_t siegeId, const WarSiege& siege) { writeLines(insertLine, siegeId, siege); }

  // The lines of a siege recorded before: those that changed are written, and
  // when the stored lines are then not exactly these (a line gone, or two
  // lines of one card place), they are all replaced, as for a new siege.
  void updateLines(int64_t siegeId, const WarSiege& siege) {
    if (!distinctPlaces(siege)) {
      deleteLines.run(siegeId);
      insertLines(siegeId, siege);  // refused by the table's key, as on a first recording
      return;
    }
    writeLines(upsertLine, siegeId, siege);
    countLines.reset();
    countLines.bind(1, siegeId);
    const bool counted = countLines.step();
    const int64_t stored = counted ? countLines.columnInt(0) : -1;
    countLines.reset();
    if (stored == static_cast<int64_t>(siege.lines.size())) return;
    deleteLines.run(siegeId);
    insertLines(siegeId, siege);
  }

  // Whether no two lines share a card place: only then does a count equal to
  // the lines' say that the stored lines are exactly these.
  static bool distinctPlaces(const WarSiege& siege) {
    std::vector<std::pair<int, int>> places;
    places.reserve(siege.lines.size());
    for (const WarLine& line : siege.lines) places.emplace_back(line.side, line.position);
    std::sort(places.begin(), places.end());
    return std::adjacent_find(places.begin(), places.end()) == places.end();
  }

  static void writeLines(Statement& statement, int64_t siegeId, const WarSiege& siege) {
    for (const WarLine& line : siege.lines) {
      statement.run(siegeId, line.side, line.position, line.nick, line.clan, line.race,
                     int64_t{line.won ? 1 : 0}, line.level, line.damage, line.kills,
                     line.roundsSurvived, line.roundsFought, line.life, line.lifeLeft,
                     line.agility, line.perception, line.resistance, line.defence, line.accuracy,
                     line.accuracy2, line.attacks, line.attacksNotDodged, line.hits,
                     line.evasions, line.dodges, line.hitsTaken, line.attacksOnPlayer,
                     line.weaponKind, line.weapon);
    }
  }

  Statement findSiege, insertSiege, updateChangedSiege, deleteLines, countLines, insertLine,
      upsertLine, insertAppearance;
};

}  // namespace

int isoWeekday(std::string_view date) {
  using namespace std::chrono;
  int y = 0;
  unsigned m = 0, d = 0;
  char rest = 0;
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return 0;
  const std::string text(date);
  if (std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &rest) != 3) return 0;
  const year_month_day day{year{y}, month{m}, std::chrono::day{d}};
  if (!day.ok()) return 0;
  return static_cast<int>(weekday(sys_days(day)).iso_encoding());
}

const ChronicleSchema& currentChronicleSchema() {
  static const ChronicleSchema schema{kChronicleSchemaVersion,
                                      chronicleSchemaSql(),
                                      {},
                                      {"war", "war_medal", "siege", "appearance", "line"}};
  return schema;
}

ChronicleStore ChronicleStore::open(const std::filesystem::path& path,
                                    const ChronicleOpening& opening) {
  const ChronicleSchema& schema = opening.schema ? *opening.schema : currentChronicleSchema();
  // SQLite refuses links itself on Linux; its Windows file layer follows
  // them, so a link (or junction) at the database's or its journal's name is
  // refused here first, with the same answer everywhere.
  for (const char* suffix : {"", "-journal"}) {
    std::filesystem::path named = path;
    named += suffix;
    if (platform::isLink(named)) {
      throw ChronicleError(ChronicleProblem::kCannotOpen,
                           "a symbolic link stands at " + platform::utf8FromPath(named));
    }
  }
  std::optional<Database> db;
  try {
    db.emplace(Database::open(path, {.create = true,
                                     .noFollow = true,
                                     .busyWait = opening.busyWait,
                                     .onWait = opening.onWait}));
  } catch (const SqliteError& error) {
    throw ChronicleError(ChronicleProblem::kCannotOpen, error.what());
  }
  try {
    // The default rollback journal, synced in full at each commit: a run
    // killed at any moment leaves the last commit whole, and the journal
    // needs no shared memory, which folders on a network share may lack.
    db->execute("PRAGMA foreign_keys = ON");
    db->execute("PRAGMA synchronous = FULL");
    WriteTransaction transaction(*db);
    prepareTables(*db, schema);
    transaction.commit();
  } catch (const SqliteError& error) {
    throw classified(error);
  }
  return ChronicleStore(std::move(*db));
}

RecordedWar ChronicleStore::recordWar(const WarRecord& war) {
  Database& db = database_;
  RecordedWar recorded;
  try {
    WriteTransaction transaction(db);
    // Kept by its name: a war recorded again keeps its id.
    db.prepare(
          "INSERT INTO war (name, folder, options, generated, recorded_at, siege_count, "
          "mob_siege_count, player_count, clan_count) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
          "ON CONFLICT (name) DO UPDATE SET folder = excluded.folder, "
          "options = excluded.options, generated = excluded.generated, "
          "recorded_at = excluded.recorded_at, siege_count = excluded.siege_count, "
          "mob_siege_count = excluded.mob_siege_count, player_count = excluded.player_count, "
          "clan_count = excluded.clan_count")
        .run(war.war, war.folder, joined(war.options), war.generated, utcNow(), war.siegeCount,
             war.mobSiegeCount, war.playerCount, war.clanCount);
    Statement warId = db.prepare("SELECT id FROM war WHERE name = ?");
    warId.bind(1, war.war);
    if (!warId.step()) throw ChronicleError(ChronicleProblem::kWriteFailed, "war row missing");
    recorded.warId = warId.columnInt(0);
    const int64_t id = recorded.warId;

    db.prepare("DELETE FROM war_medal WHERE war_id = ?").run(id);
    Statement medal = db.prepare(
        "INSERT INTO war_medal (war_id, position, title, holder, value) VALUES (?, ?, ?, ?, ?)");
    for (size_t position = 0; position < war.medals.size(); ++position) {
      const WarMedal& m = war.medals[position];
      medal.run(id, static_cast<int64_t>(position), m.title, m.holder, m.value);
    }

    db.prepare("DELETE FROM appearance WHERE war_id = ?").run(id);
    RecordingStatements statements(db);
    std::set<std::string_view> seen;
    for (const WarSiege& siege : war.sieges) {
      // The duplicate screen keeps one report of each siege in a run; should
      // two still share an identity, the first stands for both.
      if (!seen.insert(siege.identity).second) continue;
      Statement& find = statements.findSiege;
      find.reset();
      find.bind(1, siege.identity);
      int64_t siegeId = 0;
      int64_t countedUnder = 0;
      const bool known = find.step();
      if (known) {
        siegeId = find.columnInt(0);
        countedUnder = find.columnInt(1);
      }
      find.reset();
      if (!known) {
        statements.bindSiege(statements.insertSiege, siege);
        statements.insertSiege.bind(15, siege.identity).bind(16, id);
        while (statements.insertSiege.step()) {
        }
        siegeId = db.lastInsertRowId();
        statements.insertLines(siegeId, siege);
        ++recorded.newSieges;
      } else if (countedUnder == id) {
        // Counted under this war: its record is this run's. Counted under
        // another war: that war's record stands.
        statements.bindSiege(statements.updateChangedSiege, siege);
        statements.updateChangedSiege.bind(15, siegeId);
        while (statements.updateChangedSiege.step()) {
        }
        statements.updateLines(siegeId, siege);
      }
      statements.insertAppearance.run(id, siegeId, siege.reportFile, siege.siegePage,
                                      siege.replayPage);
      ++recorded.sieges;
    }

    // Sieges this war counted that its folder no longer holds: counted from
    // now on under the lowest other war that holds them, or gone with their
    // lines when none does.
    db.prepare(
          "UPDATE siege SET war_id = (SELECT min(a.war_id) FROM appearance a "
          "WHERE a.siege_id = siege.id) "
          "WHERE war_id = ?1 AND NOT EXISTS (SELECT 1 FROM appearance a "
          "WHERE a.siege_id = siege.id AND a.war_id = ?1) "
          "AND EXISTS (SELECT 1 FROM appearance a WHERE a.siege_id = siege.id)")
        .run(id);
    db.prepare(
          "DELETE FROM siege WHERE war_id = ?1 AND NOT EXISTS (SELECT 1 FROM appearance a "
          "WHERE a.siege_id = siege.id)")
        .run(id);
    transaction.commit();
  } catch (const SqliteError& error) {
    throw classified(error);
  }
  return recorded;
}

}  // namespace obleg::chronicle
