#include "platform/folder_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <thread>

#include "tests/support/temp_folder.h"

namespace obleg::platform {
namespace {

namespace fs = std::filesystem;

// The lock is the system's, per open file: two holders in one process meet
// it as two processes do (tests/e2e_hostile_folder_test.cpp has the latter).
TEST(FolderLock, ASecondHolderWaitsUntilTheFirstLetsGo) {
  TempFolder folder;
  FolderLock first;
  int firstWaits = 0;
  ASSERT_TRUE(first.take(folder.path(), [&] { ++firstWaits; }));
  EXPECT_EQ(firstWaits, 0);
  EXPECT_TRUE(fs::exists(folder.path() / kFolderLockName));

  std::promise<void> waiting;
  std::atomic<bool> secondHeld{false};
  std::thread second([&] {
    FolderLock lock;
    const bool taken = lock.take(folder.path(), [&] { waiting.set_value(); });
    secondHeld = taken;
    EXPECT_TRUE(taken);
  });
  waiting.get_future().wait();  // told it waits, while the first holds it
  EXPECT_FALSE(secondHeld);
  first.release();
  second.join();
  EXPECT_TRUE(secondHeld);
  // The second released it on leaving: nothing is left in the folder.
  EXPECT_FALSE(fs::exists(folder.path() / kFolderLockName));

  FolderLock again;
  EXPECT_TRUE(again.take(folder.path(), nullptr));
}

TEST(FolderLock, RefusesALockFileThatIsNoPlainFile) {
  TempFolder folder;
  fs::create_directory(folder.path() / kFolderLockName);
  FolderLock lock;
  EXPECT_FALSE(lock.take(folder.path(), nullptr));
  EXPECT_FALSE(lock.held());
  FolderLock missing;
  EXPECT_FALSE(missing.take(folder.path() / "absent", nullptr));
}

}  // namespace
}  // namespace obleg::platform
