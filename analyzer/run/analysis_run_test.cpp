// A whole run whose output files fail where a test says: what the user is
// told, and that the run goes on with what it can write.
#include "analyzer/run/analysis_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "analyzer/base/output_set.h"
#include "analyzer/base/polish_literal.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "support/failing_output_files.h"
#include "support/recording_console.h"
#include "support/temp_folder.h"

namespace obleg::analyzer {
namespace {

namespace fs = std::filesystem;

std::string told(std::string_view what, const fs::path& path) {
  return std::string(what) + ": '" + platform::utf8ToIso(platform::utf8FromPath(path)) + "'";
}

std::vector<std::string> problems(const std::vector<std::string>& lines) {
  std::vector<std::string> found;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
               [](const std::string& line) { return line.starts_with("Nie można"_iso); });
  return found;
}

TEST(RunAnalysis, AnOutputFolderThatCannotBeMadeIsToldAndItsFilesFailByName) {
  TempFolder root;
  const fs::path reports = root.path() / "r";
  root.write("r/18.htm",
             TempFolder::read(fs::path(OBLEG_SOURCE_DIR) / "tests/fixtures/e2e_reports/18.htm"));
  const OutputSet outputs = makeOutputSet(reports, "r");
  FailingOutputFiles files({outputs.replayFolder});
  RecordingConsole console;
  RunOptions options;
  options.acceptSieges = true;

  runAnalysis(reports, "r", options, console, files);

  // The replay folder is missing, so the siege's replay file and replay page
  // cannot be written either; each is told once, by its path.
  const std::vector<std::string> found = problems(console.lines);
  ASSERT_EQ(found.size(), 3u) << ::testing::PrintToString(found);
  EXPECT_EQ(found[0], told("Nie można utworzyć katalogu"_iso, outputs.replayFolder));
  EXPECT_EQ(found[1], told("Nie można zapisać pliku"_iso, outputs.replayFolder / "18.zrd"));
  EXPECT_EQ(found[2], told("Nie można zapisać pliku"_iso, outputs.replayFolder / "18.html"));
  EXPECT_FALSE(fs::exists(outputs.replayFolder));
  // Everything else of the run is there.
  EXPECT_FALSE(fs::is_empty(outputs.siegeFolder));
  EXPECT_FALSE(fs::is_empty(outputs.fighterFolder));
  EXPECT_NE(TempFolder::read(outputs.summaryPage).find("</html>"), std::string::npos);
}

}  // namespace
}  // namespace obleg::analyzer
