/*
 * Runs real programs to check ChildProcess on POSIX systems. It checks that arguments arrive
 * unchanged, and covers captured output, exit codes, the working folder and empty input. It also
 * checks that terminate works only before collection and that a missing program does not start.
 */
#include "platform/process/child_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/temp_folder.h"

namespace obleg::platform {
namespace {

// Polls until the pipe reports its end. The short sleep keeps the loop from spinning while the
// child has written nothing.
std::string readAll(ChildProcess& child) {
  std::string text;
  while (child.outputOpen()) {
    text += child.readAvailableOutput();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return text;
}

TEST(ChildProcessTest, ArgumentsArriveAsTheyAre) {
  // Quotes, blanks and shell syntax reach the program untouched: no shell runs.
  const std::vector<std::string> args = {"%s|\n", "C:\\\"raporty\" wojna", "$(touch x)", "a;b", ""};
  auto child = ChildProcess::start("/usr/bin/printf", args, {true, {}});
  ASSERT_TRUE(child);
  EXPECT_EQ(readAll(*child), "C:\\\"raporty\" wojna|\n$(touch x)|\na;b|\n|\n");
  EXPECT_EQ(child->waitForExit(), 0);
}

TEST(ChildProcessTest, ExitCodeOutputAndWorkingFolder) {
  TempFolder folder;
  auto child = ChildProcess::start("/bin/sh", {"-c", "pwd; read x || echo no-input; exit 3"},
                                   {true, folder.path()});
  ASSERT_TRUE(child);
  const std::string output = readAll(*child);
  // pwd prints the resolved folder, so the expected text uses the canonical path. read hits end of
  // file on /dev/null, so no-input is printed.
  EXPECT_EQ(output, std::filesystem::canonical(folder.path()).string() + "\nno-input\n");
  EXPECT_EQ(child->waitForExit(), 3);
  EXPECT_EQ(child->exitCodeIfEnded(), 3);
}

TEST(ChildProcessTest, TerminateEndsARunningChildOnly) {
  auto child = ChildProcess::start("/bin/sleep", {"60"}, {true, {}});
  ASSERT_TRUE(child);
  EXPECT_TRUE(child->outputOpen());
  EXPECT_TRUE(child->terminate());
  EXPECT_EQ(child->waitForExit(), kTerminatedExitCode);
  EXPECT_EQ(readAll(*child), "");  // the pipe ends with the child
  EXPECT_FALSE(child->outputOpen());
  // Once collected, the id may belong to another process: nothing is sent.
  EXPECT_FALSE(child->terminate());
  EXPECT_EQ(child->exitCodeIfEnded(), kTerminatedExitCode);

  auto quick = ChildProcess::start("/bin/sh", {"-c", "exit 4"});
  ASSERT_TRUE(quick);
  // Without capture there is no pipe, so outputOpen is false from the start.
  EXPECT_FALSE(quick->outputOpen());  // nothing captured
  EXPECT_EQ(quick->waitForExit(), 4);
  EXPECT_FALSE(quick->terminate());
  EXPECT_EQ(quick->exitCodeIfEnded(), 4);
}

TEST(ChildProcessTest, MissingProgramDoesNotStart) {
  EXPECT_FALSE(ChildProcess::start("/nonexistent/oblegstat", {}));
  EXPECT_FALSE(startDetached("/nonexistent/oblegplay", {"x.zrd"}));
}

TEST(ChildProcessTest, RunningChildIsReportedAsRunning) {
  auto child = ChildProcess::start("/bin/sleep", {"0.3"});
  ASSERT_TRUE(child);
  // The child sleeps 0.3 seconds, so it is expected to be still running at this check.
  EXPECT_FALSE(child->exitCodeIfEnded());
  EXPECT_EQ(child->waitForExit(), 0);
  EXPECT_TRUE(startDetached("/bin/true", {}));
}

}  // namespace
}  // namespace obleg::platform
