// The ordered stage of one report against what reading the report right
// there gives: a draft read ahead, a draft whose reading failed, a file that
// is gone by the time it is read.
#include "analyzer/run/report_analysis.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analyzer/base/polish_literal.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "support/failing_output_files.h"
#include "support/recording_console.h"
#include "support/temp_folder.h"

namespace obleg::analyzer {
namespace {

namespace fs = std::filesystem;

// Opens with a knock-out: its replay line names the previous report's last actor.
const fs::path kKnockOutFirst = fs::path(OBLEG_SOURCE_DIR) / "tests/fixtures/e2e_reports/18.htm";

struct Folder {
  TempFolder root;
  OutputSet outputs;
  AnalysisRun run;
  platform::DiskOutputFiles disk;  // before the table, which writes through it
  CsvTable csv;
  RecordingConsole console;
  RunOptions options;

  Folder() {
    outputs = makeOutputSet(root.path() / "r", "r");
    root.write("r/18.htm", TempFolder::read(kKnockOutFirst));
    for (const fs::path& f : {outputs.fighterFolder, outputs.siegeFolder, outputs.otherFolder,
                              outputs.replayFolder}) {
      fs::create_directories(f);
    }
    initRun(run);
    // The previous report's log ended with participants 7 and 1.
    run.logCarry = {7, 1};
    EXPECT_TRUE(csv.open(disk, outputs));
    options.acceptSieges = true;
  }
  RunContext context() { return {options, outputs, console, disk, csv}; }
  std::string replay() { return TempFolder::read(outputs.replayFolder / "18.zrd"); }
  std::string fighterPage() { return TempFolder::read(outputs.fighterFolder / "Ares.html"); }
};

TEST(CommitReport, DraftsReadAheadOrFailedEndAsTheReportReadInTurn) {
  Folder inTurn;
  analyzeReport(inTurn.run, inTurn.context(), "18.htm");
  ASSERT_EQ(inTurn.run.siegeCount, 1);
  // The knock-out's line names participant 7, carried from the report before.
  EXPECT_NE(inTurn.replay().find("\r\n2;1;1;4;3;7;ko;0;\r\n"), std::string::npos);
  EXPECT_EQ(inTurn.run.logCarry.previousActor, 2);

  Folder ahead;
  ReportDraft draft = draftReport(ahead.options, ahead.outputs, "18.htm", true);
  ASSERT_TRUE(draft.bodyRead);
  EXPECT_TRUE(draft.carry.needed);
  commitReport(ahead.run, ahead.context(), draft);

  Folder failed;
  ReportDraft failedDraft;
  failedDraft.fileSystemName = "18.htm";
  failedDraft.failed = true;
  commitReport(failed.run, failed.context(), failedDraft);

  for (Folder* other : {&ahead, &failed}) {
    EXPECT_EQ(other->console.lines, inTurn.console.lines);
    EXPECT_EQ(other->replay(), inTurn.replay());
    EXPECT_EQ(other->fighterPage(), inTurn.fighterPage());
    EXPECT_EQ(other->run.siegeCount, 1);
    EXPECT_EQ(other->run.playerTotals.size(), inTurn.run.playerTotals.size());
    EXPECT_EQ(other->run.logCarry.previousActor, 2);
  }
}

TEST(CommitReport, AFileGoneBeforeItsTurnIsToldAndSkipped) {
  Folder folder;
  fs::remove(folder.outputs.folderPath / "18.htm");
  ReportDraft draft = draftReport(folder.options, folder.outputs, "18.htm", true);
  commitReport(folder.run, folder.context(), draft);
  ASSERT_EQ(folder.console.lines.size(), 3u);
  EXPECT_EQ(folder.console.lines[0], "18.htm");
  EXPECT_TRUE(folder.console.lines[1].starts_with("Nie można odczytać pliku"_iso));
  EXPECT_EQ(folder.console.lines[2], "");
  EXPECT_EQ(folder.run.siegeCount, 0);
  EXPECT_EQ(folder.run.logCarry.previousActor, 7);
  EXPECT_TRUE(fs::is_empty(folder.outputs.replayFolder));
}

TEST(CommitReport, PagesThatCannotBeWrittenAreToldByPathAndTheSiegeStillCounts) {
  Folder folder;
  folder.options.reportMode = ReportMode::kFull;
  // The pages' names are known once the report has been read ahead.
  ReportDraft draft = draftReport(folder.options, folder.outputs, "18.htm", true);
  const fs::path page = draft.files.pagePath;
  const fs::path replay = draft.files.replayPath;
  const fs::path replayPage = draft.files.replayPagePath;
  ASSERT_EQ(replay, folder.outputs.replayFolder / "18.zrd");
  ASSERT_EQ(page.parent_path(), folder.outputs.siegeFolder);
  FailingOutputFiles files({page, replay, folder.outputs.summaryPage});
  commitReport(folder.run, {folder.options, folder.outputs, folder.console, files, folder.csv},
               draft);

  const auto told = [&](const fs::path& path) {
    return std::string("Nie można zapisać pliku: '"_iso) +
           platform::utf8ToIso(platform::utf8FromPath(path)) + "'";
  };
  std::vector<std::string> problems;
  for (const std::string& line : folder.console.lines) {
    if (line.starts_with("Nie można"_iso)) problems.push_back(line);
  }
  EXPECT_EQ(problems, (std::vector<std::string>{told(replay), told(page),
                                                told(folder.outputs.summaryPage)}));
  EXPECT_FALSE(fs::exists(page));
  EXPECT_FALSE(fs::exists(replay));
  // What could be written was, and the siege is in the run's totals.
  EXPECT_TRUE(fs::exists(replayPage));
  EXPECT_FALSE(folder.fighterPage().empty());
  EXPECT_EQ(folder.run.siegeCount, 1);
}

// What stands in a report's place when its turn comes may not be what was
// listed: a FIFO (whose open would wait for a writer for ever), a link, or a
// page past the bound. Each is told by its reason and read no further.
TEST(CommitReport, ReportsSwappedAfterListingAreToldAndNotRead) {
  const std::string bounded = "Raport za duzy (" + std::to_string(TempFolder::read(kKnockOutFirst).size()) +
                              " bajtow, limit 1000), pomijam";
  const struct {
    const char* name;
    std::string told;
  } cases[] = {{"fifo", "To nie jest zwykly plik, pomijam"},
               {"link", "Pomijam raport"},
               {"large", bounded}};
  for (const auto& c : cases) {
    Folder folder;
    const fs::path report = folder.outputs.folderPath / "18.htm";
    if (std::string(c.name) != "large") {
      fs::rename(report, folder.root.path() / "elsewhere.htm");
      if (std::string(c.name) == "fifo") {
        ASSERT_EQ(::mkfifo(report.c_str(), 0600), 0);
      } else {
        fs::create_symlink(folder.root.path() / "elsewhere.htm", report);
      }
    }
    ReportDraft draft = draftReport(folder.options, folder.outputs, "18.htm", true, 1000);
    commitReport(folder.run, folder.context(), draft);
    ASSERT_GE(folder.console.lines.size(), 2u) << c.name;
    const std::string reason = std::string(c.name) == "link" ? " - to dowiazanie symboliczne" : "";
    EXPECT_EQ(folder.console.lines[1],
              c.told + ": '" + platform::utf8ToIso(platform::utf8FromPath(report)) + "'" + reason)
        << c.name;
    EXPECT_TRUE(folder.console.failureNoted()) << c.name;
    EXPECT_EQ(folder.run.siegeCount, 0) << c.name;
    EXPECT_EQ(folder.run.oversizedReports, std::string(c.name) == "large" ? 1 : 0) << c.name;
  }
}

}  // namespace
}  // namespace obleg::analyzer
