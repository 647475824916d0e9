/*
 * Tests the end-of-run steps in a scratch folder. The fixture gives each test a fresh run and
 * output folders. The tests check the perception log's exact bytes, the rounding and range of
 * single ratios, which files the export deletes in each report mode, and the closing console
 * lines.
 */
#include "analyzer/writing/run_end.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "support/recording_console.h"
#include "support/temp_folder.h"

namespace obleg::analyzer {
namespace {

using ::testing::ElementsAre;

class RunEnd : public ::testing::Test {
 protected:
  // The fighter and other folders are created here so that the log and the pages can be written
  // into them.
  void SetUp() override {
    initRun(run);
    outputs = makeOutputSet(scratch.path(), "abc");
    std::filesystem::create_directory(outputs.fighterFolder);
    std::filesystem::create_directory(outputs.otherFolder);
  }

  TempFolder scratch;
  OutputSet outputs;
  AnalysisRun run;
  platform::DiskOutputFiles files;
};

// Zeroed counters give 0/0 for every value, which perceptionRatio turns into 0; each line ends
// with CR LF.
TEST_F(RunEnd, UntouchedCountersGiveTwoHundredZeroLines) {
  ASSERT_TRUE(writePerceptionLog(run, outputs, files));
  std::string expected = "spost rundy\r\n";
  for (int i = 1; i <= 200; ++i) expected += std::to_string(i) + " 0\r\n";
  EXPECT_EQ(TempFolder::read(outputs.otherFolder / "spos.txt"), expected);
}

TEST_F(RunEnd, PerceptionLogShowsAverageRoundsSurvivedToTwoDecimals) {
  struct Case {
    int64_t rounds, fighters;
    std::string text;
  };
  // For example 2/3 is 66.67 hundredths, rounded to 67, so "0.67"; 1225/100 stays exact as
  // "12.25".
  const Case cases[] = {
      {7, 2, "3.5"},     {1, 3, "0.33"},  {2, 3, "0.67"},   {1225, 100, "12.25"},
      {1, 8, "0.12"},    {3, 8, "0.38"},  // 12.5 and 37.5 hundredths: halves to even
      {0, 5, "0"},       {5, 0, "0"},     {0, 0, "0"},      // no finite ratio
      {-3, 1, "0"},      {100100, 100, "0"},                // outside 0..1000
      {100000, 100, "1000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(perceptionRatioText(perceptionRatio(c.rounds, c.fighters)), c.text)
        << c.rounds << " / " << c.fighters;
  }

  // 7/2 at perception 10 must show as "10 3.5"; the entries at 0 and 201 must not change the log.
  run.perceptionCounters.roundsSurvived[10] = 7;
  run.perceptionCounters.fighters[10] = 2;
  run.perceptionCounters.roundsSurvived[0] = 9;  // 0 and values above 200 are not logged
  run.perceptionCounters.fighters[0] = 1;
  run.perceptionCounters.roundsSurvived[201] = 9;
  run.perceptionCounters.fighters[201] = 1;
  ASSERT_TRUE(writePerceptionLog(run, outputs, files));
  const auto lines = readCrLfLines(outputs.otherFolder / "spos.txt");
  // 201 lines are the heading plus 200 values, so lines[i] holds perception value i.
  ASSERT_EQ(lines.size(), 201u);
  EXPECT_EQ(lines[10], "10 3.5");
  EXPECT_EQ(lines[1], "1 0");
  EXPECT_EQ(lines[200], "200 0");
}

std::set<std::string> folderEntries(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

TEST_F(RunEnd, ExportDeletesFighterPagesOnlyInTheShortReport) {
  // Both modes share one folder, so the files are recreated on each pass after the short mode has
  // deleted some.
  for (ReportMode reportMode : {ReportMode::kFull, ReportMode::kShort}) {
    // The names cover a lowercase match, an uppercase match, a leading dot, a shorter extension
    // and an unrelated file.
    for (const char* name : {"Ala.html", "BOB.HTML", ".hidden.html", "c.htm", "notes.txt"}) {
      std::ofstream(outputs.fighterFolder / name) << "x";
    }
    // A directory whose name ends in ".html" must survive in both modes.
    std::filesystem::create_directory(outputs.fighterFolder / "folder.html");
    // Pages outside the fighter folder must survive even in the short mode.
    std::ofstream(outputs.otherFolder / "klany.html") << "x";
    std::ofstream(outputs.summaryPage) << "x";

    RunOptions options;
    options.reportMode = reportMode;
    RecordingConsole console;
    exportPagesToIso(outputs, options, console);

    EXPECT_THAT(console.lines, ElementsAre("Exportowanie do iso...", "Exportowanie \\oblegi",
                                           "Exportowanie \\gracze", "Exportowanie \\inne", ""));
    const bool full = reportMode == ReportMode::kFull;
    // In the short mode ".hidden.html" and "BOB.HTML" go as well, because the match ignores case
    // and a leading dot.
    const std::set<std::string> kept =
        full ? std::set<std::string>{".hidden.html", "Ala.html", "BOB.HTML", "c.htm",
                                     "folder.html", "notes.txt"}
             : std::set<std::string>{"c.htm", "folder.html", "notes.txt"};
    EXPECT_EQ(folderEntries(outputs.fighterFolder), kept) << (full ? "full report" : "short report");
    EXPECT_TRUE(std::filesystem::exists(outputs.otherFolder / "klany.html"));
    EXPECT_TRUE(std::filesystem::exists(outputs.summaryPage));
  }
}

TEST_F(RunEnd, ClosingLinesCountEveryIdentityAndTheRunTime) {
  findOrAddPlayer(run, "Ala", 0, "Klan");
  findOrAddPlayer(run, "Bob", 0, "Klan");
  RecordingConsole console;
  // The run time printed is 11.5 - 10.0 seconds, shown as "1.5".
  reportRunEnd(run, 10.0, 11.5, console);
  EXPECT_THAT(console.lines, ElementsAre("Wszystkich graczy: 20, z czego 18 to moby.", "",
                                         "Czas dzialania: 1.5 sekund."));
}

}  // namespace
}  // namespace obleg::analyzer
