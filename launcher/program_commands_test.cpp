#include "launcher/program_commands.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace obleg::launcher {
namespace {

using Args = std::vector<std::string>;

TEST(ProgramCommands, ProgramsBesideTheLauncherWithSeparateArguments) {
  const std::filesystem::path bin = "/opt/obleg/bin";
  EXPECT_EQ(updaterCommand(bin), (Command{"/opt/obleg/bin/aktualizator", Args{"0.24"}}));

  // A folder that a shell would split or expand is one argument, unquoted.
  const std::string odd = "/srv/a \"b\" $(rm -rf x)/";
  EXPECT_EQ(analyzerCommand(bin, odd),
            (Command{"/opt/obleg/bin/oblegstat", Args{"t1", "nc", "o1", "o2", "o3", odd}}));
  EXPECT_EQ(analyzerCommand(bin, "/srv/temp/", false).args,
            (Args{"t1", "nc", "o1", "o2", "o3", "bk", "/srv/temp/"}));

  EXPECT_EQ(playerCommand(bin, "/srv/temp/", 0),
            (Command{"/opt/obleg/bin/oblegplay", Args{"/srv/temp/graficzne_temp/0.zrd"}}));
  EXPECT_EQ(playerCommand(bin, "/srv/temp/", 17).args,
            Args{"/srv/temp/graficzne_temp/17.zrd"});
}

// A packaged installation has no updater beside the launcher: nothing is started then.
TEST(ProgramCommands, UpdaterOnlyWhenOneLiesBesideTheLauncher) {
  namespace fs = std::filesystem;
  TempFolder folder;
  const fs::path bin = folder.path();
  EXPECT_EQ(updaterBeside(bin), std::nullopt);
  folder.write("aktualizator", "#!/bin/sh\n");
  EXPECT_EQ(updaterBeside(bin), std::nullopt);  // not executable
  fs::permissions(bin / "aktualizator", fs::perms::owner_all);
  EXPECT_EQ(updaterBeside(bin), updaterCommand(bin));
  fs::remove(bin / "aktualizator");
  fs::create_directory(bin / "aktualizator");  // a folder of that name is no program
  EXPECT_EQ(updaterBeside(bin), std::nullopt);
}

TEST(ProgramCommands, SummaryPageIsNamedAfterTheFolder) {
  EXPECT_EQ(summaryPagePath("/srv/temp/"), "/srv/temp/raport_temp.html");
  EXPECT_EQ(summaryPagePath("/home/ala/wojna 2/"), "/home/ala/wojna 2/raport_wojna 2.html");
  EXPECT_EQ(summaryPagePath("/srv/wojna"), "/srv/wojna/raport_wojna.html");
}

// The chronicle lies in the folder that holds the war folder, shared by its wars.
TEST(ProgramCommands, ChroniclePageIsBesideTheWarFolder) {
  const std::pair<std::string, std::string> cases[] = {
      {"/srv/raporty/wojna1/", "/srv/raporty/kronika.html"},
      {"/srv/raporty/wojna1", "/srv/raporty/kronika.html"},
      {"/srv/raporty/wojna 2//", "/srv/raporty/kronika.html"},
      {"/home/ala/temp/", "/home/ala/kronika.html"},
      {"/wojna/", "/kronika.html"},
      {"wojna", ""},  // no folder above it to name
      {"", ""},
  };
  for (const auto& [folder, page] : cases) EXPECT_EQ(chroniclePagePath(folder), page) << folder;
}

}  // namespace
}  // namespace obleg::launcher
