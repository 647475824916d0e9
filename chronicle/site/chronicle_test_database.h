// Builds chronicle databases for tests and benchmarks: the tables from
// chronicleSchemaSql(), filled with INSERTs as a recording run would fill
// them. A siege whose identity is already stored only gains an appearance in
// the new war, as a report found in a second war folder does.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace obleg::chronicle::testing {

struct TestLine {
  std::string nick;
  std::string clan;
  int side = 0;
  int64_t damage = 0;
  int64_t kills = 0;
  int64_t accuracy = 50;
  int64_t life = 100;
  std::string race = "elf";  // '' for a mob
};

struct TestSiege {
  std::string identity;  // unique per report; '' makes one up
  std::string date;      // YYYY-MM-DD or ''
  std::string time = "12:00";
  std::string clan0;
  std::string clan1;
  std::optional<int> winner;
  std::vector<TestLine> lines;  // side and won are taken from here and winner
  std::string location = "Twierdza";
  std::string siegePage;   // '' makes "oblegi_W/IDENTITY.html"
  std::string replayPage;  // '' makes "graficzne_W/IDENTITY.html"
};

class TestChronicle {
 public:
  explicit TestChronicle(const std::filesystem::path& file);
  ~TestChronicle();
  TestChronicle(const TestChronicle&) = delete;
  TestChronicle& operator=(const TestChronicle&) = delete;

  void addWar(const std::string& name, const std::vector<TestSiege>& sieges);
  // Runs SQL (several statements allowed); aborts the test program on error.
  void exec(const std::string& sql);
  // The first column of the first row as an integer (0 when none).
  int64_t queryNumber(const std::string& sql);

 private:
  sqlite3* db_ = nullptr;
  int64_t madeUp_ = 0;
};

// An archive made up for the benchmark and the browser tests: wars of
// sieges between a few own clans and many enemies, about 14 sieges a day,
// a third of them drawn, the fighters drawn from each clan's members. With
// `spice`, some nicks and clans carry Polish letters and markup, one member
// changes clans halfway, and some sieges have a mob side.
struct ArchiveShape {
  int wars = 20;
  int siegesPerWar = 500;
  int fightersPerSide = 15;
  int ownClans = 4;
  int enemyClans = 30;
  int membersPerClan = 40;
  bool spice = false;
};
void fillArchive(TestChronicle& db, const ArchiveShape& shape);

// 1 Monday .. 7 Sunday for a YYYY-MM-DD date.
int weekdayOf(const std::string& date);

}  // namespace obleg::chronicle::testing
