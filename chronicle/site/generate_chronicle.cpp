// Makes a chronicle database for the browser tests: a small archive with
// Polish letters and markup in names, a mob side and a member who changed
// clans, or the benchmark's archive of 10,000 sieges.
//
// Usage: generate_chronicle DATABASE [--large]
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "chronicle/site/chronicle_test_database.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--large") != 0)) {
    std::fprintf(stderr, "usage: generate_chronicle DATABASE [--large]\n");
    return 2;
  }
  const std::filesystem::path database = argv[1];
  std::filesystem::remove(database);
  obleg::chronicle::testing::TestChronicle db(database);
  obleg::chronicle::testing::ArchiveShape shape;
  if (argc == 2) {
    shape = {.wars = 3, .siegesPerWar = 40, .fightersPerSide = 6, .ownClans = 2, .enemyClans = 4,
             .membersPerClan = 12, .spice = true};
  }
  obleg::chronicle::testing::fillArchive(db, shape);
  return 0;
}
