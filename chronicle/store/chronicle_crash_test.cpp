// Recordings in processes of their own: killed with SIGKILL part-way, and
// two at once. The database must then hold exactly what some whole number
// of recordings left, and a later recording must complete it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "chronicle/store/chronicle_store.h"
#include "support/chronicle_wars.h"
#include "support/temp_folder.h"

namespace obleg::chronicle {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> identities(const std::string& prefix, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i));
  return names;
}

// Two wars sharing part of their sieges, large enough that a recording
// takes a while.
std::vector<WarRecord> twoWars() {
  std::vector<std::string> second = identities("b", 300);
  for (const std::string& shared : identities("a", 100)) second.push_back(shared);
  return {testWar("wojna1", identities("a", 400), 15), testWar("wojna2", second, 15, 2)};
}

void recordAll(const fs::path& file, const std::vector<WarRecord>& wars) {
  ChronicleStore store = ChronicleStore::open(file);
  for (const WarRecord& war : wars) store.recordWar(war);
}

// Runs `work` in a child process; returns its pid.
template <typename Work>
pid_t spawn(Work work) {
  const pid_t child = fork();
  if (child == 0) {
    int code = 0;
    try {
      work();
    } catch (...) {
      code = 3;
    }
    _exit(code);
  }
  return child;
}

int exitCodeOf(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ChronicleCrash, KilledRecordingLeavesAWholeStateAndALaterOneCompletesIt) {
  const std::vector<WarRecord> wars = twoWars();
  // The contents a killed run may leave: before it, after its first war,
  // after both.
  TempFolder clean;
  std::vector<std::string> states;
  states.push_back(chronicleContent(ChronicleStore::open(clean.path() / "empty.sqlite").database()));
  const auto start = std::chrono::steady_clock::now();
  recordAll(clean.path() / "one.sqlite", {wars[0]});
  recordAll(clean.path() / "both.sqlite", wars);
  const auto duration = std::chrono::steady_clock::now() - start;
  states.push_back(chronicleContent(clean.path() / "one.sqlite"));
  states.push_back(chronicleContent(clean.path() / "both.sqlite"));

  std::mt19937 random(20261218);
  const auto longest = std::chrono::duration_cast<std::chrono::microseconds>(duration).count();
  for (int loop = 0; loop < 6; ++loop) {
    SCOPED_TRACE("loop " + std::to_string(loop));
    TempFolder folder;
    const fs::path file = folder.path() / "kronika.sqlite";
    // Half of the loops start from a chronicle that already holds the wars.
    if (loop % 2 == 1) recordAll(file, wars);
    const pid_t child = spawn([&] { recordAll(file, wars); });
    std::this_thread::sleep_for(std::chrono::microseconds(
        std::uniform_int_distribution<int64_t>(0, longest)(random)));
    kill(child, SIGKILL);
    exitCodeOf(child);

    {
      // Killed before it made the tables, the run leaves at most an empty
      // file: opening makes them, which is the state before the run.
      ChronicleStore store = ChronicleStore::open(file);
      platform::Database& db = store.database();
      EXPECT_EQ(db.queryText("PRAGMA integrity_check"), "ok");
      const std::string left = chronicleContent(db);
      EXPECT_TRUE(left == states[0] || left == states[1] || left == states[2])
          << "a state between recordings";
    }
    recordAll(file, wars);
    EXPECT_EQ(chronicleContent(file), states[2]);
    EXPECT_FALSE(fs::exists(folder.path() / "kronika.sqlite-journal"));
  }
}

TEST(ChronicleCrash, TwoRecordingsAtOnceBothSucceed) {
  const std::vector<WarRecord> wars = {testWar("wojna1", identities("a", 300), 15),
                                       testWar("wojna2", identities("b", 300), 15, 2)};
  TempFolder clean;
  recordAll(clean.path() / "kronika.sqlite", wars);
  const std::string expected = chronicleContent(clean.path() / "kronika.sqlite");

  for (int loop = 0; loop < 3; ++loop) {
    TempFolder folder;
    const fs::path file = folder.path() / "kronika.sqlite";
    const pid_t first = spawn([&] { recordAll(file, {wars[0]}); });
    const pid_t second = spawn([&] { recordAll(file, {wars[1]}); });
    EXPECT_EQ(exitCodeOf(first), 0);
    EXPECT_EQ(exitCodeOf(second), 0);
    EXPECT_EQ(chronicleContent(file), expected);
  }
}

}  // namespace
}  // namespace obleg::chronicle
