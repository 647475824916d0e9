// The whole program over a folder where good reports stand beside damaged
// copies of them: cut in the middle of the cards, of the log and of the
// result line, an empty file and a binary file full of NUL bytes. The run
// must end normally and keep every good report whole in every output.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/temp_folder.h"

namespace obleg {
namespace {

namespace fs = std::filesystem;

const fs::path kProgram = fs::path(OBLEG_BIN_DIR) / "oblegstat";
const fs::path kReports = fs::path(OBLEG_SOURCE_DIR) / "tests/fixtures/e2e_reports";
const fs::path kGolden = fs::path(OBLEG_SOURCE_DIR) / "tests/fixtures/e2e_expected/full";

std::string report(const std::string& name) { return TempFolder::read(kReports / name); }

// The report with another date, so that it is no duplicate of the original,
// cut `offset` bytes after the `count`-th occurrence of `marker`.
std::string cutCopy(const std::string& name, const std::string& date, const std::string& marker,
                    int count, size_t offset) {
  std::string text = report(name);
  const size_t dateAt = text.find("2026-11-0");
  text.replace(dateAt, 16, date);
  size_t at = std::string::npos;
  for (int i = 0; i < count; ++i) at = text.find(marker, at == std::string::npos ? 0 : at + 1);
  EXPECT_NE(at, std::string::npos) << marker;
  return text.substr(0, at + offset);
}

size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

std::string between(const std::string& text, const std::string& from, const std::string& to) {
  const size_t start = text.find(from);
  const size_t end = text.find(to, start);
  if (start == std::string::npos || end == std::string::npos) return "";
  return text.substr(start, end - start);
}

const std::string kFoot = "</body>\r\n</html>\r\n";

TEST(EndToEndDamagedFolder, GoodReportsStayWholeAndTheCountersAreRight) {
  TempFolder root;
  const fs::path folder = root.path() / "e2e_reports";
  for (const char* name : {"7.htm", "9.htm", "12.htm", "18.htm"}) root.write(folder / name, report(name));
  // Cut inside side 1's list, in front of its second card: one defender, no log.
  root.write(folder / "20.htm", cutCopy("7.htm", "2026-11-20 10:00", "<li><a href", 4, 12));
  // Cut in the middle of an event line of round 2.
  root.write(folder / "21.htm", cutCopy("12.htm", "2026-11-21 10:00", "<b>Hydra</b> zadaje", 1, 9));
  // Cut inside the result line, in the third fighter's row.
  root.write(folder / "22.htm", cutCopy("9.htm", "2026-11-22 10:00", "Gniewko (Soko", 2, 5));
  root.write(folder / "23.htm", "");
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>(i % 3 == 0 ? 0 : (i * 37) % 256);
  root.write(folder / "24.htm", binary);
  // NUL bytes inside a nick of the log and inside the result line.
  std::string withNuls = cutCopy("7.htm", "2026-11-25 10:00", "</body>", 1, 0);
  withNuls.replace(withNuls.find("<b>Bora</b> atakuje"), 11, std::string("<b>Bo\0ra</b>", 12));
  withNuls.insert(withNuls.find("1000/1"), std::string("\0\0", 2));
  root.write(folder / "25.htm", withNuls);

  const ProgramResult result = runProgram(
      kProgram, {"t1", "nc", "o1", "o2", "o3", folder.string()}, root.path(), root.path());
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("ZŁy raport: 23.htm\n"), std::string::npos);
  EXPECT_NE(result.output.find("ZŁy raport: 24.htm\n"), std::string::npos);
  EXPECT_EQ(occurrences(result.output, "ZŁy raport: "), 2u);
  EXPECT_EQ(occurrences(result.output, "Zdublowany raport: "), 0u);
  // No damaged copy brings a new identity: the cut and NUL-bearing cards are
  // those of the good reports.
  EXPECT_NE(result.output.find("\nWszystkich graczy: 28, z czego 18 to moby.\n\nCzas dzialania: "),
            std::string::npos)
      << result.output;

  const std::string summary = TempFolder::read(folder / "raport_e2e_reports.html");
  // ISO-8859-2 page text: \xF3 is the page's "ó".
  EXPECT_NE(summary.find("<br>Poprawnych raport\xF3w: 8 na 10 plik\xF3w.<br>\r\n"),
            std::string::npos);
  EXPECT_NE(summary.find("<br>Walki z mobami: 2<br>\r\n"), std::string::npos);
  EXPECT_EQ(occurrences(summary, "<br>Raport z obl"), 8u);
  // The good reports' entries come first, exactly as in a run without the damaged copies.
  const std::string golden = TempFolder::read(kGolden / "raport_e2e_reports.html");
  const std::string entries =
      between(golden, "<div class='moj_nor'>\r\n<br>Raport", "<br>\r\n<a name='tabelka_top'>");
  ASSERT_FALSE(entries.empty());
  EXPECT_NE(summary.find(entries), std::string::npos);

  // Siege pages and replay files of the good reports are whole; the damaged
  // reports that were accepted get theirs, closed.
  for (const char* base : {"7", "9", "12", "18"}) {
    EXPECT_EQ(TempFolder::read(folder / "oblegi_e2e_reports" / (std::string(base) + ".html")),
              TempFolder::read(kGolden / "oblegi_e2e_reports" / (std::string(base) + ".html")))
        << base;
    EXPECT_EQ(TempFolder::read(folder / "graficzne_e2e_reports" / (std::string(base) + ".zrd")),
              TempFolder::read(kGolden / "graficzne_e2e_reports" / (std::string(base) + ".zrd")))
        << base;
  }
  for (const char* base : {"20", "21", "22", "25"}) {
    const std::string page =
        TempFolder::read(folder / "oblegi_e2e_reports" / (std::string(base) + ".html"));
    EXPECT_TRUE(page.ends_with("</table>\r\n" + kFoot)) << base;
    EXPECT_TRUE(fs::exists(folder / "graficzne_e2e_reports" / (std::string(base) + ".zrd")));
  }
  EXPECT_FALSE(fs::exists(folder / "oblegi_e2e_reports" / "23.html"));
  EXPECT_FALSE(fs::exists(folder / "oblegi_e2e_reports" / "24.html"));

  // Every fighter page holds the good reports' blocks first and ends with one foot.
  for (const auto& entry : fs::directory_iterator(kGolden / "gracze_e2e_reports")) {
    const std::string expected = TempFolder::read(entry.path());
    const std::string page =
        TempFolder::read(folder / "gracze_e2e_reports" / entry.path().filename());
    const std::string blocks = expected.substr(0, expected.size() - kFoot.size());
    EXPECT_TRUE(page.starts_with(blocks)) << entry.path().filename();
    EXPECT_TRUE(page.ends_with(kFoot)) << entry.path().filename();
    EXPECT_EQ(occurrences(page, "</html>"), 1u) << entry.path().filename();
  }

  // CSV: the good reports' rows first, then one row per participant read
  // from the damaged copies (20: 2 + 1, 21, 22 and 25: 4 each).
  const std::vector<std::string> goldenRows = readCrLfLines(kGolden / "tabela_e2e_reports.csv");
  const std::vector<std::string> rows = readCrLfLines(folder / "tabela_e2e_reports.csv");
  ASSERT_EQ(rows.size(), goldenRows.size() + 15);
  EXPECT_TRUE(std::equal(goldenRows.begin(), goldenRows.end(), rows.begin()));
}

}  // namespace
}  // namespace obleg
