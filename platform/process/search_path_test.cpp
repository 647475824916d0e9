/*
 * Checks that the search keeps list order and skips files that were not made executable, empty
 * entries and lists without any executable.
 */
#include "platform/process/search_path.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"

namespace obleg::platform {
namespace {

namespace fs = std::filesystem;

TEST(FindProgramOnSearchPath, FirstExecutableInAnAbsoluteFolder) {
  TempFolder folder;
  for (const char* name : {"b/xdg-open", "c/xdg-open"}) {
    fs::permissions(folder.write(name, "#!/bin/sh\n"), fs::perms::owner_all);
  }
  folder.write("a/xdg-open", "not executable");
  const std::string a = (folder.path() / "a").string();
  const std::string b = (folder.path() / "b").string();
  const std::string c = (folder.path() / "c").string();
  // The file in a was not made executable, so the search moves on to b.
  EXPECT_EQ(findProgramOnSearchPath("xdg-open", a + ":" + b + ":" + c), folder.path() / "b/xdg-open");
  // The empty entry between c and b is skipped, and c comes first, so its copy is the one
  // returned.
  EXPECT_EQ(findProgramOnSearchPath("xdg-open", c + "::" + b), folder.path() / "c/xdg-open");
  EXPECT_EQ(findProgramOnSearchPath("xdg-open", a), fs::path());
  EXPECT_EQ(findProgramOnSearchPath("xdg-open", ""), fs::path());
}

}  // namespace
}  // namespace obleg::platform
