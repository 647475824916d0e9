#include "updater/release_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace obleg::updater {
namespace {

struct LayoutCase {
  const char* system;
  const ReleaseLayout& layout;
  std::vector<std::string> programs;  // in download order
  std::string script;
  ScriptRun scriptRun;
};

// Each system fetches its own programs and script from one release folder,
// under the names the trusted comments carry, into the work folder; the script
// alone lands in the base folder, where it finds temp_akt\ beside itself.
TEST(ReleaseLayouts, EachSystemFetchesItsOwnProgramsAndScript) {
  const LayoutCase cases[] = {
      {"Linux", kLinuxRelease, {"oblegplay", "oblegstat", "aktualizator", "raportownik"},
       "wsad_aktual.sh", ScriptRun::awaited},
      {"Windows", kWindowsRelease,
       {"oblegplay.exe", "oblegstat.exe", "aktualizator.exe", "raportownik.exe"},
       "wsad_aktual.bat", ScriptRun::afterUpdaterEnds},
  };
  const std::filesystem::path base = "/base";
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.system);
    const auto& files = c.layout.updateFiles;
    ASSERT_EQ(files.size(), c.programs.size() + 1);
    for (size_t i = 0; i < c.programs.size(); ++i) {
      EXPECT_EQ(files[i].serverPath, "/zr/raportownik/aktual/" + c.programs[i]);
      EXPECT_EQ(serverName(files[i]), c.programs[i]);
      EXPECT_TRUE(files[i].isProgram);
      EXPECT_EQ(storedPath(base, files[i]), base / "temp_akt" / c.programs[i]);
      EXPECT_EQ(signaturePath(base, files[i]), base / "temp_akt" / (c.programs[i] + ".minisig"));
    }
    const ReleaseFile& script = files.back();
    EXPECT_EQ(script.serverPath, "/zr/raportownik/aktual/" + c.script);
    EXPECT_FALSE(script.isProgram);
    EXPECT_EQ(storedPath(base, script), base / c.script);
    EXPECT_EQ(signaturePath(base, script), base / "temp_akt" / (c.script + ".minisig"));
    EXPECT_EQ(c.layout.scriptRun, c.scriptRun);
  }
}

}  // namespace
}  // namespace obleg::updater
