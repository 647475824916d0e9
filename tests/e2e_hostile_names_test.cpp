// A whole run over reports whose names an attacker chose (generate_reports
// --hostile): markup and script in clan names and nicks, formulas, quotes,
// references, empty nicks, letters beyond Polish in UTF-8, Windows-1250 and
// ISO-8859-2 pages, and a report file name that would break out of a link.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "platform/codepage.h"
#include "support/program_run.h"
#include "support/temp_folder.h"
#include "tools/report_generator/generator.h"

namespace obleg::analyzer {
namespace {

namespace fs = std::filesystem;

const fs::path kProgram = fs::path(OBLEG_BIN_DIR) / "oblegstat";

// The folder of hostile reports, analysed with `threads` threads: every file
// of the run, by its path relative to the folder.
std::map<std::string, std::string> analyse(const TempFolder& root, const std::string& threads) {
  for (const generator::NamedPage& page : generator::hostilePages()) {
    root.write(fs::path("wrogie") / page.fileName, page.content);
  }
  const ProgramResult run = runProgram(kProgram, {"t1", "nc", "o1", "o2", "o3", "wrogie"},
                                       root.path(), root.path(),
                                       "", {"OBLEGSTAT_THREADS=" + threads});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return TempFolder::readTree(root.path() / "wrogie");
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The file a link of an ISO-8859-2 page leads to, as a path relative to the
// run's folder: raw bytes are ISO-8859-2 letters, "%XX" are UTF-8 bytes.
std::string linkTarget(const std::string& pageFolder, std::string_view href) {
  std::string utf8;
  for (size_t i = 0; i < href.size(); ++i) {
    if (href[i] == '%' && i + 2 < href.size() && hexValue(href[i + 1]) >= 0 &&
        hexValue(href[i + 2]) >= 0) {
      utf8 += static_cast<char>(hexValue(href[i + 1]) * 16 + hexValue(href[i + 2]));
      i += 2;
    } else {
      utf8 += platform::isoToUtf8(href.substr(i, 1));
    }
  }
  return (fs::path(pageFolder) / utf8).lexically_normal().generic_string();
}

std::vector<std::string> split(const std::string& line, char separator) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  for (std::string cell; std::getline(in, cell, separator);) cells.push_back(cell);
  return cells;
}

class HostileNames : public ::testing::Test {
 protected:
  // The folder is made here, not when the program starts: every test of the
  // program runs in a process of its own, and each would leave one behind.
  static void SetUpTestSuite() {
    root_ = new TempFolder();
    tree_ = new std::map<std::string, std::string>(analyse(*root_, "1"));
  }
  static void TearDownTestSuite() {
    delete tree_;
    tree_ = nullptr;
    delete root_;
    root_ = nullptr;
  }
  static const std::string& file(const std::string& name) {
    const auto it = tree_->find(name);
    static const std::string kMissing;
    EXPECT_NE(it, tree_->end()) << name;
    return it == tree_->end() ? kMissing : it->second;
  }
  static inline TempFolder* root_ = nullptr;
  static inline std::map<std::string, std::string>* tree_ = nullptr;
};

TEST_F(HostileNames, NoPageCarriesMarkupFromAReport) {
  int pages = 0;
  for (const auto& [name, bytes] : *tree_) {
    if (!name.ends_with(".html")) continue;
    ++pages;
    for (std::string_view planted : {"<svg", "<img", "<i>", "<b>Gruby"}) {
      EXPECT_EQ(bytes.find(planted), std::string::npos) << planted << " on " << name;
    }
  }
  EXPECT_GT(pages, 40);
}

TEST_F(HostileNames, EveryLinkOpensAFileThatExists) {
  std::set<std::string> targets;
  for (const auto& [name, bytes] : *tree_) {
    // The replay pages (graficzne_) are UTF-8 and percent-encode every link.
    if (!name.ends_with(".html")) continue;
    const std::string folder = fs::path(name).parent_path().generic_string();
    for (size_t at = bytes.find("href='"); at != std::string::npos;
         at = bytes.find("href='", at + 1)) {
      const size_t start = at + 6;
      const size_t end = bytes.find('\'', start);
      ASSERT_NE(end, std::string::npos) << name;
      std::string_view href(bytes.data() + start, end - start);
      if (href.starts_with("http") || href.starts_with("#")) continue;
      href = href.substr(0, href.find('#'));
      const std::string target = linkTarget(folder, href);
      EXPECT_TRUE(tree_->contains(target)) << href << " on " << name << " -> " << target;
      targets.insert(target);
    }
  }
  // The summary reaches each siege page (the one named to break out of its
  // link too), the two empty nicks' own pages and the pages of quoted nicks.
  for (const std::string target :
       {"oblegi_wrogie/3'><img src=x onerror=write`PWNF`>.html", "gracze_wrogie/_1.html",
        "gracze_wrogie/_2.html", "gracze_wrogie/O'Neil.html", "gracze_wrogie/Tom&Jerry.html",
        "gracze_wrogie/\xCE\xA9mega.html", "gracze_wrogie/J\xC3\xBCrgen.html",
        "gracze_wrogie/A\xE2\x80\x93Z.html", "gracze_wrogie/CON_.html"}) {
    EXPECT_TRUE(targets.contains(target)) << target;
  }
}

TEST_F(HostileNames, PagesShowTheNamesTheReportsMean) {
  const std::string& summary = file("raport_wrogie.html");
  for (std::string_view shown :
       {std::string_view(">Tom&amp;Jerry</a>"), std::string_view(">O'Neil</a>"),
        std::string_view(">J\xFCrgen</a>"), std::string_view(">&#937;mega</a>"),
        std::string_view(">A&#8211;Z</a>"), std::string_view(">(bez nicku 1)</a>"),
        std::string_view(">(bez nicku 2)</a>"),
        std::string_view("&lt;svg onload=document.write('PWNED')&gt;"),
        std::string_view("Kruki\xA0&#8211;\xA0" "Czarne"),
        // From the Windows-1250 page: Ł, ł, ó and an en dash.
        std::string_view("\xA3owcy &#8211; G\xB3\xF3w"),
        std::string_view("&lt;i&gt;Gruby")}) {
    EXPECT_NE(summary.find(shown), std::string::npos) << shown;
  }
  EXPECT_NE(file("gracze_wrogie/\xC5\x9Anie\xC5\xBCka \xE2\x80\x93 \xC5\xB9.html")
                .find("gracza \xA6nie\xBFka &#8211; \xAC.</title>"),
            std::string::npos);
}

TEST_F(HostileNames, CsvCellsAreNamesNeverFormulas) {
  const std::string& csv = file("tabela_wrogie.csv");
  std::set<std::string> cells;
  const std::vector<std::string> lines = split(csv, '\n');
  ASSERT_GT(lines.size(), 2u);
  for (size_t i = 2; i < lines.size(); ++i) {
    std::string line = lines[i];
    if (!line.empty() && line.back() == '\r') line.pop_back();
    for (const std::string& cell : split(line, ';')) {
      cells.insert(cell);
      if (cell.empty()) continue;
      const bool number = cell.find_first_not_of("-0123456789%") == std::string::npos;
      EXPECT_TRUE(number || std::string_view("=+-@\t\r").find(cell[0]) == std::string::npos)
          << cell;
    }
  }
  // Windows-1250, "?" for what it lacks, references decoded.
  for (const std::string expected :
       {"'=cmd|' /C calc'!A0", "'+Wilki", "'-Minus", "'@SUM 1+1", "Tom&Jerry", "O'Neil",
        "J\xFCrgen", "?mega", "A\x96Z", "\xA3owcy \x96 G\xB3\xF3w", "\x8Cnie\xBFka \x96 \x8F",
        "<svg onload=document.write('PWNED')>", "Kruki\xA0\x96\xA0" "Czarne"}) {
    EXPECT_TRUE(cells.contains(expected)) << expected;
  }
}

TEST_F(HostileNames, TheSameBytesWhateverTheThreads) {
  TempFolder other;
  EXPECT_TRUE(analyse(other, "4") == *tree_);
}

}  // namespace
}  // namespace obleg::analyzer
