// A whole run whose output files fail where a test says: what the user is
// told, that the run counts it as a failure, and that it goes on with what it
// can write. And a run whose
// reports count as huge (their files written as they are made, in their
// turn) writes the same bytes and tells the same as a run that holds them.
#include "analyzer/run/analysis_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "analyzer/base/output_set.h"
#include "analyzer/base/polish_literal.h"
#include "analyzer/writing/war_json.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "support/failing_output_files.h"
#include "support/recording_console.h"
#include "support/temp_folder.h"
#include "tools/report_generator/generator.h"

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

// Report pages by name: sieges of different sizes, fighters met in several of
// them, logs that open with a knock-out of the previous report's last actor,
// a duplicate, a cut copy and a page that is no report.
std::map<std::string, std::string> mixedPages() {
  std::map<std::string, std::string> pages;
  for (uint64_t n = 1; n <= 9; ++n) {
    generator::SiegeOptions siege;
    siege.seed = 700 + n;
    siege.large = n % 3 == 1;
    siege.againstMobs = n == 5;
    std::string page = generator::siegePage(siege);
    if (n % 4 == 2) {
      const size_t event = page.find("<li class=");
      const size_t open = page.find("<b>", event);
      const std::string nick = page.substr(open + 3, page.find("</b>", open) - open - 3);
      page.insert(event, "<li class=ko><b>" + nick + "</b> kona</li>\n");
    }
    pages[std::to_string(n) + ".htm"] = page;
  }
  pages["10.htm"] = pages["4.htm"];
  pages["11.htm"] = pages["7.htm"].substr(0, pages["7.htm"].size() / 2);
  pages["12.htm"] = generator::nonReportPage(4);
  return pages;
}

struct RunOutcome {
  std::vector<std::string> console;
  std::map<std::string, std::string> files;
  bool failureNoted = false;
};

// A file of the report folder whose calls fail from the `fromCall`-th on.
struct Failing {
  fs::path path;
  int fromCall = 1;
};

RunOutcome runOn(const std::map<std::string, std::string>& pages, const RunLimits& limits,
                 const std::vector<Failing>& failing = {},
                 ReportMode mode = ReportMode::kFull) {
  TempFolder root;
  const fs::path reports = root.path() / "r";
  for (const auto& [name, page] : pages) root.write(fs::path("r") / name, page);
  FailingOutputFiles files({});
  for (const Failing& f : failing) files.failFrom(reports / f.path, f.fromCall);
  RecordingConsole console;
  RunOptions options;
  options.acceptSieges = true;
  options.reportMode = mode;
  runAnalysis(reports, "r", options, console, files, limits);

  RunOutcome outcome;
  const std::string rootText = platform::utf8ToIso(platform::utf8FromPath(root.path()));
  for (std::string line : console.lines) {
    if (line.starts_with("Czas dzialania")) continue;  // the run time
    for (size_t at = line.find(rootText); at != std::string::npos; at = line.find(rootText, at)) {
      line.replace(at, rootText.size(), "@");
    }
    outcome.console.push_back(line);
  }
  outcome.files = TempFolder::readTree(reports);
  outcome.failureNoted = console.failureNoted();
  return outcome;
}

TEST(RunAnalysis, AClosingFileThatCannotBeWrittenIsToldCountedAndTheOthersAreWritten) {
  const std::map<std::string, std::string> pages = {
      {"18.htm",
       TempFolder::read(fs::path(OBLEG_SOURCE_DIR) / "tests/fixtures/e2e_reports/18.htm")}};
  RunLimits limits;
  limits.threads = 1;
  const RunOutcome expected = runOn(pages, limits);
  ASSERT_FALSE(expected.failureNoted);
  ASSERT_TRUE(problems(expected.console).empty());
  // The page of a mob that fought in no siege holds only its foot.
  std::string footOnlyPage;
  for (const auto& [name, bytes] : expected.files) {
    if (name.starts_with("gracze_r/") && bytes == "</body>\r\n</html>\r\n") footOnlyPage = name;
  }
  ASSERT_FALSE(footOnlyPage.empty());

  struct Case {
    const char* what;
    fs::path path;
    int fromCall;  // the summary page takes its head, then the siege's entry first
    std::string_view told;
  };
  const Case cases[] = {
      {"the summary page's closing tables", "raport_r.html", 3, "Nie można zapisać pliku"_iso},
      {"the clan page", fs::path("inne_r") / "klany.html", 1, "Nie można zapisać pliku"_iso},
      {"the perception log", fs::path("inne_r") / "spos.txt", 1, "Nie można zapisać pliku"_iso},
      {"a fighter page's foot", fs::path(footOnlyPage).make_preferred(), 1,
       "Nie można zapisać pliku"_iso},
      {"the CSV table's rows", "tabela_r.csv", 2, "Nie można zapisać pliku"_iso},
      {"the CSV table itself", "tabela_r.csv", 1, "Nie można utworzyć pliku"_iso},
      {"the style sheet", "styl1.css", 1, "Nie można skopiować arkusza stylów do"_iso},
      {"the JSON data", "dane_r.json", 1, "Nie można zapisać pliku"_iso},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RunOutcome outcome = runOn(pages, limits, {{c.path, c.fromCall}});
    EXPECT_TRUE(outcome.failureNoted);
    EXPECT_EQ(problems(outcome.console),
              std::vector<std::string>{told(c.told, fs::path("@") / "r" / c.path)});
    const std::string failed = fs::path(c.path).generic_string();
    for (const auto& [name, bytes] : expected.files) {
      const auto it = outcome.files.find(name);
      if (name == failed) {
        // Missing, or holding what was written before the step that failed.
        if (it != outcome.files.end()) {
          EXPECT_TRUE(bytes.starts_with(it->second) && it->second != bytes) << name;
        }
        continue;
      }
      ASSERT_NE(it, outcome.files.end()) << name;
      EXPECT_TRUE(it->second == bytes) << name;
    }
  }
}

TEST(RunAnalysis, ReturnsItsRecordWhichTheJsonDataHolds) {
  const std::map<std::string, std::string> pages = mixedPages();
  RunOptions options;
  options.acceptSieges = true;
  // The same reports in two folders, on one thread and on several.
  std::vector<chronicle::WarRecord> wars;
  std::vector<std::string> csvTables;
  for (const auto& [name, threads] : {std::pair{"r", 1}, std::pair{"wojna 2", 3}}) {
    TempFolder root;
    const fs::path reports = root.path() / name;
    for (const auto& [file, page] : pages) root.write(fs::path(name) / file, page);
    FailingOutputFiles files({});
    RecordingConsole console;
    RunLimits limits;
    limits.threads = threads;
    wars.push_back(runAnalysis(reports, name, options, console, files, limits));
    EXPECT_EQ(warJson(wars.back()),
              TempFolder::read(reports / ("dane_" + std::string(name) + ".json")));
    csvTables.push_back(TempFolder::read(reports / ("tabela_" + std::string(name) + ".csv")));
  }
  const chronicle::WarRecord& war = wars[0];
  EXPECT_EQ(war.war, "r");
  EXPECT_EQ(war.options, (std::vector<std::string>{"t1", "o2"}));
  EXPECT_EQ(war.medals.size(), 16u);
  // Every accepted siege in the run's order: not the duplicate (10.htm) nor
  // the page that is no report (12.htm).
  ASSERT_EQ(static_cast<int64_t>(war.sieges.size()), war.siegeCount);
  std::vector<std::string> files;
  size_t lines = 0;
  for (const chronicle::WarSiege& siege : war.sieges) {
    files.push_back(siege.reportFile);
    lines += siege.lines.size();
    EXPECT_FALSE(siege.rounds.empty()) << siege.reportFile;
  }
  EXPECT_EQ(std::count(files.begin(), files.end(), "10.htm"), 0);
  EXPECT_EQ(std::count(files.begin(), files.end(), "12.htm"), 0);
  EXPECT_EQ(std::count(files.begin(), files.end(), "4.htm"), 1);
  // One line per CSV row (the title and header lines aside).
  EXPECT_EQ(static_cast<size_t>(std::count(csvTables[0].begin(), csvTables[0].end(), '\n')),
            lines + 2);
  // The other folder has the same sieges under the same identities.
  ASSERT_EQ(wars[1].sieges.size(), war.sieges.size());
  for (size_t i = 0; i < war.sieges.size(); ++i) {
    EXPECT_EQ(wars[1].sieges[i].identity, war.sieges[i].identity) << i;
    EXPECT_EQ(wars[1].sieges[i].siegePage.substr(0, 16), "oblegi_wojna%202");
  }
}

TEST(RunAnalysis, HugeReportsWrittenAsTheyAreMadeGiveTheBytesOfHeldOnes) {
  const std::map<std::string, std::string> pages = mixedPages();
  const size_t largest = std::max_element(pages.begin(), pages.end(), [](auto& a, auto& b) {
                           return a.second.size() < b.second.size();
                         })->second.size();
  RunLimits held;
  held.threads = 1;
  std::map<ReportMode, RunOutcome> expectedIn;
  for (const ReportMode mode : {ReportMode::kFull, ReportMode::kShort}) {
    expectedIn[mode] = runOn(pages, held, {}, mode);
    ASSERT_GT(expectedIn[mode].files.size(), 40u);
  }

  struct Case {
    const char* what;
    ReportMode mode;
    int threads;
    size_t streamedReportBytes;
    size_t streamPartBytes;
    size_t draftedReportBytes;
    // Pages written whenever this many bytes of blocks are set aside.
    size_t setAsideBytes = size_t{256} << 20;
  };
  const Case cases[] = {
      {"every report streamed in small parts", ReportMode::kFull, 1, 0, 64, size_t{24} << 20},
      {"every report streamed, on four threads", ReportMode::kFull, 4, 0, 3000,
       size_t{24} << 20},
      {"the short report, every report streamed", ReportMode::kShort, 2, 0, 500,
       size_t{24} << 20},
      {"the large reports streamed among held ones", ReportMode::kFull, 4, largest / 2, 20000,
       size_t{24} << 20},
      {"every report above the drafting budget", ReportMode::kFull, 3, largest / 2, 64 * 1024,
       1},
      {"the pages written after every siege", ReportMode::kFull, 4, size_t{1} << 30, 0,
       size_t{24} << 20, 1},
      {"the pages written after every siege, on one thread", ReportMode::kShort, 1,
       size_t{1} << 30, 0, size_t{24} << 20, 1},
      {"the pages written every few sieges, streamed ones among them", ReportMode::kFull, 3,
       largest / 2, 5000, size_t{24} << 20, 200000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RunOutcome& expected = expectedIn[c.mode];
    RunLimits limits;
    limits.threads = c.threads;
    limits.streamedReportBytes = c.streamedReportBytes;
    limits.streamPartBytes = c.streamPartBytes;
    limits.draftedReportBytes = c.draftedReportBytes;
    limits.largeReportBytes = c.streamedReportBytes;
    limits.fighterBlocks.setAsideBytes = c.setAsideBytes;
    const RunOutcome outcome = runOn(pages, limits, {}, c.mode);
    EXPECT_EQ(outcome.console, expected.console);
    ASSERT_EQ(outcome.files.size(), expected.files.size());
    for (const auto& [name, bytes] : expected.files) {
      const auto it = outcome.files.find(name);
      ASSERT_NE(it, outcome.files.end()) << name;
      EXPECT_TRUE(it->second == bytes) << name;
    }
  }
}

TEST(RunAnalysis, AStreamedSiegeTellsTheFilesItCouldNotWriteAsAHeldOneDoes) {
  const std::map<std::string, std::string> pages = mixedPages();
  // The replay page of one siege and the siege page of another.
  const std::vector<Failing> failing = {{"graficzne_r/2.html"}, {"oblegi_r/3.html"}};
  RunLimits held;
  held.threads = 1;
  RunOutcome expected = runOn(pages, held, failing);
  ASSERT_EQ(problems(expected.console).size(), 2u) << ::testing::PrintToString(expected.console);
  for (const size_t partBytes : {size_t{1}, size_t{4096}}) {
    RunLimits streamed;
    streamed.threads = 2;
    streamed.streamedReportBytes = 0;
    streamed.streamPartBytes = partBytes;
    const RunOutcome outcome = runOn(pages, streamed, failing);
    EXPECT_EQ(outcome.console, expected.console) << partBytes;
    EXPECT_EQ(outcome.files, expected.files) << partBytes;
  }
}

}  // namespace
}  // namespace obleg::analyzer
