#include "launcher/base_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace obleg {
namespace {

TEST(BaseFolder, WorkingFolderUnlessItIsHomeOrTemp) {
  struct Case {
    const char* current;
    const char* home;
    const char* temp;
    const char* expected;
  };
  const Case cases[] = {
      {"/srv/raporty", "/home/ala", "/tmp", "/srv/raporty/"},
      {"/home/ala", "/home/ala", "/tmp", "/opt/obleg/bin/"},
      {"/home/ala", "/home/ala/", "/tmp", "/opt/obleg/bin/"},
      {"/tmp", "/home/ala", "/tmp", "/opt/obleg/bin/"},
      {"/var/tmp/x", "/home/ala", "/var/tmp/x/", "/opt/obleg/bin/"},
      // A folder below home is an ordinary working folder.
      {"/home/ala/wojna", "/home/ala", "/tmp", "/home/ala/wojna/"},
      // Without HOME set, an empty home text matches nothing.
      {"/", "", "/tmp", "/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(baseFolder({c.current, c.home, c.temp, "/opt/obleg/bin"}), c.expected)
        << c.current << " home " << c.home << " temp " << c.temp;
  }
}

TEST(BaseFolder, TrailingSeparatorAddedOnce) {
  EXPECT_EQ(withTrailingSeparator("/srv/wojna"), "/srv/wojna/");
  EXPECT_EQ(withTrailingSeparator("/srv/wojna/"), "/srv/wojna/");
  EXPECT_EQ(withTrailingSeparator("wojna"), "wojna/");
  EXPECT_EQ(withTrailingSeparator(""), "/");
}

TEST(BaseFolder, UnwritableFolderFallsBackToTheUserDataFolder) {
  TempFolder folder;
  const std::string root = folder.path().string() + "/";
  const std::string fallback = root + "data/raportownik/";
  folder.write("bin/temp/0.htm", "");
  folder.write("plain_file", "");
  // A folder that has "temp/", or can have it, is kept; making it leaves nothing behind.
  EXPECT_EQ(writableBaseFolder(root + "bin/", fallback), root + "bin/");
  EXPECT_EQ(writableBaseFolder(root, fallback), root);
  EXPECT_FALSE(std::filesystem::exists(root + "temp"));
  EXPECT_FALSE(std::filesystem::exists(fallback));
  // Nothing can be made below a plain file (as below a system folder for a user).
  EXPECT_EQ(writableBaseFolder(root + "plain_file/", fallback), fallback);
  EXPECT_TRUE(std::filesystem::is_directory(fallback));

  EXPECT_EQ(userDataFolder("/x/data", "/home/ala"), "/x/data/raportownik/");
  EXPECT_EQ(userDataFolder("", "/home/ala"), "/home/ala/.local/share/raportownik/");
  EXPECT_EQ(userDataFolder("rel", "/home/ala/"), "/home/ala/.local/share/raportownik/");
}

}  // namespace
}  // namespace obleg
