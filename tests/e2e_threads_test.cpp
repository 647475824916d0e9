// The same folder analysed with one thread and with several gives the same
// console and the same output tree, byte for byte, in both report modes. The
// folder mixes everything the run's order decides about: sieges, sieges
// against monsters, arena and expedition reports (accepted or rejected by the
// options), duplicates, cut copies, pages that are no reports, fighters met
// in many reports, and logs that open with a knock-out, which names the
// previous report's last actor, and reports whose files are named alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/chronicle_wars.h"
#include "support/program_run.h"
#include "support/temp_folder.h"
#include "tools/report_generator/generator.h"

namespace obleg {
namespace {

namespace fs = std::filesystem;

const fs::path kProgram = fs::path(OBLEG_BIN_DIR) / "oblegstat";

size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The page with a knock-out of the log's first actor put before its first event.
std::string withKnockOutFirst(std::string page) {
  const size_t event = page.find("<li class=");
  const size_t open = page.find("<b>", event);
  const size_t close = page.find("</b>", open);
  const std::string nick = page.substr(open + 3, close - open - 3);
  page.insert(event, "<li class=ko><b>" + nick + "</b> kona</li>\n");
  return page;
}

std::string withDate(std::string page, const std::string& year) {
  for (size_t at = page.find("2026-"); at != std::string::npos; at = page.find("2026-", at)) {
    page.replace(at, 4, year);
  }
  return page;
}

// Report pages by file name.
std::map<std::string, std::string> mixedFolder() {
  std::map<std::string, std::string> pages;
  for (uint64_t n = 1; n <= 36; ++n) {
    generator::SiegeOptions options;
    options.seed = 500 + n;
    options.againstMobs = n % 6 == 0;
    if (n % 9 == 4) options.title = "Walka na Arenie - Wielki Step";
    if (n % 11 == 7) options.title = "Raport z ekspedycji";
    std::string page = generator::siegePage(options);
    if (n % 8 == 3) page = withKnockOutFirst(page);
    pages[std::to_string(n) + ".htm"] = page;
  }
  for (const int n : {2, 9, 17, 30}) pages[std::to_string(100 + n) + ".htm"] = pages[std::to_string(n) + ".htm"];
  for (const int n : {5, 13, 26}) {
    const std::string& page = pages[std::to_string(n) + ".htm"];
    pages[std::to_string(200 + n) + ".htm"] = withDate(page.substr(0, page.size() * n / 40), "2040");
  }
  pages["300.htm"] = withKnockOutFirst(withDate(pages["20.htm"], "2041"));
  // Sieges whose files are named as 21.htm's and 25.htm's: the later report's
  // bytes are those left, even when the earlier one, large, is read for longer.
  generator::SiegeOptions large;
  large.large = true;
  large.seed = 900;
  pages["21.b.htm"] = withDate(generator::siegePage(large), "2042");
  large.seed = 901;
  pages["25.htm"] = generator::siegePage(large);
  pages["25.b.htm"] = withDate(pages["23.htm"], "2042");
  pages["301.htm"] = "";
  pages["spis.htm"] = generator::nonReportPage(3);
  return pages;
}

// Every file below `root` with its bytes.
struct Outcome {
  std::string console;
  std::map<std::string, std::string> files;
};

Outcome analyse(const std::map<std::string, std::string>& pages, const std::vector<std::string>& args,
                const std::string& threads) {
  TempFolder root;
  const fs::path folder = root.path() / "wojna";
  for (const auto& [name, page] : pages) root.write(folder / name, page);
  fs::create_directories(root.path() / "trash");
  std::vector<std::string> all = args;
  all.push_back(folder.string());
  const ProgramResult result =
      runProgram(kProgram, all, root.path(), root.path(), "", {"OBLEGSTAT_THREADS=" + threads});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  Outcome outcome;
  outcome.console = result.output;
  // Only the run time and the temporary folder's name differ between runs.
  const size_t time = outcome.console.find("Czas dzialania: ");
  if (time != std::string::npos) outcome.console.erase(time);
  for (size_t at = outcome.console.find(root.path().string()); at != std::string::npos;
       at = outcome.console.find(root.path().string(), at)) {
    outcome.console.replace(at, root.path().string().size(), "@ROOT@");
  }
  outcome.files = TempFolder::readTree(root.path());
  chronicle::withChronicleContent(outcome.files, root.path());
  outcome.files.erase("stdin.txt");
  outcome.files.erase("stdout.txt");
  outcome.files.erase("exit_code.txt");
  return outcome;
}

void expectSameOutcome(const Outcome& one, const Outcome& many, const std::string& label) {
  EXPECT_EQ(one.console, many.console) << label;
  ASSERT_EQ(one.files.size(), many.files.size()) << label;
  for (const auto& [name, bytes] : one.files) {
    const auto it = many.files.find(name);
    ASSERT_NE(it, many.files.end()) << label << ": " << name;
    // The summary head carries the date of the run, the same for both.
    EXPECT_TRUE(bytes == it->second) << label << ": " << name;
  }
}

TEST(EndToEndThreads, OneThreadAndManyWriteTheSameBytes) {
  const std::map<std::string, std::string> pages = mixedFolder();
  struct Mode {
    std::vector<std::string> args;
    size_t rejected;  // "ZŁy raport" lines
  };
  const Mode modes[] = {
      // The empty file and the page that is no report.
      {{"t1", "nc", "o1", "o2", "o3"}, 2},
      // Also four arena reports and a cut copy of one, and three expedition reports.
      {{"t2", "nc", "o2"}, 2 + 5 + 3},
  };
  for (const Mode& mode : modes) {
    const std::string label = mode.args[0];
    const Outcome one = analyse(pages, mode.args, "1");
    // The run's JSON data is among the files compared.
    EXPECT_EQ(one.files.count("wojna/dane_wojna.json"), 1u) << label;
    // The folder holds what it is meant to hold.
    EXPECT_EQ(occurrences(one.console, "Zdublowany raport: "), 4u) << label;
    EXPECT_EQ(occurrences(one.console, "ZŁy raport: "), mode.rejected) << label << one.console;
    for (const std::string threads : {"8", "3"}) {
      expectSameOutcome(one, analyse(pages, mode.args, threads), label + ", " + threads);
    }
  }
}

}  // namespace
}  // namespace obleg
