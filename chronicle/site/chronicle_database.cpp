#include "chronicle/site/chronicle_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "chronicle/store/chronicle_schema.h"
#include "platform/file_system.h"

namespace obleg::chronicle {

namespace {

struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// How long a read waits for a run that is recording: recording a war takes
// seconds at most.
constexpr int kBusyWaitMilliseconds = 60'000;

Statement prepare(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(statement);
    return nullptr;
  }
  return Statement(statement);
}

std::string text(sqlite3_stmt* statement, int column) {
  const unsigned char* value = sqlite3_column_text(statement, column);
  if (value == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(value),
                     static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

int64_t number(sqlite3_stmt* statement, int column) {
  return sqlite3_column_int64(statement, column);
}

class NameTable {
 public:
  explicit NameTable(std::vector<std::string>& names) : names_(names) {}
  int intern(const unsigned char* value, int bytes) {
    std::string name = value ? std::string(reinterpret_cast<const char*>(value),
                                           static_cast<size_t>(bytes))
                             : std::string();
    auto [at, added] = index_.try_emplace(std::move(name), static_cast<int>(names_.size()));
    if (added) names_.push_back(at->first);
    return at->second;
  }
  int intern(sqlite3_stmt* statement, int column) {
    return intern(sqlite3_column_text(statement, column), sqlite3_column_bytes(statement, column));
  }

 private:
  std::vector<std::string>& names_;
  std::unordered_map<std::string, int> index_;
};

std::string failure(sqlite3* db) {
  return std::string("Błąd odczytu bazy kroniki: ") + sqlite3_errmsg(db);
}

}  // namespace

ChronicleRead readChronicle(const std::filesystem::path& database) {
  ChronicleRead result;
  const std::string shown = platform::utf8FromPath(database);
  if (!platform::isRegularFile(database)) {
    result.problem = "Nie ma bazy kroniki: " + shown;
    return result;
  }
  sqlite3* opened = nullptr;
  const int openCode = sqlite3_open_v2(shown.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
  Database db(opened);
  if (openCode != SQLITE_OK) {
    result.problem = "Nie można otworzyć bazy kroniki " + shown + ": " +
                     (opened ? sqlite3_errmsg(opened) : "brak pamięci");
    return result;
  }
  sqlite3_busy_timeout(db.get(), kBusyWaitMilliseconds);

  Statement version = prepare(db.get(), "PRAGMA user_version");
  if (!version || sqlite3_step(version.get()) != SQLITE_ROW) {
    result.problem = "Plik " + shown + " nie jest bazą kroniki albo jest uszkodzony (" +
                     sqlite3_errmsg(db.get()) + ").";
    return result;
  }
  const int64_t schema = number(version.get(), 0);
  version.reset();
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
  // One read transaction: every table as of the same moment.
  if (sqlite3_exec(db.get(), "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
    result.problem = failure(db.get());
    return result;
  }

  ChronicleData data;
  NameTable names(data.names);
  std::unordered_map<int64_t, int> warIndex;
  std::unordered_map<int64_t, int> siegeIndex;

  Statement wars = prepare(db.get(), "SELECT id, name, generated FROM war ORDER BY id");
  if (!wars) {
    result.problem = failure(db.get());
    return result;
  }
  int step;
  while ((step = sqlite3_step(wars.get())) == SQLITE_ROW) {
    warIndex.emplace(number(wars.get(), 0), static_cast<int>(data.wars.size()));
    data.wars.push_back({text(wars.get(), 1), text(wars.get(), 2)});
  }
  if (step != SQLITE_DONE) {
    result.problem = failure(db.get());
    return result;
  }

  // Undated sieges after the dated ones.
  Statement sieges = prepare(db.get(),
      "SELECT id, war_id, date_time, date, weekday, location, kind, clan0, clan1, winner,"
      " damage0, damage1, kills0, kills1 FROM siege ORDER BY date = '', date, time, id");
  if (!sieges) {
    result.problem = failure(db.get());
    return result;
  }
  while ((step = sqlite3_step(sieges.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = sieges.get();
    const auto war = warIndex.find(number(row, 1));
    if (war == warIndex.end()) continue;  // held by no war: nothing counts it
    ChronicleSiege siege;
    siege.war = war->second;
    siege.linkWar = war->second;
    siege.dateTime = text(row, 2);
    siege.date = text(row, 3);
    siege.weekday = sqlite3_column_type(row, 4) == SQLITE_NULL ? 0
                                                                : static_cast<int>(number(row, 4));
    if (siege.weekday < 1 || siege.weekday > 7) siege.weekday = 0;
    siege.location = text(row, 5);
    siege.kind = text(row, 6);
    siege.clans = {names.intern(row, 7), names.intern(row, 8)};
    siege.winner = sqlite3_column_type(row, 9) == SQLITE_NULL ? -1 : static_cast<int>(number(row, 9));
    if (siege.winner != 0 && siege.winner != 1) siege.winner = -1;
    siege.damage = {number(row, 10), number(row, 11)};
    siege.kills = {number(row, 12), number(row, 13)};
    siegeIndex.emplace(number(row, 0), static_cast<int>(data.sieges.size()));
    data.sieges.push_back(std::move(siege));
  }
  if (step != SQLITE_DONE) {
    result.problem = failure(db.get());
    return result;
  }

  // The links: the counting war's folder when it holds the report, else the
  // folder recorded first.
  Statement appearances = prepare(db.get(),
      "SELECT siege_id, war_id, siege_page, replay_page FROM appearance ORDER BY siege_id, war_id");
  if (!appearances) {
    result.problem = failure(db.get());
    return result;
  }
  std::vector<char> linked(data.sieges.size(), 0);
  while ((step = sqlite3_step(appearances.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = appearances.get();
    const auto siege = siegeIndex.find(number(row, 0));
    const auto war = warIndex.find(number(row, 1));
    if (siege == siegeIndex.end() || war == warIndex.end()) continue;
    ChronicleSiege& target = data.sieges[static_cast<size_t>(siege->second)];
    const bool counting = war->second == target.war;
    if (linked[static_cast<size_t>(siege->second)] == 2) continue;
    if (linked[static_cast<size_t>(siege->second)] == 1 && !counting) continue;
    target.linkWar = war->second;
    target.siegePage = text(row, 2);
    target.replayPage = text(row, 3);
    linked[static_cast<size_t>(siege->second)] = counting ? 2 : 1;
  }
  if (step != SQLITE_DONE) {
    result.problem = failure(db.get());
    return result;
  }

  Statement lines = prepare(db.get(),
      "SELECT siege_id, side, nick, clan, race, won, damage, kills, accuracy, life FROM line"
      " ORDER BY siege_id, side, position");
  if (!lines) {
    result.problem = failure(db.get());
    return result;
  }
  while ((step = sqlite3_step(lines.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = lines.get();
    const auto siege = siegeIndex.find(number(row, 0));
    if (siege == siegeIndex.end()) continue;
    ChronicleLine line;
    line.siege = siege->second;
    line.side = number(row, 1) == 1 ? 1 : 0;
    line.nick = names.intern(row, 2);
    line.clan = names.intern(row, 3);
    line.mob = sqlite3_column_bytes(row, 4) == 0;
    line.won = number(row, 5) != 0;
    line.damage = number(row, 6);
    line.kills = number(row, 7);
    line.accuracy = number(row, 8);
    line.life = number(row, 9);
    data.lines.push_back(line);
  }
  if (step != SQLITE_DONE) {
    result.problem = failure(db.get());
    return result;
  }
  sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr);
  // The pages list a player's sieges in time order: lines follow their sieges.
  std::stable_sort(data.lines.begin(), data.lines.end(),
                   [](const ChronicleLine& a, const ChronicleLine& b) { return a.siege < b.siege; });
  result.data = std::move(data);
  return result;
}

}  // namespace obleg::chronicle
