// The chronicle's site for a large archive: 10,000 sieges and 300,000
// participants' lines over 20 wars, written from the database. A benchmark,
// not a test: it prints what it measured.
//
// Usage: chronicle_site_bench FOLDER
// Builds FOLDER/kronika.sqlite when it is missing (not timed), then writes the
// site beside it and prints the time, the database's size per siege and the
// process's peak memory. Run it twice: the second run's peak is the site's
// alone.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "chronicle/site/chronicle_site.h"
#include "chronicle/site/chronicle_test_database.h"

namespace {

using obleg::chronicle::testing::TestChronicle;
using obleg::chronicle::testing::TestLine;
using obleg::chronicle::testing::TestSiege;

constexpr int kWars = 20;
constexpr int kSiegesPerWar = 500;
constexpr int kFightersPerSide = 15;
constexpr int kOwnClans = 4;
constexpr int kEnemyClans = 30;
constexpr int kMembersPerClan = 40;

void build(const std::filesystem::path& database) {
  TestChronicle db(database);
  std::mt19937 random(20261218);
  const auto nick = [](int clan, int member) {
    return "Gracz_" + std::to_string(clan) + "_" + std::to_string(member);
  };
  for (int w = 0; w < kWars; ++w) {
    std::vector<TestSiege> sieges;
    for (int s = 0; s < kSiegesPerWar; ++s) {
      TestSiege siege;
      const int own = static_cast<int>(random() % kOwnClans);
      const int enemy = kOwnClans + static_cast<int>(random() % kEnemyClans);
      const int day = (w * kSiegesPerWar + s) / 14;  // about 14 sieges a day
      char date[16];
      std::snprintf(date, sizeof date, "20%02d-%02d-%02d", 20 + day / 336, 1 + (day / 28) % 12,
                    1 + day % 28);
      siege.date = date;
      siege.time = std::to_string(10 + s % 12) + ":00";
      siege.clan0 = "Klan " + std::to_string(own);
      siege.clan1 = "Klan " + std::to_string(enemy);
      const auto outcome = random() % 3;  // a third of the sieges a draw
      if (outcome < 2) siege.winner = static_cast<int>(outcome);
      for (int side = 0; side < 2; ++side) {
        const int clan = side == 0 ? own : enemy;
        const int first = static_cast<int>(random() % kMembersPerClan);
        for (int f = 0; f < kFightersPerSide; ++f) {
          TestLine line;
          line.nick = nick(clan, (first + f * 7) % kMembersPerClan);
          line.clan = side == 0 ? siege.clan0 : siege.clan1;
          line.side = side;
          line.damage = static_cast<int64_t>(random() % 5000);
          line.kills = static_cast<int64_t>(random() % 5);
          line.accuracy = static_cast<int64_t>(random() % 100);
          line.life = 500 + static_cast<int64_t>(random() % 500);
          siege.lines.push_back(std::move(line));
        }
      }
      sieges.push_back(std::move(siege));
    }
    db.addWar("wojna" + std::to_string(w + 1), sieges);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: chronicle_site_bench FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  const std::filesystem::path database = folder / "kronika.sqlite";
  if (!std::filesystem::exists(database)) {
    const auto start = std::chrono::steady_clock::now();
    build(database);
    std::printf("database built in %.2f s (not part of the figure below)\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  const auto start = std::chrono::steady_clock::now();
  const obleg::chronicle::ChronicleSiteResult result = obleg::chronicle::writeChronicleSite(database);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!result.written) {
    std::fprintf(stderr, "%s\n", result.problem.c_str());
    return 1;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto size = std::filesystem::file_size(database);
  std::printf("site of %lld sieges, %lld members written in %.2f s\n",
              static_cast<long long>(result.sieges), static_cast<long long>(result.members), seconds);
  std::printf("database %.1f MB, %.0f bytes per siege\n", static_cast<double>(size) / 1e6,
              static_cast<double>(size) / static_cast<double>(result.sieges));
  std::printf("peak memory of this process %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
