#include "platform/append_files.h"

#include <gtest/gtest.h>

#include <string>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include "support/temp_folder.h"

namespace obleg::platform {
namespace {

// Appends to more files than may be open at once: each file gets its head
// once, when it is empty, and then its appends in order, also across a close
// and a reopen; a file that existed before keeps what it held.
TEST(AppendFiles, AppendsInOrderWithTheHeadOnceAcrossReopens) {
  TempFolder folder;
  folder.write("old.txt", "before|");
  std::string expected[3];
  const std::string names[3] = {"a.txt", "b.txt", "old.txt"};
  expected[2] = "before|";
  {
    AppendFiles files(2);
    for (int round = 0; round < 4; ++round) {
      for (int f = 0; f < 3; ++f) {
        const std::string bytes = std::to_string(round) + names[f] + ";";
        ASSERT_TRUE(files.append(folder.path() / names[f], "HEAD|", bytes));
        if (expected[f].empty()) expected[f] = "HEAD|";
        expected[f] += bytes;
      }
    }
    EXPECT_TRUE(files.closeAll());
    ASSERT_TRUE(files.append(folder.path() / "a.txt", "HEAD|", "after"));
    expected[0] += "after";
  }
  for (int f = 0; f < 3; ++f) EXPECT_EQ(TempFolder::read(folder.path() / names[f]), expected[f]);
  AppendFiles files(4);
  EXPECT_FALSE(files.append(folder.path() / "missing" / "x.txt", "", "x"));
}

#ifndef _WIN32
// With no limit of its own, in a process that may open only 32 files, 200
// files are appended to twice each: the opens that find no handle left close
// older files instead of failing, and every file ends with its head once and
// both appends. Run in a child process, whose limit is its own.
TEST(AppendFilesDeathTest, RunningOutOfHandlesClosesOlderFilesInsteadOfFailing) {
  TempFolder folder;
  constexpr int kFiles = 200;
  auto appendAll = [&] {
    rlimit limit{32, 32};
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) std::exit(3);
    AppendFiles files(0);
    for (int round = 0; round < 2; ++round) {
      for (int f = 0; f < kFiles; ++f) {
        const std::string name = std::to_string(f) + ".txt";
        if (!files.append(folder.path() / name, "H|", std::to_string(round) + ";")) std::exit(1);
      }
    }
    if (files.limit() == 0 || files.limit() >= 32) std::exit(2);
    std::exit(files.closeAll() ? 0 : 4);
  };
  EXPECT_EXIT(appendAll(), ::testing::ExitedWithCode(0), "");
  for (int f = 0; f < kFiles; ++f) {
    EXPECT_EQ(TempFolder::read(folder.path() / (std::to_string(f) + ".txt")), "H|0;1;") << f;
  }
}
#endif

}  // namespace
}  // namespace obleg::platform
