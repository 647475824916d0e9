#include "launcher/base_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "support/temp_folder.h"

namespace obleg::launcher {
namespace {

TEST(BaseFolder, WorkingFolderUnlessItIsHomeTempOrTheProgramsFolder) {
  struct Case {
    const char* current;
    const char* home;
    const char* temp;
    const char* data;
    const char* expected;
    const char* reportFolder;  // what the folder field starts with
  };
  const Case cases[] = {
      {"/srv/raporty", "/home/ala", "/tmp", "/d/", "/srv/raporty/", "/srv/raporty/"},
      {"/home/ala", "/home/ala", "/tmp", "/d/", "/d/", "/home/ala/"},
      {"/home/ala", "/home/ala/", "/tmp", "/d/", "/d/", "/home/ala/"},
      {"/tmp", "/home/ala", "/tmp", "/d/", "/d/", "/tmp/"},
      {"/var/tmp/x", "/home/ala", "/var/tmp/x/", "/d/", "/d/", "/var/tmp/x/"},
      // Started in its own folder (a Start-menu shortcut): nothing is written there.
      {"/opt/obleg/bin", "/home/ala", "/tmp", "/d/", "/d/", "/d/"},
      {"/opt/obleg/bin/", "/home/ala", "/tmp", "/d/", "/d/", "/d/"},
      // Without a data folder, the program's folder as before.
      {"/home/ala", "/home/ala", "/tmp", "", "/opt/obleg/bin/", "/home/ala/"},
      // A folder below home is an ordinary working folder.
      {"/home/ala/wojna", "/home/ala", "/tmp", "/d/", "/home/ala/wojna/", "/home/ala/wojna/"},
      // Without HOME set, an empty home text matches nothing.
      {"/", "", "/tmp", "/d/", "/", "/"},
  };
  for (const Case& c : cases) {
    const FolderSetting setting{c.current, c.home, c.temp, "/opt/obleg/bin", c.data};
    const std::string base = baseFolder(setting);
    EXPECT_EQ(base, c.expected) << c.current << " home " << c.home << " temp " << c.temp;
    EXPECT_EQ(startingReportFolder(setting, base), c.reportFolder) << c.current;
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
}

// Runs `task` in a child process as the unprivileged user `uid` and returns
// what it produced ("" when the child failed).
std::string asOtherUser(uid_t uid, const std::function<std::string()>& task) {
  int channel[2];
  if (::pipe(channel) != 0) return "";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    if (::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(1);
    const std::string result = task();
    const bool written = ::write(channel[1], result.data(), result.size()) ==
                         static_cast<ssize_t>(result.size());
    ::_exit(written ? 0 : 1);
  }
  ::close(channel[1]);
  std::string result;
  char buffer[256];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) result.append(buffer, n);
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? result : "";
}

// Root started the launcher once from a system folder and left "temp/" there:
// for a user the folder exists but cannot be written, so the user's data
// folder takes its place.
TEST(BaseFolder, ExistingTempThatTheUserCannotWriteFallsBack) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to make a folder another user cannot write";
  constexpr uid_t kUser = 65534;
  TempFolder folder;
  const std::string install = folder.path().string() + "/usr/bin/";
  std::filesystem::create_directories(install + "temp");
  std::filesystem::create_directories(folder.path() / "home");
  ASSERT_EQ(::chown((folder.path() / "home").c_str(), kUser, kUser), 0);
  const std::string fallback = folder.path().string() + "/home/.local/share/raportownik/";

  EXPECT_EQ(asOtherUser(kUser, [&] { return writableBaseFolder(install, fallback); }), fallback);
  EXPECT_TRUE(std::filesystem::is_directory(fallback));
  // No probe file stays behind where it could be written.
  EXPECT_TRUE(std::filesystem::is_empty(install + "temp"));
  // Root itself can write there and keeps the folder.
  EXPECT_EQ(writableBaseFolder(install, fallback), install);
  EXPECT_TRUE(std::filesystem::is_empty(install + "temp"));
}

}  // namespace
}  // namespace obleg::launcher
