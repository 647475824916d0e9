// Whole runs of the oblegstat program over small folders.
#include <gtest/gtest.h>

#include "analyzer/base/output_set.h"
#include "analyzer/writing/csv_table.h"
#include "analyzer/writing/summary_head.h"
#include "platform/clock.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace obleg::analyzer {
namespace {

namespace fs = std::filesystem;

const fs::path kProgram = fs::path(OBLEG_BIN_DIR) / "oblegstat";

const char* const kOutputFolders[] = {"gracze_raporty", "oblegi_raporty", "inne_raporty",
                                      "graficzne_raporty"};

// The head and CSV lines the program must write, made by the writers
// themselves in a scratch folder under the same run name.
struct ExpectedSetUp {
  std::string summaryHead;
  std::string csv;
};

ExpectedSetUp expectedSetUp(const std::string& runName, const std::string& today) {
  TempFolder scratch;
  const OutputSet outputs = makeOutputSet(scratch.path(), runName);
  platform::DiskOutputFiles files;
  EXPECT_TRUE(writeSummaryHead(files, outputs, today));
  CsvTable csv;
  EXPECT_TRUE(csv.open(files, outputs));
  EXPECT_TRUE(csv.close());
  return {TempFolder::read(outputs.summaryPage), TempFolder::read(outputs.csvTable)};
}

// The closing console lines of a run that met no participant; the run time,
// which differs from run to run, is replaced by "T".
const std::string kClosingLines =
    "Exportowanie do iso...\nExportowanie \\oblegi\nExportowanie \\gracze\n"
    "Exportowanie \\inne\n\nWszystkich graczy: 18, z czego 18 to moby.\n\n"
    "Czas dzialania: T sekund.\n";

// The run's closing lines when its war, with no siege, was recorded into the
// chronicle in `archive` and the chronicle's pages written there.
std::string chronicleLine(const fs::path& archive) {
  return "Kronika: zapisano w '" + (archive / "kronika.sqlite").string() +
         "' (oblężeń: 0)\nKronika: strony w '" + (archive / "kronika.html").string() + "'\n";
}

std::string withoutRunTime(std::string output) {
  const std::string label = "Czas dzialania: ";
  const size_t start = output.find(label);
  if (start == std::string::npos) return output;
  const size_t end = output.find(" sekund.", start);
  if (end == std::string::npos) return output;
  return output.replace(start + label.size(), end - start - label.size(), "T");
}

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

void expectSetUpOutputs(const fs::path& reports, const std::string& today) {
  const ExpectedSetUp expected = expectedSetUp("raporty", today);
  const std::string summary = TempFolder::read(reports / "raport_raporty.html");
  EXPECT_TRUE(startsWith(summary, expected.summaryHead)) << summary.substr(0, 400);
  EXPECT_EQ(TempFolder::read(reports / "tabela_raporty.csv"), expected.csv);
  EXPECT_EQ(TempFolder::read(reports / "styl1.css"),
            TempFolder::read(fs::path(OBLEG_SOURCE_DIR) / "analyzer/writing/styl1.css"));
  for (const char* name : kOutputFolders) {
    EXPECT_TRUE(fs::is_directory(reports / name)) << name;
  }
}

TEST(OblegstatRun, EmptyFolderGetsTheWholeSetUpTwiceTheSame) {
  TempFolder root;
  const fs::path reports = root.path() / "raporty";
  fs::create_directories(reports);
  // Left over from an earlier run: files go, sub-folders stay.
  for (const char* name : kOutputFolders) root.write(fs::path("raporty") / name / "old.html", "x");
  fs::create_directories(reports / "inne_raporty" / "keep");

  for (int run = 0; run < 2; ++run) {
    const std::string before = platform::todayText();
    // Started outside the report folder with no style sheet at hand: the one
    // beside the program is taken.
    const ProgramResult result = runProgram(kProgram, {"nc", reports.string()}, root.path(),
                                            root.path());
    const std::string after = platform::todayText();
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(withoutRunTime(result.output),
              "arg 1 = 'nc'\narg 2 = '" + reports.string() + "'\n" + "robimy - " +
                  reports.string() + "/\n" + "Lokalizacja katalogu: '" + reports.string() +
                  "'\n" + "Nazwa katalogu: 'raporty'\n" +
                  "\n" +  // after the (empty) discovery
                  kClosingLines + chronicleLine(root.path()) +
                  "\n");  // after the run
    const std::string summary = TempFolder::read(reports / "raport_raporty.html");
    expectSetUpOutputs(reports, summary.find(after) != std::string::npos ? after : before);
    EXPECT_TRUE(summary.ends_with("</body>\r\n</html>\r\n"));
    for (const char* name : kOutputFolders) {
      EXPECT_FALSE(fs::exists(reports / name / "old.html")) << name;
    }
    EXPECT_TRUE(fs::is_empty(reports / "oblegi_raporty"));
    EXPECT_TRUE(fs::is_empty(reports / "graficzne_raporty"));
    // Every registry entry's page gets its foot: with no siege, the 18 mobs'
    // pages hold only that line.
    int footOnlyPages = 0;
    for (const fs::directory_entry& page : fs::directory_iterator(reports / "gracze_raporty")) {
      EXPECT_EQ(TempFolder::read(page.path()), "</body>\r\n</html>\r\n") << page.path();
      ++footOnlyPages;
    }
    EXPECT_EQ(footOnlyPages, 18);
    EXPECT_TRUE(fs::exists(reports / "inne_raporty" / "klany.html"));
    EXPECT_TRUE(fs::exists(reports / "inne_raporty" / "spos.txt"));
    EXPECT_TRUE(fs::is_directory(reports / "inne_raporty" / "keep"));
  }
}

TEST(OblegstatRun, PagesThatAreNotReportsLeaveTheFolderAsItWas) {
  TempFolder root;
  const fs::path reports = root.path() / "raporty";
  root.write("raporty/strona.htm", "<html><body>nic ciekawego</body></html>");
  root.write("raporty/raport_stary.htm", "stary raport");
  root.write("raporty/notatki.txt", "notatki");
  // Started inside the report folder, where the user keeps a style sheet.
  root.write("raporty/styl1.css", "moj styl");

  const ProgramResult result = runProgram(kProgram, {"\"t2\"", "nc", "o2", reports.string()},
                                          reports, root.path());
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("'strona.htm' - 1\n\nstrona.htm\n"), std::string::npos)
      << result.output;
  EXPECT_EQ(result.output.find("raport_stary"), std::string::npos);
  EXPECT_EQ(TempFolder::read(reports / "styl1.css"), "moj styl");
  EXPECT_EQ(TempFolder::read(reports / "strona.htm"), "<html><body>nic ciekawego</body></html>");
  EXPECT_EQ(TempFolder::read(reports / "raport_stary.htm"), "stary raport");
  EXPECT_TRUE(fs::exists(reports / "raport_raporty.html"));
  EXPECT_TRUE(fs::exists(reports / "tabela_raporty.csv"));
  for (const fs::directory_entry& entry : fs::directory_iterator(reports)) {
    EXPECT_EQ(entry.path().filename().string().find("iso_"), std::string::npos)
        << "working copy left behind";
  }
}

TEST(OblegstatRun, AClanPageThatCannotBeWrittenIsToldAndFailsTheRun) {
  TempFolder root;
  const fs::path reports = root.path() / "raporty";
  root.write("raporty/18.htm",
             TempFolder::read(fs::path(OBLEG_SOURCE_DIR) / "tests/fixtures/e2e_reports/18.htm"));
  // A folder where the page should be: emptying the folder leaves it, and no
  // file can be written in its place (as root too, which a read-only file
  // would not stop).
  const fs::path clanPage = reports / "inne_raporty" / "klany.html";
  fs::create_directories(clanPage);

  const ProgramResult result =
      runProgram(kProgram, {"t1", "nc", "o2", reports.string()}, root.path(), root.path());
  EXPECT_EQ(result.exitCode, 1);
  const size_t told = result.output.find("Nie można zapisać pliku: '" + clanPage.string() + "'\n");
  ASSERT_NE(told, std::string::npos) << result.output;
  // The run goes on to its end, and the rest of the closing stage is written.
  EXPECT_NE(result.output.find("\nCzas dzialania: ", told), std::string::npos) << result.output;
  EXPECT_TRUE(fs::exists(reports / "inne_raporty" / "spos.txt"));
  EXPECT_TRUE(
      TempFolder::read(reports / "raport_raporty.html").ends_with("</body>\r\n</html>\r\n"));
}

TEST(OblegstatRun, MissingFolderFailsWithItsPathAndWritesNothing) {
  TempFolder root;
  const fs::path missing = root.path() / "brak" / "raporty";
  const ProgramResult result = runProgram(kProgram, {"nc", missing.string()}, root.path(),
                                          root.path());
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("'" + missing.string() + "'"), std::string::npos) << result.output;
  EXPECT_FALSE(fs::exists(root.path() / "brak"));
}

TEST(OblegstatRun, WithoutArgumentsAsksForFolderAndCommands) {
  TempFolder root;
  const fs::path reports = root.path() / "raporty";
  fs::create_directories(reports);
  const ProgramResult result =
      runProgram(kProgram, {}, root.path(), root.path(), reports.string() + "\no2\n\n\n");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(withoutRunTime(result.output),
            "Wybierz katalog. robimy - " + reports.string() + "/\n" +
                "Lokalizacja katalogu: '" + reports.string() + "'\n" +
                "Nazwa katalogu: 'raporty'\n" +
                "podaj komende:? podaj komende:? polecenie nie rozpozane\n" + "\n" +
                kClosingLines + chronicleLine(root.path()) + "\nWcisnij Enter aby zakonczyc.");
  EXPECT_TRUE(fs::exists(reports / "raport_raporty.html"));

  // A display that cannot be opened is no window system: the console asks.
  for (const char* display : {"DISPLAY=", "DISPLAY=:4093"}) {
    const ProgramResult cancelled =
        runProgram(kProgram, {}, root.path(), root.path(), "\n\n", {display});
    EXPECT_EQ(cancelled.exitCode, 1) << display;  // nothing was analysed
    EXPECT_EQ(cancelled.output,
              "Wybierz katalog. musisz wybrac katalog!\n\nWcisnij Enter aby zakonczyc.")
        << display;
  }
}

}  // namespace
}  // namespace obleg::analyzer
