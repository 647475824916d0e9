// The whole program over a small folder of hand-written reports: a siege
// between players, an arena fight, a siege against mobs, a duplicate, a siege
// whose names hold ";" and '"' and whose log opens with a knock-out (its
// replay line names the previous report's last actor), and a page that is no
// report. Every file the run writes is compared byte for byte
// with the checked-in output set; only the generation date in the summary
// head and in the JSON data, the run-time console line and the report
// folder's path may differ.
// The summary page's own script and the replay pages beside the replay files
// are the site's, not part of that set: they are checked for what they carry.
//
// To refresh the expected files after a deliberate change of the output, run
// `oblegstat t1 nc o1 o2 o3 <copy of e2e_reports>` (and t2), check every
// difference by hand, and copy the outputs into tests/fixtures/e2e_expected.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "analyzer/writing/replay_page.h"
#include "analyzer/writing/script_text.h"
#include "analyzer/writing/site_scripts.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace obleg::analyzer {
namespace {

namespace fs = std::filesystem;

const fs::path kProgram = fs::path(OBLEG_BIN_DIR) / "oblegstat";
const fs::path kReports = fs::path(OBLEG_SOURCE_DIR) / "tests/fixtures/e2e_reports";
const fs::path kExpected = fs::path(OBLEG_SOURCE_DIR) / "tests/fixtures/e2e_expected";
const std::vector<std::string> kInputs = {"7.htm", "9.htm", "12.htm", "15.htm", "18.htm",
                                          "spis.htm"};

// Replaces the date the summary head was generated on by a fixed text.
std::string withoutGenerationDate(std::string page) {
  const std::string label = "data wygenerowania: ";
  const size_t start = page.find(label);
  if (start != std::string::npos) page.replace(start + label.size(), 10, "MM-DD-YYYY");
  return page;
}

// The same for the run's JSON data, which gives the date as the summary does.
std::string withoutJsonGenerationDate(std::string data) {
  const std::string key = "\"wygenerowano\":\"";
  const size_t start = data.find(key);
  if (start != std::string::npos) data.replace(start + key.size(), 10, "MM-DD-YYYY");
  return data;
}

// Cuts our own script element out of the summary head (its ready handler ends
// it just before the head closes) and returns it.
std::string cutPageScript(std::string& page) {
  const std::string open = "<script type='text/javascript'>\r\n";
  const std::string close = "</script>\r\n</head>";
  const size_t start = page.find(open);
  const size_t end = page.find(close, start);
  if (start == std::string::npos || end == std::string::npos) return "";
  std::string script = page.substr(start, end + 9 - start);
  page.replace(start, end + 9 - start, "@SCRIPT@");
  return script;
}

// Puts the placeholders in place of the report folder's path and of the
// folder holding it (where the chronicle lies), and drops the run-time line.
std::string normalisedConsole(std::string output, const std::string& folder,
                              const std::string& archive) {
  for (const auto& [path, placeholder] : {std::pair{folder, "@FOLDER@"}, {archive, "@ARCHIVE@"}}) {
    for (size_t at = output.find(path); at != std::string::npos; at = output.find(path, at)) {
      output.replace(at, path.size(), placeholder);
    }
  }
  const size_t time = output.find("Czas dzialania: ");
  if (time != std::string::npos) output.erase(time, output.find('\n', time) + 1 - time);
  return output;
}

// Takes the replay pages out of `files`: one beside each replay file, carrying
// that file's bytes whole.
void takeReplayPages(std::map<std::string, fs::path>& files, const std::string& replayFolder) {
  std::vector<std::string> pages;
  for (const auto& [name, path] : files) {
    const fs::path relative(name);
    if (relative.parent_path() == replayFolder && relative.extension() == ".html") {
      pages.push_back(name);
    }
  }
  size_t replayFiles = 0;
  for (const auto& [name, path] : files) {
    if (fs::path(name).extension() != ".zrd") continue;
    ++replayFiles;
    const std::string page = fs::path(name).replace_extension(".html").string();
    ASSERT_TRUE(files.count(page)) << "no replay page beside " << name;
    EXPECT_NE(TempFolder::read(files.at(page))
                  .find("var OBLEG_REPLAY = " + javaScriptByteString(TempFolder::read(path))),
              std::string::npos)
        << page;
  }
  EXPECT_EQ(pages.size(), replayFiles);
  for (const std::string& page : pages) files.erase(page);
}

// Every regular file below `root`, by its path relative to it.
std::map<std::string, fs::path> filesBelow(const fs::path& root) {
  std::map<std::string, fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files[fs::relative(entry.path(), root).string()] = entry.path();
  }
  return files;
}

struct ProgramRun {
  TempFolder root;
  fs::path folder;
  ProgramResult result;
};

// The run on one thread, and on several, which must not change a byte.
const char* const kThreadCounts[] = {"1", "8"};

void runOver(ProgramRun& run, const std::string& mode, const std::string& threads) {
  run.folder = run.root.path() / "e2e_reports";
  fs::create_directories(run.folder);
  fs::create_directories(run.root.path() / "trash");
  for (const std::string& name : kInputs) fs::copy_file(kReports / name, run.folder / name);
  run.result = runProgram(kProgram, {mode, "nc", "o1", "o2", "o3", run.folder.string()},
                          run.root.path(), run.root.path(), "", {"OBLEGSTAT_THREADS=" + threads});
}

void expectSameBytes(const fs::path& actual, const fs::path& expected, const std::string& name) {
  std::string actualBytes = TempFolder::read(actual);
  std::string expectedBytes = TempFolder::read(expected);
  if (name == "raport_e2e_reports.html") {
    EXPECT_EQ(cutPageScript(actualBytes),
              "<script type='text/javascript'>\r\n" + withCrLf(summaryTableIdsScript()) +
                  withCrLf(summaryTablesScript()) + "</script>");
    EXPECT_NE(cutPageScript(expectedBytes), "");
    EXPECT_EQ(withoutGenerationDate(actualBytes), withoutGenerationDate(expectedBytes)) << name;
  } else if (name == "dane_e2e_reports.json") {
    EXPECT_NE(withoutJsonGenerationDate(actualBytes), actualBytes) << "no generation date";
    EXPECT_EQ(withoutJsonGenerationDate(actualBytes), withoutJsonGenerationDate(expectedBytes));
  } else {
    EXPECT_EQ(actualBytes, expectedBytes) << name;
  }
}

void expectFullOutputSet(ProgramRun& run) {
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  EXPECT_EQ(normalisedConsole(run.result.output, run.folder.string(), run.root.path().string()),
            TempFolder::read(kExpected / "full/console.txt"));

  std::map<std::string, fs::path> written = filesBelow(run.folder);
  for (const std::string& name : kInputs) {
    EXPECT_EQ(TempFolder::read(written.at(name)), TempFolder::read(kReports / name)) << name;
    written.erase(name);
  }
  // The style sheet is the program's own, copied as it is.
  ASSERT_TRUE(written.count("styl1.css"));
  EXPECT_EQ(TempFolder::read(written["styl1.css"]),
            TempFolder::read(fs::path(OBLEG_SOURCE_DIR) / "analyzer/writing/styl1.css"));
  written.erase("styl1.css");

  takeReplayPages(written, "graficzne_e2e_reports");
  std::map<std::string, fs::path> expected = filesBelow(kExpected / "full");
  expected.erase("console.txt");
  std::vector<std::string> writtenNames, expectedNames;
  for (const auto& [name, path] : written) writtenNames.push_back(name);
  for (const auto& [name, path] : expected) expectedNames.push_back(name);
  ASSERT_EQ(writtenNames, expectedNames);
  for (const auto& [name, path] : expected) expectSameBytes(written[name], path, name);

  // The page that is no report and the duplicate go to the trash beside the folder.
  const fs::path trash = run.root.path() / "trash";
  EXPECT_EQ(TempFolder::read(trash / "spis.htm"), TempFolder::read(kReports / "spis.htm"));
  EXPECT_EQ(TempFolder::read(trash / "15.htm"), TempFolder::read(kReports / "15.htm"));
  EXPECT_EQ(std::distance(fs::directory_iterator(trash), fs::directory_iterator()), 2);
}

void expectShortOutputSet(ProgramRun& run) {
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  EXPECT_EQ(normalisedConsole(run.result.output, run.folder.string(), run.root.path().string()),
            TempFolder::read(kExpected / "short/console.txt"));
  expectSameBytes(run.folder / "raport_e2e_reports.html",
                  kExpected / "short/raport_e2e_reports.html", "raport_e2e_reports.html");
  expectSameBytes(run.folder / "tabela_e2e_reports.csv", kExpected / "short/tabela_e2e_reports.csv",
                  "tabela_e2e_reports.csv");
  expectSameBytes(run.folder / "dane_e2e_reports.json", kExpected / "short/dane_e2e_reports.json",
                  "dane_e2e_reports.json");

  const fs::path fighters = run.folder / "gracze_e2e_reports";
  ASSERT_TRUE(fs::is_directory(fighters));
  EXPECT_TRUE(fs::is_empty(fighters));
  // Siege pages, replay files with their pages, the clan page and the
  // perception log are those of the full report.
  for (const char* folder : {"oblegi_e2e_reports", "graficzne_e2e_reports", "inne_e2e_reports"}) {
    std::map<std::string, fs::path> written = filesBelow(run.folder / folder);
    if (std::string(folder) == "graficzne_e2e_reports") takeReplayPages(written, "");
    const std::map<std::string, fs::path> expected = filesBelow(kExpected / "full" / folder);
    ASSERT_EQ(written.size(), expected.size()) << folder;
    for (const auto& [name, path] : expected) {
      ASSERT_TRUE(written.count(name)) << folder << "/" << name;
      expectSameBytes(written.at(name), path, name);
    }
  }
}

TEST(EndToEndGolden, FullReportWritesExactlyTheExpectedOutputSet) {
  for (const std::string threads : kThreadCounts) {
    SCOPED_TRACE("threads: " + threads);
    ProgramRun run;
    runOver(run, "t1", threads);
    expectFullOutputSet(run);
  }
}

TEST(EndToEndGolden, ShortReportDiffersOnlyInSummaryAndFighterPages) {
  for (const std::string threads : kThreadCounts) {
    SCOPED_TRACE("threads: " + threads);
    ProgramRun run;
    runOver(run, "t2", threads);
    expectShortOutputSet(run);
  }
}

}  // namespace
}  // namespace obleg::analyzer
