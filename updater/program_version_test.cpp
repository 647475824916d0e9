#include "updater/program_version.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/suite_version.h"
#include "support/temp_folder.h"

namespace obleg::updater {
namespace {

using namespace std::string_literals;

TEST(ProgramVersion, TheMarkEndsWithItsNulAndIsTheOnlyOne) {
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"one mark", "\x7f" "ELF...@(#)oblegstat-suite 0.25\0...\0"s, "0.25"},
      {"the same mark twice", "@(#)oblegstat-suite 0.25\0 x @(#)oblegstat-suite 0.25\0"s, "0.25"},
      {"two marks that differ", "@(#)oblegstat-suite 0.25\0@(#)oblegstat-suite 0.24\0"s,
       std::nullopt},
      // The bare prefix (a search text) and marks without their NUL are no version.
      {"the prefix alone", "@(#)oblegstat-suite \0 @(#)oblegstat-suite 0.3\0"s, "0.3"},
      {"no NUL after it", "@(#)oblegstat-suite 0.25x\0"s, std::nullopt},
      {"at the very end", "@(#)oblegstat-suite 0.25"s, std::nullopt},
      {"a dot first", "@(#)oblegstat-suite .25\0"s, std::nullopt},
      {"no mark", "#!/bin/sh\necho 'oblegstat 0.25'\n"s, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(versionMarkIn(c.bytes), c.expected) << c.name;
  }
}

// The mark this build carries is the version its --version prints.
TEST(ProgramVersion, ThisBuildCarriesItsOwnVersion) {
  const std::string mark(platform::kSuiteVersionMark, sizeof platform::kSuiteVersionMark);
  EXPECT_EQ(versionMarkIn("x" + mark + "y"), std::string(platform::kSuiteVersion));
}

TEST(ProgramVersion, TheInstalledSuiteIsAsOldAsItsOldestProgram) {
  TempFolder folder;
  EXPECT_EQ(installedSuiteVersion(folder.path(), kLinuxRelease), std::nullopt);
  folder.write("oblegplay", "@(#)oblegstat-suite 0.25\0"s);
  folder.write("oblegstat", "@(#)oblegstat-suite 0.24\0"s);
  // From before the mark, or missing: not counted.
  folder.write("aktualizator", "old program");
  EXPECT_EQ(installedSuiteVersion(folder.path(), kLinuxRelease), 0.24f);
  // The other system's names are not this folder's programs.
  EXPECT_EQ(installedSuiteVersion(folder.path(), kWindowsRelease), std::nullopt);
}

}  // namespace
}  // namespace obleg::updater
