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
#include <cstdlib>
#include <filesystem>

#include "chronicle/site/chronicle_site.h"
#include "chronicle/site/chronicle_test_database.h"

namespace {

void build(const std::filesystem::path& database) {
  obleg::chronicle::testing::TestChronicle db(database);
  obleg::chronicle::testing::fillArchive(db, {});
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
  // On a busy machine the wall time holds the waits for a core; the processor
  // time of the process (the site's alone when the database was there) does not.
  const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  std::printf("processor time of this process %.2f s; load average now %.1f\n", cpu,
              [] {
                double load[1] = {0};
                return getloadavg(load, 1) == 1 ? load[0] : -1.0;
              }());
  return 0;
}
