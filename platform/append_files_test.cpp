#include "platform/append_files.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"

namespace obleg {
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

}  // namespace
}  // namespace obleg
