// Inputs of the report page fuzz target replayed through the whole analyzer in
// this build (the fuzz target runs only in its clang build): each run must end
// with exit code 0, write only inside the report folder, its output folders and
// the trash, and leave the reports as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/page_run_check.h"
#include "support/temp_folder.h"

namespace obleg {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = OBLEG_SOURCE_DIR;

std::vector<fs::path> inputsIn(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  return files;
}

void replay(const fs::path& folder) {
  const std::string sound = TempFolder::read(kSource / "tests/fixtures/reports_small/1.htm");
  ASSERT_FALSE(sound.empty());
  const std::vector<fs::path> inputs = inputsIn(folder);
  ASSERT_FALSE(inputs.empty()) << folder;
  for (const fs::path& file : inputs) {
    TempFolder base;
    const page_run::Input input = page_run::decodeInput(TempFolder::read(file), sound);
    EXPECT_EQ(page_run::runAndCheck(base.path(), input), "") << file.filename();
  }
}

TEST(ReportPageInputs, SeedsKeepTheRunsProperties) { replay(kSource / "fuzz/corpus/report_page"); }

// The read-back check itself: a siege page that wrote a nick as markup, or
// lost a row, is caught.
TEST(ReportPageInputs, ReadBackCatchesANickWrittenAsMarkup) {
  const std::string sound = TempFolder::read(kSource / "tests/fixtures/reports_small/1.htm");
  const std::string hostile = TempFolder::read(kSource / "fuzz/corpus/report_page/hostile_utf8");
  ASSERT_FALSE(hostile.empty());
  TempFolder base;
  const page_run::Input input = page_run::decodeInput(hostile, sound);
  ASSERT_EQ(page_run::runAndCheck(base.path(), input), "");
  const std::string page =
      TempFolder::read(base.path() / "root/raporty/oblegi_raporty/2.html");
  const std::string& report = input.pages.at("2.htm");
  ASSERT_EQ(page_run::namesReadBack(page, report), "");

  const std::string escaped = "<tr><td>&lt;svg onload=write`PWN`&gt;</td>";
  const size_t at = page.find(escaped);
  ASSERT_NE(at, std::string::npos);
  std::string raw = page;
  raw.replace(at, escaped.size(), "<tr><td><svg onload=write`PWN`></td>");
  EXPECT_NE(page_run::namesReadBack(raw, report), "");
  std::string undecoded = page;
  undecoded.replace(at, escaped.size(), "<tr><td>&amp;lt;svg onload=write`PWN`&amp;gt;</td>");
  EXPECT_NE(page_run::namesReadBack(undecoded, report), "");
  std::string rowLost = page;
  rowLost.erase(at, page.find("\r\n", at) + 2 - at);
  EXPECT_NE(page_run::namesReadBack(rowLost, report), "");
}

}  // namespace
}  // namespace obleg
