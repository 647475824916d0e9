#include "launcher/base_folder.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace obleg
