#include "chronicle/site/chronicle_database.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "chronicle/store/chronicle_schema.h"
#include "platform/file_system.h"
#include "platform/sqlite/sqlite_database.h"

namespace obleg::chronicle {

namespace {

// How long a read waits for a run that is recording: recording a war takes
// seconds at most.
constexpr std::chrono::milliseconds kBusyWait{60'000};

// Nicks and clan names held once, however many lines carry them.
class NameTable {
 public:
  explicit NameTable(std::vector<std::string>& names) : names_(names) {}
  int intern(std::string name) {
    auto [at, added] = index_.try_emplace(std::move(name), static_cast<int>(names_.size()));
    if (added) names_.push_back(at->first);
    return at->second;
  }

 private:
  std::vector<std::string>& names_;
  std::unordered_map<std::string, int> index_;
};

// Reads every table into `data`; throws platform::SqliteError.
void readTables(platform::Database& db, ChronicleData& data) {
  NameTable names(data.names);
  std::unordered_map<int64_t, int> warIndex;
  std::unordered_map<int64_t, int> siegeIndex;

  // Wars in the order they were fought (by their first dated siege), not in
  // the order they were recorded: an archive is often analysed backwards, and
  // "the previous war" must be the one before in time.
  platform::Statement wars = db.prepare(
      "SELECT w.id, w.name, w.generated FROM war w LEFT JOIN"
      " (SELECT a.war_id, MIN(s.date || ' ' || s.time) AS first FROM appearance a"
      "  JOIN siege s ON s.id = a.siege_id WHERE s.date <> '' GROUP BY a.war_id) f"
      " ON f.war_id = w.id ORDER BY f.first IS NULL, f.first, w.name, w.id");
  while (wars.step()) {
    warIndex.emplace(wars.columnInt(0), static_cast<int>(data.wars.size()));
    data.wars.push_back({wars.columnText(1), wars.columnText(2)});
  }

  // Undated sieges after the dated ones.
  platform::Statement sieges = db.prepare(
      "SELECT id, war_id, date_time, date, weekday, location, kind, clan0, clan1, winner,"
      " damage0, damage1, kills0, kills1 FROM siege ORDER BY date = '', date, time, id");
  while (sieges.step()) {
    const auto war = warIndex.find(sieges.columnInt(1));
    if (war == warIndex.end()) continue;  // held by no war: nothing counts it
    ChronicleSiege siege;
    siege.war = war->second;
    siege.linkWar = war->second;
    siege.dateTime = sieges.columnText(2);
    siege.date = sieges.columnText(3);
    siege.weekday = sieges.columnIsNull(4) ? 0 : static_cast<int>(sieges.columnInt(4));
    if (siege.weekday < 1 || siege.weekday > 7) siege.weekday = 0;
    siege.location = sieges.columnText(5);
    siege.kind = sieges.columnText(6);
    siege.clans = {names.intern(sieges.columnText(7)), names.intern(sieges.columnText(8))};
    siege.winner = sieges.columnIsNull(9) ? -1 : static_cast<int>(sieges.columnInt(9));
    if (siege.winner != 0 && siege.winner != 1) siege.winner = -1;
    siege.damage = {sieges.columnInt(10), sieges.columnInt(11)};
    siege.kills = {sieges.columnInt(12), sieges.columnInt(13)};
    siegeIndex.emplace(sieges.columnInt(0), static_cast<int>(data.sieges.size()));
    data.sieges.push_back(std::move(siege));
  }

  // The links: the counting war's folder when it holds the report, else the
  // folder recorded first.
  platform::Statement appearances = db.prepare(
      "SELECT siege_id, war_id, siege_page, replay_page FROM appearance ORDER BY siege_id, war_id");
  std::vector<char> linked(data.sieges.size(), 0);
  while (appearances.step()) {
    const auto siege = siegeIndex.find(appearances.columnInt(0));
    const auto war = warIndex.find(appearances.columnInt(1));
    if (siege == siegeIndex.end() || war == warIndex.end()) continue;
    const auto at = static_cast<size_t>(siege->second);
    ChronicleSiege& target = data.sieges[at];
    const bool counting = war->second == target.war;
    if (linked[at] == 2 || (linked[at] == 1 && !counting)) continue;
    target.linkWar = war->second;
    target.siegePage = appearances.columnText(2);
    target.replayPage = appearances.columnText(3);
    linked[at] = counting ? 2 : 1;
  }

  platform::Statement lines = db.prepare(
      "SELECT siege_id, side, nick, clan, race, won, damage, kills, accuracy, life FROM line"
      " ORDER BY siege_id, side, position");
  while (lines.step()) {
    const auto siege = siegeIndex.find(lines.columnInt(0));
    if (siege == siegeIndex.end()) continue;
    ChronicleLine line;
    line.siege = siege->second;
    line.side = lines.columnInt(1) == 1 ? 1 : 0;
    line.nick = names.intern(lines.columnText(2));
    line.clan = names.intern(lines.columnText(3));
    line.mob = lines.columnText(4).empty();
    line.won = lines.columnInt(5) != 0;
    line.damage = lines.columnInt(6);
    line.kills = lines.columnInt(7);
    line.accuracy = lines.columnInt(8);
    line.life = lines.columnInt(9);
    data.lines.push_back(line);
  }
}

}  // namespace

ChronicleRead readChronicle(const std::filesystem::path& database) {
  ChronicleRead result;
  const std::string shown = platform::utf8FromPath(database);
  if (!platform::isRegularFile(database)) {
    result.problem = "Nie ma bazy kroniki: " + shown;
    return result;
  }
  std::optional<platform::Database> db;
  try {
    platform::DatabaseOpening opening;
    opening.create = false;
    opening.readOnly = true;
    opening.busyWait = kBusyWait;
    db.emplace(platform::Database::open(database, opening));
  } catch (const platform::SqliteError& error) {
    result.problem = "Nie można otworzyć bazy kroniki " + shown + ": " + error.what();
    return result;
  }
  int64_t schema = 0;
  try {
    schema = db->queryInt("PRAGMA user_version").value_or(0);
  } catch (const platform::SqliteError& error) {
    result.problem = "Plik " + shown + " nie jest bazą kroniki albo jest uszkodzony (" +
                     error.what() + ").";
    return result;
  }
  if (schema == 0) {
    result.problem = "Plik " + shown + " nie jest bazą kroniki.";
    return result;
  }
  if (schema > kChronicleSchemaVersion) {
    result.problem = "Bazę kroniki " + shown +
                     " zapisał nowszy program (wersja bazy " + std::to_string(schema) +
                     "); zaktualizuj program.";
    return result;
  }
  ChronicleData data;
  try {
    // One read transaction: every table as of the same moment.
    db->execute("BEGIN");
    readTables(*db, data);
    db->execute("COMMIT");
  } catch (const platform::SqliteError& error) {
    result.problem = std::string("Błąd odczytu bazy kroniki: ") + error.what();
    return result;
  }
  // The pages list a player's sieges in time order: lines follow their sieges.
  std::stable_sort(data.lines.begin(), data.lines.end(),
                   [](const ChronicleLine& a, const ChronicleLine& b) { return a.siege < b.siege; });
  result.data = std::move(data);
  return result;
}

}  // namespace obleg::chronicle
