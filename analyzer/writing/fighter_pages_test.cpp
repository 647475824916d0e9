// Where the per-siege writers put their files when nicks are hostile, and what
// happens when a page cannot be written.
#include "analyzer/writing/fighter_pages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "analyzer/base/polish_literal.h"
#include "analyzer/base/report_text.h"
#include "analyzer/stats/siege_statistics.h"
#include "analyzer/writing/page_frame.h"
#include "analyzer/writing/siege_writer.h"
#include "support/temp_folder.h"

namespace obleg::analyzer {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& path) { return TempFolder::read(path); }

// Lists every regular file below folder, recursively, as a relative path with forward slashes, so
// a file written anywhere under it shows up.
std::set<std::string> filesUnder(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) names.insert(fs::relative(entry.path(), folder).generic_string());
  }
  return names;
}

// Each test works in its own folder under the system temp folder, named after the test and removed
// before and after it. It uses a run whose siege file is "7.htm" between sides "A" and "B".
class SiegeFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("obleg_pages_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    outputs_ = makeOutputSet(root_ / "run" / "r", "r");
    // The fighter, siege and replay folders exist from the start; the unwritable-pages test
    // removes the fighter folder to make its pages fail.
    for (const fs::path& folder : {outputs_.fighterFolder, outputs_.siegeFolder, outputs_.replayFolder}) {
      fs::create_directories(folder);
    }
    initRun(run_);
    // The siege's files come out as "7.html" in the siege folder and "7.zrd" in the replay folder,
    // as the tests read them.
    run_.siege.fileName = run_.siege.fileSystemName = "7.htm";
    run_.siege.sides[0].name = "A";
    run_.siege.sides[1].name = "B";
  }
  void TearDown() override { fs::remove_all(root_); }

  // Every fighter added here has race 0, so an empty nick maps to "_1".
  void add(int side, std::string nick) {
    Participant f;
    f.name = std::move(nick);
    f.race = 0;
    addFighter(run_.siege, side, f);
  }

  // A siege with no log at all, written from begin to finish.
  std::vector<fs::path> writeSiege() {
    // This is the call order used throughout: begin, close the log table, compute the statistics,
    // write them, then finish. The files are taken and written to disk last, and the pages that
    // failed are returned.
    SiegeWriter writer(outputs_, run_.siege);
    writer.begin();
    writer.closeLogTable();
    computeSiegeStatistics(run_.siege);
    writer.writeStatistics();
    writer.finish();
    return writeSiegeFiles(writer.takeFiles(), disk_);
  }

  fs::path root_;
  OutputSet outputs_;
  platform::DiskOutputFiles disk_;
  AnalysisRun run_;
};

TEST_F(SiegeFilesTest, HostileNicksStayInsideTheFighterFolder) {
  // Nine nicks give eight pages: "." and "/" both map to "_", and "" maps to "_1". Slashes,
  // quotes, angle brackets, pipes, colons, wildcards and control codes each become "_", while ";"
  // stays.
  const std::string nicks[] = {"../../evil", "..", ".", "/", "", "a\"b<c>|d", "c\x01\x1f" "d",
                               "x;y", "C:\\w*?"};
  for (size_t i = 0; i < std::size(nicks); ++i) add(static_cast<int>(i % 2), nicks[i]);
  EXPECT_TRUE(writeSiege().empty());

  EXPECT_EQ(filesUnder(outputs_.fighterFolder),
            (std::set<std::string>{".._.._evil.html", "__.html", "_.html", "_1.html",
                                   "a_b_c__d.html", "c__d.html", "x;y.html", "C__w__.html"}));
  // "/" and "." both map to "_": one page, two blocks. The empty nick has a
  // page of its own, named by its race.
  const std::string shared = readBytes(outputs_.fighterFolder / "_.html");
  size_t blocks = 0;
  // Each block opens with the same div, so counting it counts the blocks on the page.
  for (size_t at = shared.find("<div class='moj_nor'>"); at != std::string::npos;
       at = shared.find("<div class='moj_nor'>", at + 1)) {
    ++blocks;
  }
  EXPECT_EQ(blocks, 2u);
  EXPECT_NE(shared.find("<title>Analiza szczeg\xF3\xB3owa gracza ..</title>"), std::string::npos)
      << "the page is titled by the first nick that created it";
  // Nothing was written beside the run's folders: fighter pages, the siege
  // page, the replay file and its page.
  EXPECT_EQ(filesUnder(root_).size(), 8u + 1u + 2u);
}

TEST_F(SiegeFilesTest, EmptyLogStillGetsItsTable) {
  add(0, "p");
  add(1, "q");
  writeSiege();
  const std::string page = readBytes(outputs_.siegeFolder / "7.html");
  EXPECT_NE(page.find("<body>\r\n<table border=1>\r\n</table>\r\n<table><tr><td colspan='17'>"),
            std::string::npos);
  // 18 is the length of "</body>\r\n</html>\r\n" (7 + 2 + 7 + 2 bytes), so the page ends with the
  // foot.
  EXPECT_EQ(page.substr(page.size() - 18), "</body>\r\n</html>\r\n");
  // The replay file holds one CR LF line per fighter, in the order they were added.
  EXPECT_EQ(readBytes(outputs_.replayFolder / "7.zrd"),
            "1;0;0;p;A;0;0; ;0;0;0;\r\n1;1;0;q;B;0;0; ;0;0;0;\r\n");
}

TEST_F(SiegeFilesTest, UnwritablePagesAreNamedOnceAndTheRestIsWritten) {
  add(0, "p");
  // Two fighters named "p" share p.html, which is still named only once among the failures.
  add(0, "p");
  add(1, "q");
  // With the fighter folder gone every page fails, while the siege page and replay file are still
  // written.
  fs::remove_all(outputs_.fighterFolder);
  const std::vector<fs::path> failed = writeSiege();
  EXPECT_EQ(failed, (std::vector<fs::path>{outputs_.fighterFolder / "p.html",
                                           outputs_.fighterFolder / "q.html"}));
  EXPECT_TRUE(fs::exists(outputs_.siegeFolder / "7.html"));
  EXPECT_TRUE(fs::exists(outputs_.replayFolder / "7.zrd"));
}

TEST_F(SiegeFilesTest, LongLogsKeepTheirOrderUnderOneHead) {
  add(0, "p");
  add(1, "q");
  SiegeWriter writer(outputs_, run_.siege);
  writer.begin();
  std::string expectedLog;
  // Twenty thousand lines make a block far larger than the buffer reserved per page, yet it must
  // stay one block under one head.
  for (int i = 0; i < 20000; ++i) {
    const std::string text = "line " + std::to_string(i);
    writer.fighterLogLine(0, text);
    expectedLog += text + "<br>\r\n";
  }
  writer.closeLogTable();
  computeSiegeStatistics(run_.siege);
  writer.writeStatistics();
  writer.finish();
  EXPECT_TRUE(writeSiegeFiles(writer.takeFiles(), disk_).empty());
  const std::string page = readBytes(outputs_.fighterFolder / "p.html");
  EXPECT_NE(page.find(expectedLog), std::string::npos);
  // find and rfind agree only when "<title>" occurs at most once.
  EXPECT_EQ(page.find("<title>"), page.rfind("<title>")) << "one head only";
}

// Report text goes into the pages already in the output encoding, piece by
// piece; it must come out as recoding the whole page text at once would make
// it: references and escapes as page text, the bytes A5, B9 and 80-9F mapped
// once, markup that could end an element escaped.
TEST_F(SiegeFilesTest, HostileTextIsWrittenAsTheWholePageRecodedWouldBe) {
  // Recodes a copy of the whole text at once, giving the reference the piece-by-piece pages are
  // compared against.
  auto recoded = [](std::string text) {
    recodePageText(text);
    return text;
  };
  const std::string names[] = {"", "&#937;mega&#38;", "\xB9\xA5\x8C\xE6", "</script><b>x</b>",
                               "a&amp;b"};
  run_.siege.sides[0].name = "\xB9</script>";
  run_.siege.sides[1].name = "";
  for (size_t i = 0; i < std::size(names); ++i) add(static_cast<int>(i % 2), names[i]);
  const std::string entries[] = {
      "<b>Ala</b> atakuje <b>Miecz</b> za <b>12</b> obra\xBF" "e\xF1",
      "</script><script>alert(1)</script>",
      "<b>x</b> \x96 \x8C\x9F \xA5\xB9 \xA0 y>z",
      "&lt;b&gt; &#937; & &amp;",
      "<b",
      "</b",
      "",
      "<b>\x80</b>\x9F",
  };
  SiegeWriter writer(outputs_, run_.siege);
  writer.begin();
  // All entries go to participant 0's page.
  for (const std::string& entry : entries) writer.fighterLogLine(0, entry);
  writer.roundSummary(1, run_.siege.sides[0], run_.siege.sides[1]);
  writer.closeLogTable();
  computeSiegeStatistics(run_.siege);
  writer.writeStatistics();
  writer.finish();
  const SiegeFiles files = writer.takeFiles();

  std::string expectedLog;
  std::string storage;
  // Each expected line is rendered by logEntryHtml into the reused storage, then recoded together
  // with its "<br>" and CR LF.
  for (const std::string& entry : entries) {
    expectedLog += recoded(std::string(logEntryHtml(entry, storage)) + "<br>\r\n");
  }
  // Only the first finished chunk is searched for the whole log.
  ASSERT_FALSE(files.fighterChunks.empty());
  const std::string& first = files.fighterChunks[0].bytes;
  EXPECT_NE(first.find(expectedLog), std::string::npos) << first;
  // One of them spelled out: each byte mapped once, markup escaped.
  EXPECT_NE(first.find("<b>x</b> &#8211; \xA6\xBC \xA1\xB1 \xA0 y&gt;z<br>\r\n"),
            std::string::npos);

  // Each name's result row must be on some chunk, since its page's chunk is not known by position.
  // The siege page's own row for that name must show 0 in its first value cell.
  for (size_t i = 0; i < std::size(names); ++i) {
    const std::string resultRow = "<tr><td>" + recoded(htmlText(names[i])) + "</td><td>";
    const std::string fighterRow = "<tr><td>" + recoded(htmlText(names[i])) + "</td><td>0</td>";
    bool onItsPage = false;
    for (const FighterPageChunk& chunk : files.fighterChunks) {
      onItsPage = onItsPage || chunk.bytes.find(resultRow) != std::string::npos;
    }
    EXPECT_TRUE(onItsPage) << i;
    EXPECT_NE(files.page.find(fighterRow), std::string::npos) << i;
  }
  // The side's damage line on the siege page shows its name escaped and then recoded.
  EXPECT_NE(files.page.find("Klan " + recoded(htmlText(run_.siege.sides[0].name)) +
                            std::string(" zadał: 0 obrażeń.<br>\r\n"_iso)),
            std::string::npos);
  EXPECT_NE(files.page.find("<tr><td colspan='10'>Klan \xB1&lt;/script&gt;</td></tr>\r\n"),
            std::string::npos);
  // No raw closing script tag and no raw B9 byte may be left anywhere on the siege page.
  EXPECT_EQ(files.page.find("</script>"), std::string::npos);
  EXPECT_EQ(files.page.find('\xB9'), std::string::npos) << "B9 is mapped wherever it stands";
}

}  // namespace
}  // namespace obleg::analyzer
