/*
 * Tests of the POSIX file helpers on real files, folders and links in a temporary folder: which
 * paths exist or count as programs, what markAsProgram adds to a mode, and the sign and size of
 * timeSinceWritten.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/temp_folder.h"

namespace obleg::platform {
namespace {

namespace fs = std::filesystem;

// What the launcher and the updater ask of a path, on each kind of thing
// that may lie there.
TEST(FileSystemTest, KindsOfPaths) {
  TempFolder folder;
  const fs::path plain = folder.write("strona.htm", "x");
  const fs::path program = folder.write("aktualizator", "#!/bin/sh\n");
  fs::permissions(program, fs::perms::owner_all);
  const fs::path otherExecute = folder.write("inny", "#!/bin/sh\n");
  // Only the others-execute bit is set, to show that any one of the three bits makes a program.
  fs::permissions(otherExecute, fs::perms::owner_read | fs::perms::others_exec);
  const fs::path sub = folder.path() / "katalog";
  fs::create_directory(sub);
  fs::permissions(sub, fs::perms::owner_all);
  const fs::path toProgram = folder.path() / "do programu";
  fs::create_symlink(program, toProgram);
  const fs::path dangling = folder.path() / "donikąd";
  // The link points at a name that is never made, so it dangles.
  fs::create_symlink(folder.path() / "brak", dangling);

  struct Case {
    fs::path path;
    bool exists;
    bool isProgram;
  };
  // Both queries follow links. That is why the dangling link neither exists nor is a program,
  // while the link to the program is both. The empty path is false for both.
  const Case cases[] = {
      {plain, true, false},          {program, true, true},
      {otherExecute, true, true},    {sub, true, false},  // a folder with x bits is no program
      {toProgram, true, true},       {dangling, false, false},
      {folder.path() / "brak", false, false}, {fs::path(), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pathExists(c.path), c.exists) << c.path;
    EXPECT_EQ(isProgramFile(c.path), c.isProgram) << c.path;
  }
}

TEST(FileSystemTest, MarkAsProgramAddsExecuteBitsOnly) {
  TempFolder folder;
  const fs::path file = folder.write("oblegstat", "bytes");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(markAsProgram(file));
  EXPECT_TRUE(isProgramFile(file));
  // The exact mode proves the read and write bits were kept: 0600 plus the three execute bits is
  // 0711.
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec |
                fs::perms::group_exec | fs::perms::others_exec);
  // A missing file makes fs::permissions report an error, so the call gives false.
  EXPECT_FALSE(markAsProgram(folder.path() / "brak"));
}

TEST(FileSystemTest, TimeSinceWritten) {
  TempFolder folder;
  const fs::path file = folder.write("skrypt", "x");
  using std::chrono::minutes;
  using std::chrono::seconds;
  const std::optional<seconds> fresh = timeSinceWritten(file);
  ASSERT_TRUE(fresh);
  EXPECT_LT(fresh->count(), 60);
  // A minute of slack either way around the moment of writing.
  EXPECT_GT(fresh->count(), -60);
  fs::last_write_time(file, fs::file_time_type::clock::now() - minutes(20));
  const std::optional<seconds> old = timeSinceWritten(file);
  ASSERT_TRUE(old);
  // Twenty minutes back is 1200 seconds, give or take a minute.
  EXPECT_NEAR(static_cast<double>(old->count()), 1200.0, 60.0);
  fs::last_write_time(file, fs::file_time_type::clock::now() + minutes(5));
  const std::optional<seconds> ahead = timeSinceWritten(file);
  ASSERT_TRUE(ahead);
  // Five minutes ahead is about -300 seconds; the bound of -200 leaves room for a slow run.
  EXPECT_LT(ahead->count(), -200);  // ahead of the clock: negative
  EXPECT_FALSE(timeSinceWritten(folder.path() / "brak"));
}

}  // namespace
}  // namespace obleg::platform
