/*
 * Tests the starter with small shell scripts written to a temporary folder. Both output streams
 * are collected, the idle step keeps running while the child sleeps, a stop request ends a waiting
 * child, and a missing program gives no code.
 */
#include "launcher/child_program_starter.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <thread>

#include "support/temp_folder.h"

namespace obleg::launcher {
namespace {

namespace fs = std::filesystem;

fs::path writeScript(const TempFolder& folder, const std::string& name, const std::string& body) {
  const fs::path script = folder.write(name, "#!/bin/sh\n" + body);
  // The owner gets all rights and the others read and run, so the script runs as a program through
  // its "#!/bin/sh" line.
  fs::permissions(script, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read |
                              fs::perms::group_exec | fs::perms::others_exec);
  return script;
}

TEST(ChildProgramStarter, WaitsCollectingOutputAndKeepsIdling) {
  TempFolder folder;
  const fs::path script =
      writeScript(folder, "prog", "echo \"[$1]\"; sleep 0.3; echo \"[$2]\" >&2; exit 3\n");
  int idleCalls = 0;
  ChildProgramStarter starter([&idleCalls] {
    ++idleCalls;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  });
  std::string output;
  const std::optional<int> code = starter.runAndWait(
      {script, {"a b", "$(echo x)"}}, [&output](std::string_view text) { output += text; });
  EXPECT_EQ(code, 3);
  // The second line went to stderr, so the collected output includes both streams, in the order
  // they were written.
  EXPECT_EQ(output, "[a b]\n[$(echo x)]\n");
  EXPECT_GT(idleCalls, 5);  // the caller's loop ran while the program slept
}

// Closing the window while the analyzer runs ends it instead of waiting for it.
TEST(ChildProgramStarter, AStopRequestEndsTheWaitedForProgram) {
  TempFolder folder;
  // exec replaces the shell with sleep, so the terminate signal reaches the sleeping process
  // itself; the expected code is 128 + SIGTERM.
  const fs::path script = writeScript(folder, "prog", "echo started; exec sleep 60\n");
  int idleCalls = 0;
  ChildProgramStarter starter(
      [&idleCalls] {
        ++idleCalls;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      },
      [&idleCalls] { return idleCalls >= 20; });
  std::string output;
  const std::optional<int> code =
      starter.runAndWait({script, {}}, [&output](std::string_view text) { output += text; });
  EXPECT_EQ(code, 128 + SIGTERM);
  // Exactly 20 idle calls: the stop check follows each idle step, and the wait ends at its first
  // true answer.
  EXPECT_EQ(idleCalls, 20);
}

TEST(ChildProgramStarter, MissingProgramIsNoCrash) {
  ChildProgramStarter starter([] {});
  EXPECT_FALSE(starter.runAndWait({"/nonexistent/oblegstat", {}}, [](std::string_view) {}));
  EXPECT_FALSE(starter.startDetached({"/nonexistent/oblegplay", {"x"}}));
}

}  // namespace
}  // namespace obleg::launcher
