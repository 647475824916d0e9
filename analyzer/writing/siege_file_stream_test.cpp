// A siege's files written as they are made hold the same bytes as the same
// files written whole, whatever the size of the parts, and the files that
// cannot be written are named the same way.
#include "analyzer/writing/siege_file_stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "analyzer/stats/siege_statistics.h"
#include "analyzer/writing/fighter_page_appends.h"
#include "analyzer/writing/siege_files.h"
#include "analyzer/writing/siege_writer.h"
#include "support/failing_output_files.h"
#include "support/temp_folder.h"

namespace obleg::analyzer {
namespace {

namespace fs = std::filesystem;

// A siege whose outputs hold everything a part boundary could cut: nicks
// that share one fighter page ("/" and "." both lead to "_.html"), a page that
// already holds an earlier siege, Polish letters that are recoded, quotes and
// backslashes that the replay page escapes, and log lines of two sharers
// interleaved on their page.
class StreamedSiege {
 public:
  explicit StreamedSiege(const fs::path& root) : outputs_(makeOutputSet(root / "r", "r")) {
    for (const fs::path& folder :
         {outputs_.fighterFolder, outputs_.siegeFolder, outputs_.replayFolder}) {
      fs::create_directories(folder);
    }
    std::ofstream(outputs_.fighterFolder / "q.html", std::ios::binary) << "an earlier siege\r\n";
    initRun(run_);
    SiegeReport& siege = run_.siege;
    siege.fileName = siege.fileSystemName = "7.htm";
    siege.sides[0].name = "Kruki \xA1\xB1";  // ISO-8859-2 letters
    siege.sides[1].name = "B\"\\";
    siege.date = "2026-03-26 14:36";
    const char* nicks[] = {"/", "\xA3ucja", ".", "q"};
    for (int i = 0; i < 4; ++i) {
      Participant f;
      f.name = nicks[i];
      f.race = 0;
      f.agility = 10 + i;
      addFighter(siege, i % 2, f);
    }
  }

  const OutputSet& outputs() const { return outputs_; }

  // Writes the siege: whole through writeSiegeFiles, or with `stream`.
  std::vector<fs::path> write(platform::OutputFiles& out, SiegeFileStream* stream) {
    SiegeWriter writer(outputs_, run_.siege, stream);
    writer.begin();
    for (int round = 1; round <= 30; ++round) {
      for (int i = 0; i < 4; ++i) {
        const std::string text = "runda " + std::to_string(round) + " cios \xB1\xE6 \"<b>\\";
        writer.fighterLogLine(i, text);
        writer.fighterLogLine((i + 2) % 4, text + " trafiony");
        writer.opponentStats(run_.siege.participant(i), run_.siege.participant((i + 1) % 4));
        ReplayEvent event{.round = round, .side = i % 2, .actor = i, .target = (i + 1) % 4,
                          .text = "N\xF3\xBF \"\\<", .amount = round * 10 + i};
        writer.replayEvent(event);
        if (i == 3) {
          writer.replayHeal(ReplayHeal{.round = round, .side = 1, .healer = 3,
                                       .name = "Apteczka \xB3", .amount = 5});
        }
      }
      writer.roundSummary(round, run_.siege.sides[0], run_.siege.sides[1]);
    }
    writer.closeLogTable();
    computeSiegeStatistics(run_.siege);
    writer.writeStatistics();
    writer.finish();
    if (stream) return stream->failures();
    return writeSiegeFiles(writer.takeFiles(), out);
  }

 private:
  OutputSet outputs_;
  AnalysisRun run_;
};

std::map<std::string, std::string> heldTree(const fs::path& root) {
  StreamedSiege siege(root);
  platform::DiskOutputFiles disk;
  EXPECT_TRUE(siege.write(disk, nullptr).empty());
  return TempFolder::readTree(root);
}

TEST(SiegeFileStream, WritesTheBytesOfTheWholeFilesWhateverThePartSize) {
  TempFolder held;
  const std::map<std::string, std::string> expected = heldTree(held.path());
  ASSERT_EQ(expected.size(), 6u);  // siege page, replay, replay page, three fighter pages
  // The fighter pages' parts appended at once, or set aside and written
  // whole at the end as a run does.
  struct Case {
    size_t partBytes;
    bool pagesSetAside;
  };
  for (const Case& c : {Case{1, false}, Case{1, true}, Case{17, true}, Case{300, false},
                        Case{4096, true}, Case{size_t{1} << 24, true}}) {
    SCOPED_TRACE("part bytes " + std::to_string(c.partBytes));
    TempFolder streamed;
    StreamedSiege siege(streamed.path());
    platform::DiskOutputFiles disk;
    FighterPageAppends pages(disk, siege.outputs().fighterFolder, 2);
    SiegeFileStream stream(disk, c.pagesSetAside ? &pages : nullptr, c.partBytes);
    EXPECT_TRUE(siege.write(disk, &stream).empty());
    EXPECT_TRUE(pages.writePages().empty());
    EXPECT_EQ(TempFolder::readTree(streamed.path()), expected);
  }
}

TEST(SiegeFileStream, NamesTheFilesThatFailedAsTheWholeWriteDoes) {
  for (const size_t partBytes : {size_t{1}, size_t{500}, size_t{1} << 24}) {
    SCOPED_TRACE("part bytes " + std::to_string(partBytes));
    TempFolder heldRoot, streamedRoot;
    StreamedSiege held(heldRoot.path()), streamed(streamedRoot.path());
    // The siege page and the replay page fail; so do the fighter pages,
    // whose folder is gone.
    auto failing = [](const OutputSet& outputs) {
      fs::remove_all(outputs.fighterFolder);
      return std::vector<fs::path>{outputs.siegeFolder / "7.html",
                                   outputs.replayFolder / "7.html"};
    };
    FailingOutputFiles heldFiles(failing(held.outputs()));
    FailingOutputFiles streamedFiles(failing(streamed.outputs()));
    SiegeFileStream stream(streamedFiles, nullptr, partBytes);

    const std::vector<fs::path> expected = held.write(heldFiles, nullptr);
    const std::vector<fs::path> failed = streamed.write(streamedFiles, &stream);

    ASSERT_EQ(expected.size(), 5u) << ::testing::PrintToString(expected);
    ASSERT_EQ(failed.size(), expected.size()) << ::testing::PrintToString(failed);
    for (size_t i = 0; i < failed.size(); ++i) {
      EXPECT_EQ(fs::relative(failed[i], streamedRoot.path()),
                fs::relative(expected[i], heldRoot.path()));
    }
    EXPECT_EQ(TempFolder::readTree(streamedRoot.path()), TempFolder::readTree(heldRoot.path()));
  }
}

}  // namespace
}  // namespace obleg::analyzer
