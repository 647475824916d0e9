// The chronicle database on disk: opening it (creating, checking and
// upgrading its tables) and recording one war into it.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "chronicle/model/war_record.h"
#include "platform/sqlite/sqlite_database.h"

namespace obleg::chronicle {

// The database's file name, in the folder that holds the war folders.
inline constexpr std::string_view kChronicleFileName = "kronika.sqlite";
// PRAGMA application_id of a chronicle ("OBKR"): a file carrying another
// application's id is not one.
inline constexpr int64_t kChronicleApplicationId = 0x4F424B52;

// Why the chronicle could not be opened or written. The file is left as it
// was in every case.
enum class ChronicleProblem {
  kCannotOpen,     // no file can be opened or made there
  kNotChronicle,   // no database, another program's database, or other tables
  kDamaged,        // a chronicle whose pages fail the database's own check
  kNewerVersion,   // written by a later program with tables this one does not know
  kBusy,           // another run held the database past the wait
  kWriteFailed,    // a read or write failed on the way (disk full, I/O error, ...)
};

class ChronicleError : public std::runtime_error {
 public:
  // `detail` is the database's own message (English), or empty.
  ChronicleError(ChronicleProblem problem, const std::string& detail)
      : std::runtime_error(detail), problem_(problem) {}
  ChronicleProblem problem() const { return problem_; }

 private:
  ChronicleProblem problem_;
};

// The tables a program knows: their version, the SQL that creates them in an
// empty file, and the steps that raise an older file one version each
// (upgrades[i] takes version i + 1 to i + 2).
struct ChronicleSchema {
  int version = 0;
  std::string_view createSql;
  std::vector<std::string_view> upgrades;
  std::vector<std::string_view> tables;  // every table the version has
};
// This program's tables.
const ChronicleSchema& currentChronicleSchema();

struct ChronicleOpening {
  // How long to wait for another run that holds the database.
  std::chrono::milliseconds busyWait = std::chrono::minutes(10);
  // Told once each time the wait begins.
  std::function<void()> onWait = nullptr;
  const ChronicleSchema* schema = nullptr;  // null: the current one
};

struct RecordedWar {
  int64_t warId = 0;
  size_t sieges = 0;     // sieges the war holds
  size_t newSieges = 0;  // of those, sieges no other war had recorded
};

class ChronicleStore {
 public:
  // Opens the database at `path`, or creates it with the current tables;
  // checks that it is a sound chronicle and upgrades an older one in place.
  // A link in the file's place is not followed. Throws ChronicleError.
  static ChronicleStore open(const std::filesystem::path& path, const ChronicleOpening& opening = {});

  // Records the war in one transaction. A war is known by its folder name:
  // recording it again keeps its id and replaces what it holds. A siege is
  // stored once by its identity and counts under the war that recorded it
  // first; each war holding it keeps its own links to it. Throws
  // ChronicleError; the database is then as it was.
  RecordedWar recordWar(const WarRecord& war);

  platform::Database& database() { return database_; }

 private:
  explicit ChronicleStore(platform::Database database) : database_(std::move(database)) {}
  platform::Database database_;
};

// 1 (Monday) to 7 (Sunday) for a "YYYY-MM-DD" date; 0 when it is none.
int isoWeekday(std::string_view date);

}  // namespace obleg::chronicle
